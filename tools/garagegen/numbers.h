#pragma once
// The scene's text: small and quick to parse, yet one object a line so that diffs stay readable.
#include <string>

#include "tools/garagegen/widgets.h"

namespace garagegen {

// Every non-integer number becomes the shortest decimal that reads back as the same float (the loader
// reads numbers as floats): 0.165f is written "0.165", not "0.16500000655651093". The loaded values do
// not change.
void shortenFloats(Json& json);

// {"objects": [...]} with each object on a line of its own (its keys and components without spaces) and
// its children on the lines below it, indented. Same JSON value as `doc`; about a third of the size of
// the indented dump, which is mostly white space the loader would have to read past.
std::string sceneText(const Json& doc);

} // namespace garagegen
