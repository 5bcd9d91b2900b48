#pragma once
// Shared by the cleaning tests: the kit's fixture with the cleaning types registered, a 1280 x 720 screen
// (100 pixels per world unit, the camera at the origin) and pointer events delivered by hand to the
// components' operations, as an EventTrigger's wired actions would.
#include <functional>

#include "kit/cleaning/cleaning.h"
#include "kit/cleaning/rub_core.h"
#include "kit/scenes/test_support.h"
#include "platform/core/events.h"
#include "platform/ui/pointer.h"
#include "platform/ui/view.h"

namespace kit::cleaning::testing {

struct CleaningTest : kit::scenes::testing::KitTest {
    ui::detail::ScreenView view;

    void SetUp() override
    {
        KitTest::SetUp();
        kit::cleaning::registerTypes();
        ui::detail::overrideScreenView(&view);
    }
    void TearDown() override
    {
        ui::detail::overrideScreenView(nullptr);
        KitTest::TearDown();
    }

    // Runs f as if finger `id` were at the world point (x, y).
    static void at(core::Vec2 world, const std::function<void()>& f, int id = 1)
    {
        core::PointerEvent e;
        e.pointerId = id;
        e.screenPosition = {640 + world.x * 100, 360 - world.y * 100};
        e.worldPosition = {world.x, world.y, 0};
        ui::detail::CurrentPointerScope scope(e);
        f();
    }

    // Objects with a visibility group at the given alpha.
    Objects dirt(const std::string& stem, std::vector<core::Vec2> where, float alpha)
    {
        Objects list;
        for (std::size_t i = 0; i < where.size(); ++i) {
            core::Object& o = make(stem + std::to_string(i), {where[i].x, where[i].y, 0});
            setAlphaOf(o, alpha);
            list.emplace_back(&o);
        }
        return list;
    }
};

} // namespace kit::cleaning::testing
