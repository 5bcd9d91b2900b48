#pragma once
// A scene change that wired actions can call: put a SceneLoader on any object and bind a button to
//   {"target": "Canvas", "op": "LoadScene", "arg": "Home"}       by name
//   {"target": "Canvas", "op": "LoadScene", "arg": 2}            by place in the build list (from 0)
//   {"target": "Canvas", "op": "ReloadScene"}                    the active scene again
// The load happens at the end of the frame, as every scene load does. A name or place the build does not
// have is logged and the scene stays.
#include <string>

#include "platform/core/component.h"

namespace reflect {
template <class T>
class Type;
}

namespace scene {

class SceneLoader : public core::Component {
public:
    static void describe(reflect::Type<SceneLoader>& t);

    void loadByName(const std::string& name);
    void loadByIndex(int buildIndex);
    void reload();
};

// The scene module's component types (SceneLoader).
void registerTypes();

} // namespace scene
