#pragma once
// The screen the game draws to: the renderer's output size in pixels (y down, origin top-left), the
// display's pixel density and whether we run headless. Updated by the Display each frame; before any
// Display exists it reads as a headless 1280 x 720 screen.
namespace render {

struct Screen {
    int width = 1280;       // pixels
    int height = 720;       // pixels
    float pixelDensity = 1; // output pixels per window point (2 on a high-density display)
    bool headless = true;   // drawing to an off-screen surface, no window
    bool open = false;      // a Display exists

    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

const Screen& screen();

} // namespace render
