#pragma once
// The inspector, for developers building scenes with the kit: F1 (always in debug builds, or with
// `--inspector`) lays two panels over the running game. On the left the scene tree (root objects, and the
// selected object's ancestors and children unfolded); on the right the selected object's components and
// their fields, read through the reflection (platform/reflect). A number shows "-" and "+" boxes that
// change it live (ints by 1, other numbers by a tenth), a bool flips when tapped. A tap outside the
// panels picks the object under the pointer (interface first, then 2D colliders). While the inspector is
// open the game's own buttons take no pointer: keys still drive.
//
// The model (tree, field rows, nudges, picking) is separate from the drawing, so tests read it directly.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"

namespace inspector {

// Installs the F1 key and the overlay; `allowed` false leaves F1 doing nothing (a release build without
// --inspector).
void install(core::Engine& engine, bool allowed);
bool allowed();
void setAllowed(bool allowed); // closes it when false
bool isOpen();
void setOpen(bool open);

core::Object* selected();
void select(core::Object* object);

struct TreeRow {
    core::Object* object;
    int depth;
    bool hasChildren;
};
// Roots in order; below them the selected object's ancestors, itself and its children.
std::vector<TreeRow> treeRows(core::World& world, core::Object* selected);

struct FieldRow {
    core::Component* component = nullptr; // null on a component's heading row
    const reflect::FieldInfo* field = nullptr;
    std::string label; // "Text" on a heading, "fontSize" on a field
    std::string value; // "32", "true", "[1, 2]", "a sprite name" (what it holds, when it cannot be shown)
    bool number = false;
    bool flag = false;
};
std::vector<FieldRow> fieldRows(core::Object& object);

// Adds delta to a number field (an int rounds it to a whole step) through the field's own reader, as a
// scene file would set it; false when the field is no number.
bool nudge(core::Component& component, const reflect::FieldInfo& field, double delta);
// Flips a bool field; false when it is none.
bool flip(core::Component& component, const reflect::FieldInfo& field);

// The object under a screen point (pixels, y down): the interface first, then 2D colliders.
core::Object* pick(core::Vec2 screenPoint);

} // namespace inspector
