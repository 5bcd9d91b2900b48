/*
 * Runs the exit dialog by position: opening activates the first child and puts it at local zero,
 * closing just moves it to kParked, and isOpen() reads that same state back, so the three must
 * agree on the coordinates.
 */
#include "services/common/exit_panel.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "services/common/survivor.h"

namespace services::common {

void ExitPanel::describe(reflect::Type<ExitPanel>& t)
{
    t.op("Open", &ExitPanel::Open).op("No", &ExitPanel::No).op("ExitApplication", &ExitPanel::ExitApplication);
}

void ExitPanel::awake() { surviveScenes(*this, Instance); }

void ExitPanel::onDestroy()
{
    // A duplicate being destroyed must not clear the reference to the surviving instance.
    if (Instance.get() == this)
        Instance.reset();
}

core::Object* ExitPanel::dialog() const { return object().child(0); }

void ExitPanel::update()
{
    // held is tested before it is called, because calling an empty std::function throws.
    if (!input::keyDown(input::Key::Escape) || !dialog() || (held && held()))
        return;
    Open();
    input::consumeKeyDown(input::Key::Escape); // the back key asked one thing: this dialog
}

void ExitPanel::Open()
{
    if (core::Object* d = dialog()) {
        d->setActive(true);
        d->transform().setLocalPosition({0, 0, 0});
    }
}

bool ExitPanel::isOpen() const
{
    const core::Object* d = dialog();
    return d && d->activeInHierarchy() && d->transform().localPosition() == core::Vec3{0, 0, 0};
}

void ExitPanel::No()
{
    if (core::Object* d = dialog())
        d->transform().setLocalPosition(kParked);
}

void ExitPanel::ExitApplication() { device::quit(); }

} // namespace services::common
