/*
 * Keeps one record for the whole process: whether an interstitial was asked for, whether an
 * activity was finished and how many covers are up. CoverTracker changes the cover count only when
 * its object appears or goes, then has the banner refreshed. closeOnBack acts only on a cover that
 * has already been counted.
 */
#include "services/ads/family_rules.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/raycast.h"
#include "platform/ui/rect.h"
#include "services/ads/admob_ads.h"

namespace services {
namespace {

struct Rules {
    bool asked = false;  // an interstitial was asked for since the start
    bool played = false; // an activity of the kit was finished since the start
    int covers = 0;
};
Rules& rules()
{
    static Rules r;
    return r;
}

} // namespace

bool interstitialAllowed()
{
    Rules& r = rules();
    const bool firstAsk = !r.asked;
    // Set before the checks, so a refused ask counts too: the first gets false, and the second
    // gets true if no cover is up. The played flag has no part in this.
    r.asked = true; // the screen that asked is played before the next one asks
    if (firstAsk) {
        core::log("Interstitial not shown: the child has not played yet");
        return false;
    }
    if (r.covers > 0) {
        core::log("Interstitial not shown: this screen already shows an advert");
        return false;
    }
    return true;
}

void notePlayed() { rules().played = true; }

bool childHasPlayed() { return rules().played; }

void coverOpened() { ++rules().covers; }

void coverClosed()
{
    // Stops at 0. A surplus close would otherwise leave -1, and the next cover would bring the
    // count to 0 and go unnoticed.
    if (rules().covers > 0)
        --rules().covers;
}

bool covered() { return rules().covers > 0; }

void resetFamilyRules() { rules() = {}; }

void CoverTracker::update(core::Object& object)
{
    bool showing = object.activeInHierarchy();
    // An active object without a Rect counts as showing. With one, its centre decides, edges
    // included: x = 0 is on screen, x = -1 is not.
    if (showing)
        if (auto* rect = object.getComponent<ui::Rect>()) {
            const core::Vec2 c = rect->screenCenter();
            const auto& s = render::screen();
            showing = c.x >= 0 && c.y >= 0 && c.x <= static_cast<float>(s.width) && c.y <= static_cast<float>(s.height);
        }
    if (showing == counted_)
        return;
    counted_ = showing;
    if (showing)
        coverOpened();
    else
        coverClosed();
    if (AdmobAds* ads = AdmobAds::Instance.get())
        ads->refreshBanner();
}

void CoverTracker::release()
{
    // Makes a second call harmless, as when the destructor follows an explicit release.
    if (!counted_)
        return;
    counted_ = false;
    coverClosed();
    if (AdmobAds* ads = AdmobAds::Instance.get())
        ads->refreshBanner();
}

bool closeOnBack(const CoverTracker& cover, core::Object* closeButton)
{
    if (!cover.counted() || !closeButton || !input::keyDown(input::Key::Escape))
        return false;
    auto* button = closeButton->getComponent<ui::Button>();
    ui::Rect* rect = closeButton->getComponent<ui::Rect>();
    if (!button || !rect || !button->isActiveAndEnabled() || !button->isInteractable())
        return false;
    // Hits a child of the button, such as its label, as well; the parent search leads back to the
    // button.
    core::Object* hit = ui::raycastAll(rect->screenCenter());
    if (!hit || hit->getComponentInParent<ui::Selectable>() != button)
        return false;
    // Taken before the click, so that handlers run by it no longer see the key as pressed.
    input::consumeKeyDown(input::Key::Escape);
    core::log("The back key closes the advert \"", closeButton->path(), "\"");
    button->click();
    return true;
}

} // namespace services
