#pragma once
// The shape of each level's track: a surface line about 200 units long whose hills get steeper and
// closer together as the level number rises, flat at the start and around the finish flag.
#include <vector>

namespace levelgen {

struct Point {
    float x = 0, y = 0;
};

inline constexpr int kLevels = 16;
inline constexpr float kStep = 0.64f;     // surface samples: a quarter of a ground tile
inline constexpr float kStartX = -14.08f; // 22 steps left of the start, past the truck's -10 limit
inline constexpr float kEndX = 215.04f;   // past the truck's 210 limit
inline constexpr float kFinishX = 197;
inline constexpr float kStartY = -2.2f;  // ground height at the start
inline constexpr float kFinishY = -2.6f; // ground height at the finish (the finish camera is at y 0)

// Ground height at x on the given level (1..16).
float surfaceY(int level, float x);
// The surface line, sampled every kStep from kStartX to kEndX.
std::vector<Point> surface(int level);
// The steepest slope (rise over run) of the sampled line.
float steepestSlope(const std::vector<Point>& line);

} // namespace levelgen
