#pragma once
// Shared by the UI tests: an engine with a 1280 x 720 camera canvas, boxes to press, and a probe whose
// operations record what wired actions sent them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/reflect/call.h"
#include "platform/reflect/registry.h"
#include "platform/testing/engine_test.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui.h"
#include "platform/ui/view.h"

namespace ui::testing {

// A plain graphic: a box that takes pointer hits.
struct Panel : Graphic {};

struct Probe : core::Component {
    std::vector<std::string> calls;
    std::vector<float> values;
    std::vector<core::Object*> selectedDuringHit;

    static void describe(reflect::Type<Probe>& t)
    {
        t.op("Hit", &Probe::Hit).op("Value", &Probe::Value).op("Flag", &Probe::Flag).op("Grab", &Probe::Grab);
    }
    void Hit()
    {
        calls.push_back("Hit");
        selectedDuringHit.push_back(EventSystem::currentSelected());
    }
    void Value(float v) { values.push_back(v); }
    void Flag(bool b) { calls.push_back(b ? "on" : "off"); }
    void Grab(core::Object* o) { calls.push_back("Grab " + (o ? o->name() : std::string("null"))); }
};

inline reflect::Actions actionsOn(core::Object& target, std::string op, reflect::Value arg = {})
{
    reflect::Actions a;
    a.list.push_back({&target, std::move(op), std::move(arg)});
    return a;
}

struct UiTest : enginetest::EngineTest {
    core::Object* canvas = nullptr;

    UiTest() : EngineTest(enginetest::kUi) {}
    void SetUp() override
    {
        reflect::registerType<Probe>("UiProbe");
        setScreen(1280, 720);
        canvas = &engine.world().createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    void TearDown() override { detail::overrideScreenView(nullptr); }

    void setScreen(float width, float height, core::Vec3 camera = {0, 0, -10})
    {
        detail::ScreenView v;
        v.widthPixels = width;
        v.heightPixels = height;
        v.cameraPosition = camera;
        detail::overrideScreenView(&v);
        if (canvas)
            canvas->getComponent<Canvas>()->refresh();
    }

    // A box of `size` canvas units centred `position` canvas units from its parent's centre.
    core::Object& box(const std::string& name, core::Vec2 position, core::Vec2 size, core::Object* parent = nullptr)
    {
        core::Object& o = engine.world().createObject(name, parent ? parent : canvas);
        Rect* r = o.addComponent<Rect>();
        r->anchoredPosition = position;
        r->sizeDelta = size;
        r->layout();
        o.addComponent<Panel>();
        return o;
    }

    // Canvas units from the canvas centre -> screen pixels (y down) on a 1280 x 720 screen.
    static core::Vec2 px(core::Vec2 canvasPoint) { return {640 + canvasPoint.x, 360 - canvasPoint.y}; }

    // One frame after injecting these pointer changes, as a finger or the mouse would make them (a sample
    // neither beginning nor ending is a move; a pointer left out stays where it is).
    void step(std::vector<PointerSample> pointers = {})
    {
        for (const PointerSample& p : pointers) {
            if (p.began)
                input::injectPointerDown(p.id, p.position);
            else if (p.ended)
                input::injectPointerUp(p.id, p.position);
            else
                input::injectPointerMove(p.id, p.position);
        }
        engine.frame(1.0f / 60);
    }
    void tap(core::Vec2 screen, int id = 0)
    {
        step({{id, screen, true, false}});
        step({{id, screen, false, true}});
    }
};

} // namespace ui::testing
