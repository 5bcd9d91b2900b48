#pragma once
// Worker threads for rasterising and for reading and writing the raster cache, so that a scene's art is
// made while it loads or waits to be shown, not on the frame that first draws it. SDL_image's SVG
// rasteriser and PNG codec work on memory only, so they are safe off the main thread; renderer textures
// are still made on the main thread, when first drawn.
#include <functional>

namespace render {

// Runs `job` on a worker (FIFO); `urgent` jobs go before the queued ones. Without workers (a single-core
// machine) the job runs at once.
void runRasterJob(std::function<void()> job, bool urgent = false);
// Jobs queued or running.
int rasterJobsPending();
// Waits until no job is queued or running (tests, benchmarks).
void waitForRasterJobs();

} // namespace render
