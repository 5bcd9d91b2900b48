/*
 * Wears the alpha of dirt items down, or up, under a tool's hit point and turns the list's mean
 * alpha into progress. A drag event can enter through rubStep, which calls rub to change the items
 * in reach, passes the new progress to the bar and settles the list once it is done. Progress is
 * worked out from the alphas each time, so no state is kept here.
 */
#include "kit/cleaning/rub_core.h"

#include <algorithm>

#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::cleaning {

namespace {
// Adds the group on first use, so even reading an alpha can add a component to the object.
ui::CanvasGroup& groupOf(core::Object& obj)
{
    if (auto* g = obj.getComponent<ui::CanvasGroup>())
        return *g;
    return *obj.addComponent<ui::CanvasGroup>();
}
float distance2d(const core::Object& a, core::Vec2 b) { return core::distance(a.transform().position().xy(), b); }
// An item already at its end value is skipped, so it neither runs `act` nor marks the result as
// changed.
bool takesPart(core::Object& item, bool plus)
{
    const float a = alphaOf(item);
    return plus ? a < 1 : a > 0;
}
} // namespace

float alphaOf(core::Object& obj) { return groupOf(obj).alpha; }

void setAlphaOf(core::Object& obj, float alpha) { groupOf(obj).alpha = std::clamp(alpha, 0.0f, 1.0f); }

void addAlpha(core::Object& obj, float delta) { setAlphaOf(obj, alphaOf(obj) + delta); }

float progressOf(const Objects& dirt, bool plus)
{
    if (dirt.empty())
        return 1;
    float sum = 0;
    for (const auto& d : dirt)
        sum += d ? alphaOf(*d) : (plus ? 1.0f : 0.0f); // a missing entry counts as finished
    // Falling, with alphas 1, 0.5 and a missing entry: the sum is 1.5, the mean 0.5 and the
    // progress 0.5.
    const float mean = sum / static_cast<float>(dirt.size());
    return plus ? mean : 1 - mean;
}

RubResult rub(const RubRule& rule, core::Vec2 hit, const std::function<void(std::size_t)>& act)
{
    RubResult r;
    if (!rule.dirt)
        return r;
    const Objects& dirt = *rule.dirt;
    r.progress = progressOf(dirt, rule.plus);
    for (std::size_t i = 0; i < dirt.size() && r.progress < kStepDone; ++i) {
        core::Object* item = dirt[i].get();
        if (!item || !takesPart(*item, rule.plus) || distance2d(*item, hit) >= rule.radius)
            continue;
        if (act)
            act(i);
        addAlpha(*item, rule.plus ? rule.step : -rule.step);
        if (rule.partner && i < rule.partner->size() && (*rule.partner)[i])
            addAlpha(*(*rule.partner)[i], rule.partnerStep);
        r.changed = true;
        r.progress = progressOf(dirt, rule.plus);
    }
    r.done = r.progress >= kStepDone;
    return r;
}

bool rubStep(const RubRule& rule, core::Vec2 hit, float& progress, core::Object* bar,
             const std::function<void(std::size_t)>& act)
{
    const RubResult r = rub(rule, hit, act);
    if (r.changed) {
        progress = r.progress;
        showProgress(nullptr, bar, progress);
    }
    if (r.done) {
        finishRule(rule);
        // Measured before finishRule ran, so the caller may get 0.98 here although the alphas are
        // now fully settled.
        progress = r.progress;
    }
    return r.done;
}

bool anyToRub(const Objects& dirt, bool plus)
{
    for (const auto& d : dirt)
        if (d && takesPart(*d, plus))
            return true;
    return false;
}

void finishRule(const RubRule& rule)
{
    if (rule.dirt)
        for (const auto& d : *rule.dirt)
            if (d)
                setAlphaOf(*d, rule.plus ? 1.0f : 0.0f);
    // A partner that rises keeps the alpha it has reached; only a fading one is forced to its end.
    if (rule.partner && rule.partnerStep < 0)
        for (const auto& d : *rule.partner)
            if (d)
                setAlphaOf(*d, 0);
}

void showProgress(core::Object* loader, core::Object* bar, float progress)
{
    if (loader)
        loader->setActive(true);
    if (bar)
        bar->transform().setLocalScale({std::clamp(progress, 0.0f, 1.0f), 1, 1});
}

void resetProgress(core::Object* loader, core::Object* bar)
{
    if (loader)
        loader->setActive(false);
    if (bar)
        bar->transform().setLocalScale({kBarEmpty, 1, 1});
}

bool pointerPoint(core::Vec3& at)
{
    // The event being delivered comes first; the general pointer position is asked for only when
    // there is none.
    if (const core::PointerEvent* p = ui::currentPointer()) {
        at = ui::screenToWorldAtDepth(p->screenPosition, ui::kCanvasDepth);
        return true;
    }
    return services::common::ExtensionMethods::pointerWorldPosition(at);
}

void checkCanvasGroup(core::Object& obj) { groupOf(obj); }

void checkCanvasGroups(const Objects& objs)
{
    for (const auto& o : objs)
        if (o)
            groupOf(*o);
}

} // namespace kit::cleaning
