/*
 * Checks which names count as whole numbers, with signs, leading zeros, stray characters and the
 * int limit, and how a lock's key is put together from a small object tree.
 */
#include "game/flow/names.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace game {
namespace {

TEST(ParseNumber, TakesWholeDecimalNamesOnly)
{
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // An empty `expected` means the name is refused: 2147483648 is one past the int range and
    // gives nothing, not a clamped value.
    const Case cases[] = {
        {"7", 7},
        {"20", 20},
        {"+3", 3},
        {"-2", -2},
        {"007", 7},
        {"", {}},
        {"7a", {}},
        {" 7", {}},
        {"7 ", {}},
        {"Lock", {}},
        {"+", {}},
        {"+-7", {}},
        {"2147483647", 2147483647},
        {"2147483648", {}},
        {"1.5", {}},
        {"0x10", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseNumber(c.text), c.expected) << "'" << c.text << "'";
}

TEST(LockKey, IsParentNameThenOwnName)
{
    core::Engine engine;
    core::Object& page = engine.world().createObject("Level7");
    core::Object& lock = engine.world().createObject("Lock", &page);
    EXPECT_EQ(lockKey(lock), "Level7Lock");
    EXPECT_EQ(lockKey(page), "Level7"); // a root has no parent name to add
}

} // namespace
} // namespace game
