// The wash's stage thresholds on the real "TruckAssembling" scene (77 bubbles per truck): soap and sponge
// end at the 75th bubble (two fewer than the holder has), the water at the 75th washed bubble. The
// counters advance through the tools' own contact callbacks, as the physics step calls them.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/modules.h"
#include "game/garage/assembly_manager.h"
#include "game/garage/tool_collider.h"
#include "game/garage/tool_drag.h"
#include "game/garage/tool_drag1.h"
#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/call.h"
#include "platform/ui/slider.h"

namespace game {
namespace {

constexpr int kTruck = 7;
constexpr int kBubbles = 77;            // per truck in the scene
constexpr int kMaxRubsPerBubble = 1000; // far above the ~240 steps a bubble needs to go faint

enum class Stage { Soap, Sponge, Water };

struct Row {
    const char* name;
    Stage stage;
    int contacts; // bubbles soaped, rubbed faint or washed away in that stage
    bool ends;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class WashingTest : public ::testing::TestWithParam<Row> {
protected:
    std::filesystem::path prefsFile =
        std::filesystem::temp_directory_path() / ("washing_test_" + std::to_string(::getpid()) + ".sqlite");
    core::Engine engine;
    AssemblyManager* manager = nullptr;
    core::Object* soapTool = nullptr;
    core::Object* waterTool = nullptr;
    core::Object* sponge = nullptr;
    std::vector<core::Object*> bubbles;

    void SetUp() override
    {
        std::filesystem::remove(prefsFile);
        prefs::open(prefsFile);
        prefs::store().setInt("TruckNumber", kTruck);
        core::time().timeScale = 1;
        app::registerAllTypes();
        app::installModules(engine, true);
        ASSERT_TRUE(engine.loadSceneNow("TruckAssembling"));
        frames(30);

        core::Object* garage = engine.world().find("GarageManager");
        ASSERT_NE(garage, nullptr);
        manager = garage->getComponent<AssemblyManager>();
        ASSERT_NE(manager, nullptr);
        // The next control after assembly: the wash scene fades in and the soap tool comes to rest.
        ASSERT_EQ(reflect::sendMessage(*garage, "ClickNext1"), 1);
        frames(150);

        soapTool = manager->SoapTool.get();
        waterTool = manager->WaterTool.get();
        sponge = manager->Sponge.get();
        ASSERT_TRUE(soapTool && waterTool && sponge);
        core::Object* holder = engine.world().find("Base/Trucks/Truck" + std::to_string(kTruck) + "/Bubbles");
        ASSERT_NE(holder, nullptr);
        bubbles = holder->children();
        ASSERT_EQ(static_cast<int>(bubbles.size()), kBubbles);
        ASSERT_TRUE(sponge->activeInHierarchy());
        // Nothing touched a bubble while the tools moved in.
        ASSERT_EQ(manager->soapCount(), 0);
    }

    void TearDown() override
    {
        engine.world().clear();
        std::filesystem::remove(prefsFile);
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0f / 60);
    }

    static core::Contact contactWith(core::Object* bubble)
    {
        core::Contact contact;
        contact.other = bubble;
        return contact;
    }

    ToolCollider& area(core::Object* tool, const char* name)
    {
        core::Object* o = tool->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<ToolCollider>();
    }

    static bool colliderOn(core::Object* bubble)
    {
        return bubble->getComponent<physics::CircleCollider2D>()->enabled();
    }

    // The soap area entering the first n bubbles.
    void soap(int n)
    {
        ToolCollider& soapArea = area(soapTool, "SoapCollider");
        for (int i = 0; i < n; ++i)
            soapArea.onTriggerEnter(contactWith(bubbles[static_cast<std::size_t>(i)]));
        ASSERT_EQ(manager->soapCount(), n);
    }

    // The sponge staying on each of the first n bubbles until it counts as faint. Its collider then goes
    // off and the physics step stops reporting it; this loop stops at the count instead, because the
    // stage's end switches every collider back on.
    void rub(int n)
    {
        auto* drag = sponge->getComponent<ToolDrag1>();
        for (int i = 0; i < n; ++i) {
            core::Object* bubble = bubbles[static_cast<std::size_t>(i)];
            drag->onTriggerEnter(contactWith(bubble));
            for (int step = 0; step < kMaxRubsPerBubble && manager->dustCount() == i; ++step)
                drag->onTriggerStay(contactWith(bubble));
            ASSERT_EQ(manager->dustCount(), i + 1) << "bubble " << i << " never went faint";
        }
    }

