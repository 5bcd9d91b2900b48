#pragma once
// The Workshop's reset under kills: the kit reset probe plays events in a fixed order that the crash test
// replays. Even event 2n fills every key the reset deletes with round n's values (one batch, so the store
// is full or not); odd event 2n + 1 is the Workshop's own reset. modelAfter(e) is the kit's keys after the
// first e events: round n's values, or nothing.
#include <map>
#include <string>

#include "kit/scenes/keys.h"
#include "platform/prefs/prefs.h"

namespace probe::kitreset {

namespace wk = kit::scenes::keys;

// Key -> stored value (ints as decimal text, flag strings as they stand); missing keys are absent.
using Model = std::map<std::string, std::string>;

inline bool isFlagString(const std::string& key) { return key == wk::kLevel || key == wk::kLevelFin; }

// Round n's value of every reset key: the flag strings a grade pattern of n, the ints n + 1.
inline Model full(long n)
{
    Model m;
    for (const std::string& key : wk::resetKeys()) {
        if (isFlagString(key)) {
            std::string flags(wk::kGrades, '0');
            for (int g = 0; g < wk::kGrades; ++g)
                flags[static_cast<std::size_t>(g)] = (n >> g) & 1 ? '1' : '0';
            m[key] = flags;
        } else {
            m[key] = std::to_string(n + 1);
        }
    }
    return m;
}

inline prefs::Batch fillBatch(long n)
{
    prefs::Batch b;
    for (const auto& [key, value] : full(n)) {
        if (isFlagString(key))
            b.setString(key, value);
        else
            b.setInt(key, std::stoi(value));
    }
    return b;
}

inline Model modelAfter(long events)
{
    if (events <= 0 || events % 2 == 0)
        return {};
    return full((events - 1) / 2);
}

} // namespace probe::kitreset
