/*
 * Loads a whole widget scene from JSON text and checks it both by reading the components and by
 * tapping them. The fixture clears away the default canvas, and the tests then load the text into
 * the same world. The probe on the Controller object records the actions the widgets fire, so the
 * first test can check their order and values. The second breaks one field name and expects the
 * load to report it.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/test_support.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace ui::testing {
namespace {

// A scene file builds every widget through its description alone.
const char* kScene = R"({
  "objects": [
    { "name": "Controller", "components": [ { "type": "UiProbe" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas", "sortingOrder": 2 } ],
      "children": [
        { "name": "7", "components": [
            { "type": "Rect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
              "anchoredPosition": [20, -20], "sizeDelta": [200, 100] },
            { "type": "Image", "color": "#ff8800", "fillMethod": 3, "fillAmount": 0.5, "fillOrigin": 2 },
            { "type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1],
              "onClick": [ { "target": "Controller", "op": "Hit" } ] } ],
          "children": [
            { "name": "Label", "components": [
                { "type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                { "type": "Text", "text": "Seven", "fontSize": 30, "alignment": 4, "bold": true } ] } ] },
        { "name": "Volume", "components": [
            { "type": "Rect", "anchoredPosition": [0, -200], "sizeDelta": [400, 40] },
            { "type": "Image" },
            { "type": "Slider", "minValue": 0, "maxValue": 10, "value": 4, "wholeNumbers": true,
              "onValueChanged": [ { "target": "Controller", "op": "Value" } ] } ] },
        { "name": "Sound", "components": [
            { "type": "Rect", "anchoredPosition": [300, 0], "sizeDelta": [80, 80] },
            { "type": "Image" },
            { "type": "Toggle", "isOn": false,
              "onValueChanged": [ { "target": "Controller", "op": "Flag" } ] },
            { "type": "EventTrigger",
              "pointerDown": [ { "target": "Controller", "op": "Grab", "arg": { "object": "Canvas/Sound" } } ] } ] },
        { "name": "List", "components": [
            { "type": "Rect", "sizeDelta": [300, 300], "anchoredPosition": [-300, 0] },
            { "type": "Image" }, { "type": "Mask", "showMaskGraphic": false },
            { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": true },
            { "type": "ScrollRect", "content": "Canvas/List/Content", "horizontal": false, "movementType": 2 } ],
          "children": [ { "name": "Content", "components": [ { "type": "Rect", "sizeDelta": [300, 900] } ] } ] },
        { "name": "EventSystem", "components": [ { "type": "EventSystem", "dragThreshold": 12 } ] }
      ] }
  ]
})";

// The base SetUp must run first, since it provides the canvas that is destroyed here. Clearing the
// pointer keeps later code from using the destroyed object.
struct SceneFileTest : UiTest {
    void SetUp() override
    {
        UiTest::SetUp();
        core::destroy(*canvas); // the file brings its own
        canvas = nullptr;
        engine.frame(1.0f / 60);
    }
};

TEST_F(SceneFileTest, WidgetsComeFromTheirDescriptions)
{
    scene::loadText(engine.world(), kScene, "Gallery.json");
    step();
    core::Object* seven = engine.world().find("Canvas/7");
    ASSERT_TRUE(seven);
    auto* image = seven->getComponent<Image>();
    // The scene gives enums as numbers: 3 in fillMethod must arrive as Radial360, just as 2 in
    // movementType must arrive as Clamped below.
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    EXPECT_EQ(engine.world().find("Canvas/7/Label")->getComponent<Text>()->text(), "Seven");
    EXPECT_EQ(engine.world().find("Canvas/Volume")->getComponent<Slider>()->value(), 4);
    EXPECT_FALSE(engine.world().find("Canvas/Sound")->getComponent<Toggle>()->isOn());
    EXPECT_FLOAT_EQ(EventSystem::dragThresholdPixels(), 12);

    // The button sits 20 units in from the top-left corner: its centre is at pixel (120, 70).
    tap({120, 70});
    auto* probe = engine.world().find("Controller")->getComponent<Probe>();
    // The label is stretched over the whole button, yet a tap at the centre must still reach the
    // button beneath it.
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Hit"});
    // The button must already be the selected object while its action runs, not just afterwards.
    EXPECT_EQ(probe->selectedDuringHit[0], seven);

    // This is the centre of Sound. The press fires the EventTrigger first, then the toggle goes
    // from off to on, hence the order of the two new calls.
    tap(px({300, 0}));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit", "Grab Sound", "on"}));
    tap(px({100, -200}));
    // Volume spans x -200..200, so 100 lies at 300 / 400 = 0.75 of it. On a 0..10 range that is
    // 7.5, which whole numbers round to 8. The single entry also shows that loading the initial 4
    // fired no action.
    EXPECT_EQ(probe->values, std::vector<float>{8});
    EXPECT_EQ(engine.world().find("Canvas/List")->getComponent<ScrollRect>()->movementType, MovementType::Clamped);
}

TEST_F(SceneFileTest, MisspelledFieldFailsTheLoadNamingTheChoices)
{
    std::string broken = kScene;
    // Nine is the length of the key with its quotes, so the JSON stays well formed and just the
    // name is wrong.
    broken.replace(broken.find("\"onClick\""), 9, "\"onClik\"");
    try {
        scene::loadText(engine.world(), broken, "Gallery.json");
        FAIL() << "the load should have failed";
    } catch (const scene::LoadError& e) {
        // The problems are joined because the test does not depend on which entry names the field
        // and which the object's path.
        std::string all;
        for (const auto& p : e.problems())
            all += p + "\n";
        EXPECT_NE(all.find("onClik"), std::string::npos) << all;
        EXPECT_NE(all.find("Canvas/7"), std::string::npos) << all;
    }
}

} // namespace
} // namespace ui::testing
