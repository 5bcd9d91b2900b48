/*
 * Holds the list work behind the sorting drags: it turns group-size texts into numbers, writes
 * groups into object names and finds the target that takes a drop. The names carry the data:
 * groupItems writes group and index into them, and readItemName and targetNumber read them back
 * later, so a rename in between breaks the matching. No state is kept here; sizes and counters
 * belong to the caller. prepareItems must come before openItems, since the first switches dragging
 * off and the second switches it on.
 */
#include "kit/cleaning/drag_core.h"

#include <charconv>

#include "kit/cleaning/keys.h"
#include "kit/cleaning/rub_core.h"
#include "kit/scenes/counter.h"
#include "platform/core/log.h"
#include "services/common/extension_methods.h"

namespace kit::cleaning {

namespace {
// The whole text must be a number: a minus sign is accepted, but a plus, a space or a tail as in
// "12a" fails. In that last case 12 has already been written to out, so callers must go by the
// result.
bool readInt(std::string_view text, int& out)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}
} // namespace

bool parseGroupSizes(std::string_view who, const std::vector<std::string>& texts, std::size_t targets,
                     std::size_t items, std::vector<int>& sizes)
{
    bool ok = true;
    sizes.assign(targets, 0);
    long total = 0;
    // Runs over the targets, so surplus texts are ignored. A missing or bad text keeps the 0 from
    // assign and the loop goes on, so one call logs each problem.
    for (std::size_t g = 0; g < targets; ++g) {
        if (g >= texts.size()) {
            core::log(who, ": no group size for target ", g, " (", texts.size(), " sizes for ", targets,
                      " targets); its group is empty");
            ok = false;
            continue;
        }
        int n = 0;
        if (!readInt(texts[g], n) || n < 0) {
            core::log(who, ": group size \"", texts[g], "\" of target ", g, " is not a whole number of items");
            ok = false;
            continue;
        }
        sizes[g] = n;
        total += n;
    }
    if (total != static_cast<long>(items)) {
        core::log(who, ": the group sizes add up to ", total, " but there are ", items,
                  " items; items past the groups go to no target");
        ok = false;
    }
    return ok;
}

void nameItems(const Objects& items, const std::vector<int>& sizes)
{
    std::size_t group = 0;
    int left = sizes.empty() ? 0 : sizes[0];
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A loop rather than a single step, so that empty groups are passed over: sizes 2, 0, 1
        // with four items give the groups 0, 0, 2 and -1.
        while (group < sizes.size() && left <= 0) {
            ++group;
            left = group < sizes.size() ? sizes[group] : 0;
        }
        const int g = group < sizes.size() ? static_cast<int>(group) : -1;
        // Counted for a null item too, so an empty entry still uses up a place in its group.
        --left;
        if (items[i])
            items[i]->setName(std::string(keys::kItemPrefix) + "-" + std::to_string(g) + "-" + std::to_string(i));
    }
}

void nameTargets(const Objects& targets)
{
    for (std::size_t g = 0; g < targets.size(); ++g)
        if (targets[g])
            targets[g]->setName(std::to_string(g));
}

bool readItemName(const core::Object& item, ItemName& out)
{
    out = {};
    const std::string& name = item.name();
    const auto a = name.find('-');
    if (a == std::string::npos)
        return false;
    const auto b = name.find('-', a + 1);
    if (b == std::string::npos)
        return false;
    // The group may be -1 (an item past the groups), so the index is read after the second dash that
    // follows a number.
    std::string_view rest(name.c_str() + a + 1, name.size() - a - 1);
    // The search skips a leading minus: "-1-7" is cut at position 2 into -1 and 7, while "2-7" is
    // cut at position 1.
    std::size_t cut = rest.find('-', rest.starts_with('-') ? 1 : 0);
    if (cut == std::string_view::npos)
        return false;
    int g = 0, i = 0;
    if (!readInt(rest.substr(0, cut), g) || !readInt(rest.substr(cut + 1), i) || i < 0)
        return false;
    out.group = g;
    out.index = i;
    return true;
}

int targetNumber(const core::Object& target)
{
    int n = 0;
    return readInt(target.name(), n) ? n : -1;
}

void prepareItems(const Objects& items, const Objects& endObjects, bool hideEnd)
{
    for (auto& item : items)
        if (item) {
            checkCanvasGroup(*item);
            services::common::ExtensionMethods::EnableDrag(*item, false);
        }
    if (hideEnd)
        services::common::ExtensionMethods::Active(endObjects, false);
}

void groupItems(std::string_view who, const std::vector<std::string>& texts, const Objects& items,
                const Objects& targets, std::vector<int>& sizes)
{
    parseGroupSizes(who, texts, targets.size(), items.size(), sizes);
    nameItems(items, sizes);
    nameTargets(targets);
}

// Adds to the counters without clearing them, so a second call would count the items twice. Null
// entries are not counted.
void openItems(const Objects& items, int& total, int& remaining)
{
    for (auto& item : items)
        if (item) {
            services::common::ExtensionMethods::EnableDrag(*item, true);
            ++total;
            ++remaining;
        }
}

void countPlaced(int& completed, int& remaining, ui::Text* text, long of, std::string_view separator)
{
    ++completed;
    --remaining;
    kit::scenes::showCount(text, completed, of, separator);
}

float distanceBetween(const core::Object& a, const core::Object& b)
{
    return core::distance(a.transform().position().xy(), b.transform().position().xy());
}

int findTarget(const Objects& targets, core::Vec2 at, int group, float hitDistance)
{
    // Has to come before the search: targetNumber gives -1 for a name that is no number, and that
    // would match an item of group -1.
    if (group < 0)
        return -1;
    for (std::size_t g = 0; g < targets.size(); ++g) {
        const core::Object* t = targets[g].get();
        if (!t || !t->activeInHierarchy())
            continue;
        if (core::distance(t->transform().position().xy(), at) < hitDistance && targetNumber(*t) == group)
            return static_cast<int>(g);
    }
    return -1;
}

} // namespace kit::cleaning
