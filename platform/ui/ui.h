#pragma once
// The user-interface module: camera-space canvases, layout rectangles, images, texts, buttons, toggles,
// sliders, scroll views with scrollbars, visibility groups, masks, the event system and event triggers.
//
//   ui::registerTypes();   // "Canvas", "Rect", "Image", "Text", "Button", "Toggle", "Slider", "Scrollbar",
//                          // "ScrollRect", "CanvasGroup", "Mask", "EventSystem", "EventTrigger"
//   ui::install(engine);   // after input::install: Phase::Input runs the event system on this frame's
//                          // pointers; scene unloads forget presses and the selection
#include "platform/core/engine.h"

namespace ui {

void registerTypes();
void install(core::Engine& engine);

} // namespace ui
