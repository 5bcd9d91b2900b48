/*
 * Combines the groups on an object and its ancestors into one state, which then decides whether
 * the object takes pointer input.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/object.h"
#include "platform/reflect/type.h"

namespace ui {

void CanvasGroup::describe(reflect::Type<CanvasGroup>& t)
{
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

GroupState effectiveGroup(const core::Object& object)
{
    // With no group at all this stays as it is: alpha 1 and both flags true.
    GroupState state;
    for (const core::Object* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled())
                continue;
            // Two nested groups at 0.5 give 0.25.
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
            // Acted on only after this object's components are done, so the group that ignores its
            // parents still counts itself.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return state;
}

bool touchEnabled(const core::Object& object)
{
    GroupState g = effectiveGroup(object);
    return g.interactable && g.blocksRaycasts;
}

} // namespace ui
