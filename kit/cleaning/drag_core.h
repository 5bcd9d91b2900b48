#pragma once
// The sorting drag, once for every drag-and-drop component: items grouped in list order by sizes given
// as decimal text, named "DragObjects-<group>-<index>", targets named "0", "1", ... by their index; a drop
// is taken by the first target of the item's group strictly nearer than the hit distance. The pointer side
// (one finger at a time, back to the item's own parent and place) is ui::DragProtocol.
//
//   std::vector<int> sizes;
//   parseGroupSizes(who, ItemSeparator, DragHit.size(), DragObjects.size(), sizes);   // logs what is wrong
//   nameItems(DragObjects, sizes);
//   nameTargets(DragHit);
//   ItemName n; if (readItemName(*item, n)) { int t = findTarget(DragHit, at, n.group, 3.0f); ... }
//
// Units: world units (2D distances).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace kit::cleaning {

using Objects = std::vector<core::Ref<core::Object>>;

// Group sizes from their decimal texts, one per target. Logs (naming `who`) and still returns what it could
// read when a text is not a whole number >= 0, when there are fewer texts than targets (missing sizes are
// 0), or when the sizes do not add up to the number of items; false in those cases.
bool parseGroupSizes(std::string_view who, const std::vector<std::string>& texts, std::size_t targets,
                     std::size_t items, std::vector<int>& sizes);

// Names item i "DragObjects-<group>-<i>", groups taken in list order from the sizes; items beyond the
// groups' total get group -1, so no target takes them (the size mismatch was logged by parseGroupSizes).
void nameItems(const Objects& items, const std::vector<int>& sizes);
// Names target g with its index as decimal text.
void nameTargets(const Objects& targets);

struct ItemName {
    int group = -1;
    int index = -1;
};
// Reads the group and the index back from an item's name; false (and -1s) when it is not of that form.
bool readItemName(const core::Object& item, ItemName& out);
// The number a target's whole name reads as, or -1.
int targetNumber(const core::Object& target);

// The first target (in list order) strictly nearer than hitDistance to `at` whose number is `group`;
// -1 when none. A target of another group that is near does not stop the search.
int findTarget(const Objects& targets, core::Vec2 at, int group, float hitDistance);

// The steps every sorting screen shares.
// Before the start: each item gets a visibility group and cannot be dragged yet; the end objects are hidden
// when hideEnd.
void prepareItems(const Objects& items, const Objects& endObjects, bool hideEnd);
// Items and targets named from the group sizes (logged as parseGroupSizes says; `sizes` keeps them).
void groupItems(std::string_view who, const std::vector<std::string>& texts, const Objects& items,
                const Objects& targets, std::vector<int>& sizes);
// The start: each item can be dragged and counts towards total and remaining.
void openItems(const Objects& items, int& total, int& remaining);
// An item placed: one more completed, one fewer remaining, the counter text shows "completed<separator>of".
void countPlaced(int& completed, int& remaining, ui::Text* text, long of, std::string_view separator = "/");

// 2D world distance between two objects.
float distanceBetween(const core::Object& a, const core::Object& b);

} // namespace kit::cleaning
