#pragma once
// Allocator settings for a game process: call once at start, before threads start.
//
//   core::tuneAllocator(); // app::installAll
namespace core {

// Rasters are large (a screen of pixels is megabytes), short-lived and freed on other threads than the
// ones that made them. glibc's default raises its mmap threshold after each large free, so later rasters
// come from the heap and the arenas of the raster workers, which keep their freed pages: the process grew
// by tens of megabytes of freed rasters. A fixed threshold gives each large block its own mapping, back
// to the system when freed; at most two arenas keep the worker threads' small blocks together.
void tuneAllocator();

} // namespace core
