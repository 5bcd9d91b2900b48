#pragma once
// Shared between the render module's files; not for use outside platform/render.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace render::detail {

// The renderer textures are made on; null without a Display.
SDL_Renderer* currentRenderer();
// Changes whenever a renderer is created or destroyed, so textures know theirs is gone.
unsigned rendererGeneration();
void setRenderer(SDL_Renderer* renderer);
void setScreen(int width, int height, float pixelDensity, bool headless, bool open);

// The sprite library's current use mark; sprites note it when drawn or read.
unsigned spriteUseMark();
// Counts drawn frames (renderFrame), so rasters know when they were last drawn.
unsigned drawFrame();
void nextDrawFrame();
// No frame was drawn before this one (the process's first).
bool firstDrawFrame();
// First-frame stand-ins held, all sprites together (the library drops them once their rasters are made).
std::atomic<int>& standIns();
// Bytes of sprite rasters held, all sprites together.
std::atomic<std::size_t>& rasterBytes();

// Lets go of the last frame's draw list, which holds the sprites it drew: at a scene change, so that the
// old scene's rasters are freed before the new scene's are made.
void forgetLastDrawList();

// Copies any SDL surface into a texture's RGBA32 pixels; null when it cannot be converted.
TextureRef textureFromSurface(SDL_Surface* surface);

} // namespace render::detail
