#include "tools/levelgen/tracks.h"

#include <algorithm>
#include <cmath>

namespace levelgen {
namespace {

constexpr float kPi = 3.14159265f;

float smoothstep(float a, float b, float x)
{
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

float surfaceY(int level, float x)
{
    const float l = static_cast<float>(std::clamp(level, 1, kLevels) - 1);
    // Steepest slope from about 7 degrees on level 1 to about 24 on level 16; hills also come closer.
    const float slope = 0.12f + 0.022f * l;
    const float wave = 24 - 0.5f * l;
    const float a1 = 0.75f * slope * wave / (2 * kPi);
    const float wave2 = wave / 2.6f;
    const float a2 = 0.25f * slope * wave2 / (2 * kPi);
    const float phase = 0.7f * l;
    float hills =
        a1 * std::sin(2 * kPi * (x - 8) / wave + phase) + a2 * std::sin(2 * kPi * (x - 8) / wave2 + 2 * phase);
    hills -= a1 * std::sin(phase) + a2 * std::sin(2 * phase); // zero where the hills begin
    // Flat at the start, rising gently into the hills, and flat again around the flag.
    const float inHills = smoothstep(6, 16, x) * (1 - smoothstep(176, 186, x));
    const float base = kStartY + (kFinishY - kStartY) * smoothstep(150, 186, x);
    return base + hills * inHills;
}

std::vector<Point> surface(int level)
{
    std::vector<Point> line;
    const int n = static_cast<int>(std::lround((kEndX - kStartX) / kStep));
    for (int i = 0; i <= n; ++i) {
        float x = kStartX + kStep * static_cast<float>(i);
        x = std::round(x * 100) / 100; // keep the samples on tile quarters in the files
        line.push_back({x, std::round(surfaceY(level, x) * 1000) / 1000});
    }
    return line;
}

float steepestSlope(const std::vector<Point>& line)
{
    float steepest = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        steepest = std::max(steepest, std::abs((line[i].y - line[i - 1].y) / (line[i].x - line[i - 1].x)));
    return steepest;
}

} // namespace levelgen
