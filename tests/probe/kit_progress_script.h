#pragma once
// The Workshop's progress as a player writes it, one write at a time, in a fixed order that the kit
// progress probe plays and the crash-safety test replays: for each grade the chosen grade, two dress-up
// choices, a reward, the grade finished together with the next one unlocked (one write of the kit's
// finishGrade), the horn. Rounds repeat with new dress-up choices,
// so the script never runs out. modelAfter(n) is the store after the first n writes.
#include <map>
#include <string>

#include "kit/scenes/keys.h"

namespace probe::kitprogress {

namespace wk = kit::scenes::keys;

struct Write {
    std::string key;
    bool flag = false; // a grade flag string: `value` is the grade whose character becomes '1'
    int value = 0;
    const char* fallback = ""; // the flag string's value while the key is missing
    bool finish = false;       // grade `value` finished and the next unlocked ("levelFin" and "level")
};

inline constexpr int kWritesPerGrade = 6;
inline constexpr int kWritesPerRound = kWritesPerGrade * wk::kGrades;

inline Write writeAt(long n)
{
    const int round = static_cast<int>(n / kWritesPerRound);
    const int g = static_cast<int>(n % kWritesPerRound) / kWritesPerGrade;
    switch (n % kWritesPerGrade) {
    case 0: return {wk::kGrade, false, g, ""};
    case 1: return {wk::decorKey("Truck", 2 * g), false, round + 1, ""};
    case 2: return {wk::decorKey("Truck", 2 * g + 1), false, round + 1, ""};
    case 3: return {wk::rewardKey("Truck", g), false, 1, ""};
    case 4: return {wk::kLevelFin, true, g, wk::kLevelFinDefault, true};
    default: return {wk::decorKey("Horn"), false, round * wk::kGrades + g + 1, ""};
    }
}

// Key -> stored value (ints as decimal text, flag strings as they stand); missing keys are absent.
using Model = std::map<std::string, std::string>;

inline void setFlag(Model& m, const std::string& key, const char* fallback, int g)
{
    auto it = m.find(key);
    std::string flags = it == m.end() ? std::string(fallback) : it->second;
    if (flags.size() <= static_cast<std::size_t>(g))
        flags.resize(static_cast<std::size_t>(g) + 1, '0');
    flags[static_cast<std::size_t>(g)] = '1';
    m[key] = flags;
}

inline void applyWrite(Model& m, const Write& w)
{
    if (!w.flag) {
        m[w.key] = std::to_string(w.value);
        return;
    }
    setFlag(m, w.key, w.fallback, w.value);
    if (w.finish && w.value + 1 < wk::kGrades)
        setFlag(m, wk::kLevel, wk::kLevelDefault, w.value + 1);
}

inline Model modelAfter(long n)
{
    Model m;
    for (long i = 0; i < n; ++i)
        applyWrite(m, writeAt(i));
    return m;
}

// Every key the script writes.
inline std::map<std::string, bool> scriptKeys()
{
    std::map<std::string, bool> keys; // key -> is a flag string
    for (long i = 0; i < kWritesPerRound; ++i) {
        const Write w = writeAt(i);
        keys[w.key] = w.flag;
        if (w.finish)
            keys[wk::kLevel] = true;
    }
    return keys;
}

} // namespace probe::kitprogress
