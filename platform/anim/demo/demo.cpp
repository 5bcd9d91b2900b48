/*
 * Demo components that fade, tint and move their object with tweens, and one that shows the wall
 * clock. The first three set up a repeating tween in start() and leave the rest to the tween
 * system, while the clock sets its hands anew in every update(). The describe functions expose the
 * fields by name, and registerDemoTypes makes the types known to reflection.
 */
#include "platform/anim/demo/demo.h"

#include "platform/anim/demo/demo_components.h"
#include "platform/device/clock.h"
#include "platform/reflect/registry.h"
#include "platform/ui/canvas_group.h"

namespace anim {
namespace demo {

void DemoFade::describe(reflect::Type<DemoFade>& t)
{
    t.field("from", &DemoFade::from)
        .field("to", &DemoFade::to)
        .field("seconds", &DemoFade::seconds)
        .field("realTime", &DemoFade::realTime)
        .field("group", &DemoFade::group);
}

void DemoFade::start()
{
    // If group is set but the object has no CanvasGroup, the fade falls back to the object itself.
    ui::CanvasGroup* g = group ? getComponent<ui::CanvasGroup>() : nullptr;
    tween::Builder b = g ? tween::fadeTo(*g, to, seconds) : tween::fadeTo(object(), to, seconds);
    b.from(from).ease(tween::Ease::linear).loop(tween::Loop::PingPong).realTime(realTime);
}

void DemoColor::describe(reflect::Type<DemoColor>& t)
{
    t.field("color", &DemoColor::color).field("seconds", &DemoColor::seconds);
}

void DemoColor::start()
{
    tween::colorTo(object(), color, seconds).ease(tween::Ease::linear).loop(tween::Loop::PingPong);
}

void DemoPath::describe(reflect::Type<DemoPath>& t)
{
    t.field("points", &DemoPath::points).field("speed", &DemoPath::speed).field("pingPong", &DemoPath::pingPong);
}

void DemoPath::start()
{
    // Positions are read once, so moving a point later does not change the path. Empty references
    // are skipped.
    std::vector<core::Vec3> at;
    for (const auto& p : points)
        if (core::Object* o = p.get())
            at.push_back(o->transform().position());
    tween::Builder b = tween::movePath(object(), at, speed);
    b.loop(pingPong ? tween::Loop::PingPong : tween::Loop::Loop);
    duration_ = b.seconds();
}

void DemoClock::describe(reflect::Type<DemoClock>& t)
{
    t.field("hourHand", &DemoClock::hourHand)
        .field("minuteHand", &DemoClock::minuteHand)
        .field("secondHand", &DemoClock::secondHand)
        .field("label", &DemoClock::label);
}

void DemoClock::update()
{
    const device::WallTime now = device::wallClock();
    // Clockwise from twelve: a negative turn about z. Hands sweep with the smaller units.
    const float seconds = static_cast<float>(now.seconds);
    const float minutes = static_cast<float>(now.minutes) + seconds / 60;
    // At 15:30:00 this is 15 % 12 + 30 / 60 = 3.5, so the hour hand turns 3.5 x 30 = 105 degrees.
    const float hours = static_cast<float>(now.hours % 12) + minutes / 60;
    auto turn = [](const core::Ref<core::Object>& hand, float degrees) {
        if (core::Object* o = hand.get())
            o->transform().setLocalEulerAngles({0, 0, -degrees});
    };
    // A full turn is 360 degrees: 30 for each of 12 hours, 6 for each of 60 minutes or seconds.
    turn(hourHand, hours * 30);
    turn(minuteHand, minutes * 6);
    turn(secondHand, seconds * 6);
    if (ui::Text* text = label.get())
        text->setText(device::formatWallTime(now));
}

} // namespace demo

void registerDemoTypes()
{
    using namespace demo;
    reflect::registerType<DemoFade>("DemoFade");
    reflect::registerType<DemoColor>("DemoColor");
    reflect::registerType<DemoPath>("DemoPath");
    reflect::registerType<DemoClock>("DemoClock");
}

} // namespace anim
