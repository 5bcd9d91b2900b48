#pragma once
// A panel that has just opened, or is sliding, takes no tap for a moment: the second tap of a child's
// double tap must not land on what the first tap brought up (a level card where a truck was, the level
// under a lock just bought, a page sliding away). It works through a visibility group on its object.
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace ui {
class CanvasGroup;
}

namespace game {

class TapGuard : public core::Component {
public:
    static constexpr float kQuietSeconds = 0.3f;

    float quietSeconds = kQuietSeconds; // editor-set; real seconds after opening or Hold

    static void describe(reflect::Type<TapGuard>& t);

    void awake() override;
    void onEnable() override;
    void update() override;

    // Takes no tap for quietSeconds from now (something under a finger changed).
    void Hold();
    bool quiet() const;

    // The nearest guard on the object or above it; null when none.
    static TapGuard* above(core::Object& object);

private:
    void apply();

    ui::CanvasGroup* group = nullptr;
    float quietLeft = 0; // real seconds
};

} // namespace game
