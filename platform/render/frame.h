#pragma once
// Drawing a frame and reading it back.
//
//   render::screenshot("out/selection.png");        // the current scene, drawn now, as PNG
//   render::Capture c = render::captureFrame();
//   render::Rgba centre = c.pixel(c.width / 2, c.height / 2);
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"

namespace render {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct Capture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels; // rows top first
    Rgba pixel(int x, int y) const;
    explicit operator bool() const { return width > 0; }
};

struct FrameStats {
    int items = 0;     // collected from drawables
    int culled = 0;    // outside the view
    int drawCalls = 0; // SDL_RenderGeometry calls
    int triangles = 0;
};

// Collects, sorts, culls and submits the drawables; presents when `present` (the Draw hook does).
// Without a Display it still builds the draw list (stats only).
void renderFrame(bool present = true);
const FrameStats& lastFrameStats();
// The draw list of the last frame, sorted (tests and tools).
const DrawList& lastDrawList();

// Draws the current scene and reads back its pixels (without presenting). Empty without a Display.
Capture captureFrame();
// Same, written as PNG; false (and a log line) when it fails.
bool screenshot(const std::string& path);

} // namespace render
