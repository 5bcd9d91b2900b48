#pragma once
// The exit confirmation opened by the back key (Escape). One instance serves the whole run: it survives
// scene loads, and a copy brought by a later scene removes itself when it wakes. Its first child is the
// dialog; "No" parks it off-screen (still active) at local x 1700 canvas units.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"

namespace services::common {

class ExitPanel : public core::Component {
public:
    static constexpr core::Vec3 kParked{1700, 0, 0}; // canvas units, outside the screen

    static inline core::WeakRef<ExitPanel> Instance;
    // While this answers true the back key leaves the dialog shut: another screen owns the key (the
    // kit's scene hand-over, whose advert it closes). Set by the application; empty: never held.
    static inline std::function<bool()> held;

    static void describe(reflect::Type<ExitPanel>& t);

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Brings the dialog on screen (the back key does the same; a menu's exit button calls it).
    void Open();
    void No();
    void ExitApplication();
    // Whether the dialog is on screen now.
    bool isOpen() const;

private:
    core::Object* dialog() const;
};

} // namespace services::common
