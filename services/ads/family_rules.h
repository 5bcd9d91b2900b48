#pragma once
// The family rules of the advert services, shared by every component that shows adverts:
//   - no interstitial before the child has played: the first interstitial asked for after a start is held
//     back (the next scene that asks, after the child has played one, may show one); the kit's scene
//     hand-over shows its big advert only once an activity has been finished since the start;
//   - at most one advert placement on a screen: while a cover (a big advert panel, the more-games panel)
//     is up, the banner is hidden and no interstitial is shown.
// (Every request is child-directed with the lowest rating: ads::AdRequest carries it.)
namespace core {
class Object;
}

namespace services {

// Whether an interstitial may be shown now; logs why not. Counts as the ask.
bool interstitialAllowed();
// The kit's activities report a finish; until the first one after a start the hand-over shows no advert.
void notePlayed();
bool childHasPlayed();
// Covers: placements that take the screen.
void coverOpened();
void coverClosed();
bool covered();

// Counts its object as a cover while it is active and its box is on the screen (a dialog parked off the
// screen is not). Call update() every frame and release() when the owner goes.
class CoverTracker {
public:
    ~CoverTracker() { release(); }
    void update(core::Object& object);
    void release();
    bool counted() const { return counted_; }

private:
    bool counted_ = false;
};
// The back key (Escape, a pad's B) while a cover is up closes it as its close button would: a press there
// that reaches the button (nothing over it, like the parental gate). The key is taken, so the screen does not
// also read it as "back" (the exit dialog would open a second advert over this one). True when it closed.
// Call from the cover's update.
bool closeOnBack(const CoverTracker& cover, core::Object* closeButton);
// A fresh run (tests).
void resetFamilyRules();

} // namespace services
