#pragma once
// The inspector, for developers building scenes with the kit (docs/inspector.md). F1 opens and closes it
// in a debug build, or in any build started with `--inspector` (which also opens it at the start); no
// touch or pad gesture reaches it, so a child playing a release build never sees it.
//
// Two panels lie over the running game: on the left the scene tree (root objects, and the way down to the
// selected object unfolded), on the right the selected object's own settings (active, position, rotation,
// scale) and its components' fields, read through the reflection (platform/reflect). A number shows "-"
// and "+" boxes that change it live (held, they repeat), a bool flips when tapped, vectors and colours
// have a row per element. Every change is logged as the scene file would write it. A tap on the game
// picks the object under the pointer (interface first, then 2D colliders, then sprites); a second tap on
// the same spot reaches what lies below it. The selection is outlined in the scene. The mouse wheel, or a
// drag, scrolls a long panel.
//
// The game keeps running while it is open, so a changed field shows its effect at once; the "Pause" box
// stops game time until tapped again (or the inspector closes). The game's own buttons and gestures take
// no pointer while it is open; keys still drive the game.
//
// The model (tree, field rows, nudges, picking) is separate from the drawing, so tests read it directly.
#include <functional>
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
bool pausing(); // the inspector holds game time at 0
void setPausing(bool pause);

core::Object* selected();
void select(core::Object* object);

struct TreeRow {
    core::Object* object;
    int depth;
    bool hasChildren;
    bool unfolded; // its children follow
};
// Roots in order; below them the selected object's ancestors, itself and its children.
std::vector<TreeRow> treeRows(core::World& world, core::Object* selected);

struct FieldRow {
    std::string label; // "Text" on a heading, "fontSize" on a field, "x" on a vector's element
    std::string value; // "32", "true", "[1, 2]", "-> Canvas/Play", "wheel_07", "3 items"
    int depth = 0;     // 0 a heading, 1 a field, 2 an element
    bool number = false;
    bool flag = false;
    double step = 0; // what "+" adds to a number
    // What the row reads and writes, the way a scene file gives it (a number or a bool); empty on
    // headings and on what cannot be changed here.
    std::function<reflect::Json()> get;
    std::function<void(const reflect::Json&)> set;
    std::string where; // "Canvas/Play Text.fontSize", for the log
};
// Headings "Object" (active, tag), "Transform" (position, rotation, scale), then one per component with
// its fields. Rows read the object when made: make them again after a change.
std::vector<FieldRow> fieldRows(core::Object& object);

// Adds steps * row.step to a number (an int stays whole), logs it; false when the row is no number or the
// field refuses the value (logged, nothing changed).
bool nudge(const FieldRow& row, double steps);
// Flips a bool, logs it; false when the row is none.
bool flip(const FieldRow& row);

// What lies under a screen point (pixels, y down), topmost first: the interface's raycast target, then
// 2D colliders and sprites by their drawing order.
std::vector<core::Object*> pickAll(core::Vec2 screenPoint);
core::Object* pick(core::Vec2 screenPoint); // the first of pickAll, or null
// The next object to select for a tap there: the topmost, or the one below the current selection when
// that lies there too (a second tap reaches what is under it).
core::Object* pickNext(core::Vec2 screenPoint, core::Object* current);

// Where the object shows on the screen (pixels, y down; corners in order): its layout rectangle, else the
// bounds of the sprites of it and its children; false when it shows nothing there.
bool screenOutline(core::Object& object, core::Vec2 (&corners)[4]);

} // namespace inspector
