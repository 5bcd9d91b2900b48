#pragma once
// Part icons and their outlines are named by the outline's index ("0", "1", ...).
#include <string>

namespace game::garage {

// True, with the value, when the name is a decimal integer (digits only, not absurdly long).
inline bool parsePartIndex(const std::string& name, int& out)
{
    if (name.empty() || name.size() > 6)
        return false;
    int value = 0;
    for (char ch : name) {
        if (ch < '0' || ch > '9')
            return false;
        value = value * 10 + (ch - '0');
    }
    out = value;
    return true;
}

} // namespace game::garage
