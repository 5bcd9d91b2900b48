/*
 * Connects the widgets to the reflection registry and to the engine's phases. In the input phase
 * the canvases are refreshed, then the event system gets this frame's pointers, then focus is
 * processed. Event system and focus state is reset together, on install and when a scene unloads.
 */
#include "platform/ui/ui.h"

#include "platform/input/input.h"
#include "platform/reflect/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/focus.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace ui {

void registerTypes()
{
    reflect::registerType<Canvas>("Canvas");
    reflect::registerType<Rect>("Rect");
    reflect::registerType<CanvasGroup>("CanvasGroup");
    reflect::registerType<Mask>("Mask");
    reflect::registerType<Image>("Image");
    reflect::registerType<Text>("Text");
    reflect::registerType<Button>("Button");
    reflect::registerType<Toggle>("Toggle");
    reflect::registerType<Slider>("Slider");
    reflect::registerType<Scrollbar>("Scrollbar");
    reflect::registerType<ScrollRect>("ScrollRect");
    reflect::registerType<EventSystem>("EventSystem");
    reflect::registerType<EventTrigger>("EventTrigger");
}

namespace {
std::vector<PointerSample> samples()
{
    std::vector<PointerSample> out;
    // The two flags are began and ended. A pointer in another phase has both false, which stands
    // for a move or a hold.
    for (const input::Pointer& p : input::pointers())
        out.push_back({p.id, p.position, p.phase == input::PointerPhase::Began, p.phase == input::PointerPhase::Ended});
    return out;
}
} // namespace

void install(core::Engine& engine)
{
    EventSystem::reset();
    focus::reset();
    engine.addHook(core::Phase::Input, [] {
        // This has to precede process, so that pointers meet the canvases as the camera sees them
        // now.
        for (Canvas* c : Canvas::sortedCanvases())
            c->refresh(); // the camera may have moved since the last frame
        EventSystem::process(samples());
        focus::process();
    });
    // Presses and the selection belong to objects of the scene, so they must not carry over into
    // the next one.
    engine.addHook(core::Phase::SceneUnloaded, [] {
        EventSystem::reset();
        focus::reset();
    });
    focus::install(engine);
}

} // namespace ui
