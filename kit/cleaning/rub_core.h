#pragma once
// Rubbing with progress, once for every cleaning component: a tool's hit point passes over a list of dirt
// items (objects whose visibility-group alpha is the dirt), each drag event changes the alpha of the items
// within reach, and the progress of the list fills a bar. A step is done at 0.98, once.
//
//   RubRule rule{&dust, /*plus*/ false, /*radius*/ 1.5f, /*step*/ 0.005f};
//   RubResult r = rub(rule, hitPoint, [&](std::size_t i) { particle->emit(1); });
//   if (r.changed) showProgress(bar, r.progress);
//   if (r.done) finishStep();
//
// Units: radius world units (2D distance, strictly below), alpha steps per drag event. Alphas stay in
// 0..1 however many steps are applied, so progress never overshoots.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace kit::cleaning {

using Objects = std::vector<core::Ref<core::Object>>;

inline constexpr float kStepDone = 0.98f; // progress at which a step is complete
inline constexpr float kBarEmpty = 0.01f; // the bar's scale after a step

// The alpha of the object's visibility group (one is added where missing), and a write clamped to 0..1.
float alphaOf(core::Object& obj);
void setAlphaOf(core::Object& obj, float alpha);
void addAlpha(core::Object& obj, float delta);

// How a tool acts on a list.
struct RubRule {
    const Objects* dirt = nullptr;    // the progress is read from this list
    bool plus = false;                // alpha rises (items below 1 take part) instead of falling (items above 0)
    float radius = 0;                 // world units
    float step = 0;                   // alpha change per drag event
    const Objects* partner = nullptr; // optional: entry i changes by partnerStep with dirt[i]
    float partnerStep = 0;            // signed alpha change
};

// The list's progress: the mean alpha when plus, else 1 - the mean alpha. An empty list is done (1).
float progressOf(const Objects& dirt, bool plus);

struct RubResult {
    bool changed = false; // at least one item was within reach
    bool done = false;    // the progress reached kStepDone
    float progress = 0;
};

// One drag event at `hit` (world units). `act(i)` runs before item i is changed (particles, closed eyes).
// Items are taken in list order; once the progress reaches kStepDone the rest of the list is left alone.
// The progress is also checked when no item was in reach, so a list that is already clean, or empty,
// completes its step instead of waiting for ever.
RubResult rub(const RubRule& rule, core::Vec2 hit, const std::function<void(std::size_t)>& act = {});

// One drag event of a step: rub, the bar follows the progress (`progress` takes it), and a step that is
// done is settled (finishRule). True when the step is done.
bool rubStep(const RubRule& rule, core::Vec2 hit, float& progress, core::Object* bar,
             const std::function<void(std::size_t)>& act = {});

// Whether any item of the list can still change (below 1 when plus, else above 0).
bool anyToRub(const Objects& dirt, bool plus);

// Finishes what a completed step left at its last 2%: the dirt all gone (or, rising, all there) and a
// fading partner gone too, so no faint trace stays on screen.
void finishRule(const RubRule& rule);

// The progress panel: the bar's horizontal scale is the progress. Both may be missing (nothing happens).
void showProgress(core::Object* loader, core::Object* bar, float progress);
void resetProgress(core::Object* loader, core::Object* bar);

// Where the pointer being delivered is, on the canvas plane (world units); false when there is none.
bool pointerPoint(core::Vec3& at);

// Gives the object a visibility group if it has none (checkCanvasGroup).
void checkCanvasGroup(core::Object& obj);
void checkCanvasGroups(const Objects& objs);

} // namespace kit::cleaning
