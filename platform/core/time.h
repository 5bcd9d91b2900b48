#pragma once
// Frame timing. Game time is scaled by timeScale; real time is not. Physics steps at a fixed 0.02 s of
// game time, so at timeScale 0 no step runs.
namespace core {

struct Time {
    static inline constexpr float kFixedDeltaTime = 0.02f;
    static inline constexpr float kMaxDeltaTime = 1.0f / 3.0f; // a long stall does not explode physics

    float deltaTime = 0;         // game seconds of this frame
    float unscaledDeltaTime = 0; // real seconds of this frame
    float fixedDeltaTime = kFixedDeltaTime;
    float timeScale = 1;
    double time = 0; // game seconds since start
    double realtimeSinceStartup = 0;
    long frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false; // deltaTime reads fixedDeltaTime inside a physics step
};

// The running game's clock (the engine advances it).
Time& time();

} // namespace core
