#pragma once
// A visibility group: applies to its object and everything below it. Alpha multiplies drawing; an object
// takes pointer input only while its groups are interactable and block pointer hits ("touch-enabled").
// Groups combine up the hierarchy (alphas multiply, flags must all hold) until one that ignores its
// parent groups.
#include "platform/core/component.h"

namespace reflect {
template <class T>
class Type;
}

namespace ui {

class CanvasGroup : public core::Component {
public:
    float alpha = 1;            // 0..1
    bool interactable = true;   // false: events are not delivered to objects below
    bool blocksRaycasts = true; // false: pointer hits pass through to what lies behind
    bool ignoreParentGroups = false;

    static void describe(reflect::Type<CanvasGroup>& t);
};

// The combined effect of every group that applies to an object (disabled groups count as absent).
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState effectiveGroup(const core::Object& object);

// The object takes pointer input: its groups are interactable and block pointer hits.
bool touchEnabled(const core::Object& object);

} // namespace ui