    // The water area entering the first n bubbles (each is destroyed at the end of the frame).
    void wash(int n)
    {
        ToolCollider& waterArea = area(waterTool, "WaterCollider");
        for (int i = 0; i < n; ++i)
            waterArea.onTriggerEnter(contactWith(bubbles[static_cast<std::size_t>(i)]));
        ASSERT_EQ(manager->waterCount(), n);
    }

    float progress() const { return manager->StatusSlider->value(); }
};

TEST_P(WashingTest, StageEndsExactlyAtItsThreshold)
{
    const Row row = GetParam();
    const float stepsShown = static_cast<float>(row.contacts) / AssemblyManager::kWaterLength;

    if (row.stage == Stage::Soap) {
        soap(row.contacts);
        auto* drag = soapTool->getComponent<ToolDrag>();
        EXPECT_EQ(drag->isDone, row.ends);
        EXPECT_EQ(drag->enabled(), !row.ends);
        EXPECT_EQ(soapTool->getComponent<physics::BoxCollider2D>()->enabled(), !row.ends);
        // The sponge takes over: it starts wobbling and can touch bubbles.
        EXPECT_EQ(sponge->getComponent<anim::Animation>()->enabled(), row.ends);
        EXPECT_EQ(sponge->getComponent<physics::BoxCollider2D>()->enabled(), row.ends);
        EXPECT_NEAR(progress(), row.ends ? 0 : stepsShown, 1e-4f);
        if (row.ends) { // every bubble shows, the two never soaped too
            for (core::Object* b : bubbles)
                EXPECT_TRUE(colliderOn(b));
        }
        return;
    }

    soap(kBubbles - 2);
    if (row.stage == Stage::Sponge) {
        rub(row.contacts);
        EXPECT_EQ(sponge->getComponent<ToolDrag1>()->enabled(), !row.ends);
        EXPECT_EQ(sponge->getComponent<physics::BoxCollider2D>()->enabled(), !row.ends);
        EXPECT_EQ(sponge->getComponent<anim::Animation>()->enabled(), !row.ends);
        EXPECT_NEAR(progress(), row.ends ? 0 : stepsShown, 1e-4f);
        // The sponge is put away a little later, only when its stage is over.
        frames(60);
        EXPECT_EQ(sponge->activeInHierarchy(), !row.ends);
        return;
    }

    rub(kBubbles - 2);
    frames(90); // the sponge leaves, the water tool comes to rest
    ASSERT_FALSE(sponge->activeInHierarchy());
    ASSERT_EQ(manager->waterCount(), 0);
    wash(row.contacts);
    auto* drag = waterTool->getComponent<ToolDrag>();
    EXPECT_EQ(drag->isDone, row.ends);
    EXPECT_EQ(drag->enabled(), !row.ends);
    EXPECT_EQ(waterTool->getComponent<physics::BoxCollider2D>()->enabled(), !row.ends);
    EXPECT_NEAR(progress(), row.ends ? 0 : stepsShown, 1e-4f);
    ASSERT_NE(manager->NextBtn2.get(), nullptr);
    EXPECT_EQ(manager->NextBtn2->activeInHierarchy(), row.ends);
    frames(1);
    // At the end every bubble left in the holder goes too; before it only the washed ones.
    const core::Object* holder = engine.world().find("Base/Trucks/Truck" + std::to_string(kTruck) + "/Bubbles");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->childCount(), row.ends ? 0 : kBubbles - row.contacts);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, WashingTest,
    ::testing::Values(Row{"Soap74Open", Stage::Soap, 74, false}, Row{"Soap75Ends", Stage::Soap, 75, true},
                      Row{"Sponge74Open", Stage::Sponge, 74, false}, Row{"Sponge75Ends", Stage::Sponge, 75, true},
                      Row{"Water74Open", Stage::Water, 74, false}, Row{"Water75Ends", Stage::Water, 75, true}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
} // namespace game
