#pragma once
// The components of the motion gallery's demo kit (see demo.h).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace anim::demo {

class DemoFade : public core::Component {
public:
    float from = 1, to = 0; // alpha, 0..1
    float seconds = 1;      // one way
    bool realTime = false;
    bool group = false; // fade the object's visibility group rather than what draws it

    static void describe(reflect::Type<DemoFade>& t);
    void start() override;
};

class DemoColor : public core::Component {
public:
    core::Color color = core::Color::white();
    float seconds = 1; // one way

    static void describe(reflect::Type<DemoColor>& t);
    void start() override;
};

class DemoPath : public core::Component {
public:
    std::vector<core::Ref<core::Object>> points; // markers, read once at start
    float speed = 1;                             // world units per second
    bool pingPong = true;

    static void describe(reflect::Type<DemoPath>& t);
    void start() override;
    float duration() const { return duration_; } // seconds of one way

private:
    float duration_ = 0;
};

class DemoClock : public core::Component {
public:
    core::Ref<core::Object> hourHand, minuteHand, secondHand; // optional each
    core::Ref<ui::Text> label;                                // optional

    static void describe(reflect::Type<DemoClock>& t);
    void update() override;
};

} // namespace anim::demo
