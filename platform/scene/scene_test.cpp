/*
 * Loads small JSON scenes and checks the objects, load problems and log lines that come out. Each
 * test gets a fresh Engine and an asset folder, with Holder registered as the component type its
 * scenes use. Checks on parsing and field values pass text straight to scene::loadText, mostly
 * through problemsOf, which turns a LoadError into a list. Checks on scene changes write files,
 * ask for a scene and step engine.frame, because the change is only carried out at the end of a
 * frame. Tests that capture the log swap in a sink that refers to a local list, and put the old
 * sink back before that list goes away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/reflect/call.h"
#include "platform/reflect/registry.h"
#include "platform/scene/find.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

using namespace core;

namespace {
// A component with fields of many kinds for the loader to fill: numbers, text, vector, colour,
// object and component references, a list of references, and actions. The members after onDone
// record what happened to the component.
struct Holder : Component {
    int count = 0;
    float speed = 0;
    std::string label;
    Vec3 offset;
    Color tint;
    Ref<Object> target;
    Ref<Holder> peer;
    std::vector<Ref<Object>> list;
    reflect::Actions onDone;
    // 0 means awake has not run, 1 that it ran with no target, 2 that it ran with target already
    // set. Tests read it to check both waking and the order of steps before it.
    int woke = 0;
    int hits = 0;
    std::string lastArg;

    // The strings here are the names scene files use. woke, hits and lastArg are left out, so a
    // file cannot set them and they change only through awake and the operations.
    static void describe(reflect::Type<Holder>& t)
    {
        t.field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .field("label", &Holder::label)
            .field("offset", &Holder::offset)
            .field("tint", &Holder::tint)
            .field("target", &Holder::target)
            .field("peer", &Holder::peer)
            .field("list", &Holder::list)
            .field("onDone", &Holder::onDone)
            .op("Hit", &Holder::Hit)
            .op("Say", &Holder::Say)
            .op("Place", &Holder::Place);
    }
    void awake() override
    {
        // References are set before anything wakes.
        woke = 1 + (target ? 1 : 0);
    }
    void Hit() { ++hits; }
    void Say(const std::string& s) { lastArg = s; }
    void Place(Object* o, float x, const std::string& s)
    {
        // std::to_string writes a float with six decimals, so an argument of 2 shows up as
        // "2.000000". A null object is written as "null" rather than followed.
        lastArg = (o ? o->name() : "null") + " " + std::to_string(x) + " " + s;
    }
};

struct SceneTest : ::testing::Test {
    // The free functions the tests call, such as world(), find() and loadScene(), act on this
    // engine. It is a fixture member, so each test starts with an empty world.
    Engine engine;
    // ctest runs these tests side by side: each process writes its own folder of scenes.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ty_scene_test_" + std::to_string(::getpid()));
    void SetUp() override
    {
        // A run that ended before TearDown can leave a folder behind, and process ids are reused.
        // Old scenes in it would count as existing files here.
        std::filesystem::remove_all(dir);
        // Has to come before any load that names Holder, or the loader reports it as an unknown
        // component type.
        reflect::registerType<Holder>("Holder");
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        // Set before install, which takes its build list from the settings under the asset root.
        scene::setAssetRoot(dir.string());
        scene::install(engine);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it. Writing the same path again replaces the old text, which several tests
    // use to change a scene between loads. The folder must exist already; SetUp makes scenes and
    // templates.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

// An empty list means the load succeeded, and then its objects stay in the world. Only LoadError
// is caught, so another kind of exception fails the test. Messages from here call the file t.json.
std::vector<std::string> problemsOf(const std::string& text)
{
    try {
        scene::loadText(world(), text, "t.json");
    } catch (const scene::LoadError& e) {
        return e.problems();
    }
    return {};
}
} // namespace

TEST_F(SceneTest, FieldsReferencesAndActionsAreSetBeforeWake)
{
    // A comes first but refers to B and B/C, which stand later in the text, so references can only
    // be resolved once all the objects exist. C is inactive and still has to be found by its path.
    scene::loadText(world(), R"({"objects": [
      {"name": "A", "tag": "Player", "position": [1, 2], "rotation": 90, "scale": 2,
       "components": [{"type": "Holder", "count": 3, "speed": 1.5, "label": "hi", "offset": [1, 2, 3],
                       "tint": "#ff000080", "target": "B/C", "peer": "B", "list": ["B", "B/C"],
                       "onDone": [{"target": "B", "op": "Say", "arg": "done"}, {"target": "B", "op": "SetActive", "arg": false}]}]},
      {"name": "B", "components": [{"type": "Holder"}], "children": [{"name": "C", "active": false}]}
    ]})",
                    "t.json");
    Object* a = find("A");
    ASSERT_NE(a, nullptr);
    auto* h = a->getComponent<Holder>();
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_NEAR(a->transform().position().y, 2, 1e-6);
    EXPECT_NEAR(a->transform().eulerAngles().z, 90, 1e-3);
    // The single number 2 in the file stands for the same scale on all three axes.
    EXPECT_EQ(a->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->offset, Vec3(1, 2, 3));
    // The last two hex digits of #ff000080 are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(h->target->name(), "C");
    EXPECT_EQ(h->peer->object().name(), "B");
    ASSERT_EQ(h->list.size(), 2u);
    // 2 rather than 1: target was already set when awake ran.
    EXPECT_EQ(h->woke, 2);
    Holder* b = find("B")->getComponent<Holder>();
    // Runs both actions. Say is one of Holder's operations, while SetActive is not in its list and
    // acts on the object B itself.
    h->onDone.invoke();
    EXPECT_EQ(b->lastArg, "done");
    EXPECT_FALSE(b->object().activeSelf());
}

TEST_F(SceneTest, UnknownComponentFieldAndOperationAreAllReported)
{
    auto problems = problemsOf(R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "Play", "components": [{"type": "Buton"}]},
        {"name": "Menu", "components": [{"type": "Holder", "cuont": 1,
                                          "onDone": [{"target": "Canvas/Menu", "op": "Hti"}]}]}]}
    ]})");
    // One text with three separate mistakes gives three problems, so the loader goes on after the
    // first and a scene can be mended in one pass.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("t.json: object 'Canvas/Play', component 'Buton': unknown component type"),
              std::string::npos);
    EXPECT_NE(
        problems[1].find("object 'Canvas/Menu', component 'Holder', field 'cuont': unknown field (Holder has: count,"),
        std::string::npos);
    EXPECT_NE(problems[2].find("field 'onDone': action 0: no component of 'Canvas/Menu' has operation 'Hti'"),
              std::string::npos);
    // Canvas itself has no mistake in it, yet it must not stay when something below it fails.
    EXPECT_EQ(find("Canvas"), nullptr);
}

TEST_F(SceneTest, WrongValuesNameTheirPlace)
{
    // Each case has one wrong value and must give exactly one problem, so a mistake may not set
    // off others. 5000000000 and -2147483649 are whole numbers outside a 32-bit int, which ends at
    // 2147483647 and -2147483648. 1e39 fits a double but not a float, whose largest value is about
    // 3.4e38; it must be refused rather than become infinity.
    struct Case {
        const char* fields;
        const char* expected;
    } cases[] = {
        {R"("count": "three")", "field 'count': expected an integer"},
        {R"("count": 5000000000)", "field 'count': expected an integer, found 5000000000"},
        {R"("count": -2147483649)", "field 'count': expected an integer"},
        {R"("speed": 1e39)", "field 'speed': expected a number, found 1e+39"},
        {R"("offset": [1])", "field 'offset': expected [x, y, z]"},
        {R"("tint": "red")", "field 'tint': expected a colour"},
        {R"("target": "Nowhere")", "field 'target': no object at path 'Nowhere'"},
        {R"("onDone": [{"op": "Hit"}])", "field 'onDone': action 0: expected {\"target\""},
    };
    for (const Case& c : cases) {
        auto problems = problemsOf(std::string(R"({"objects": [{"name": "X", "components": [{"type": "Holder", )") +
                                   c.fields + "}]}]}");
        ASSERT_EQ(problems.size(), 1u) << c.fields;
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

TEST_F(SceneTest, BadJsonNamesLineAndColumn)
{
    // The comma after "A" promises another key, so the parser stops at the brace that follows it,
    // on the second line.
    auto problems = problemsOf("{\"objects\": [\n  {\"name\": \"A\",}\n]}");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("t.json:2:", 0), 0u) << problems[0];
}

TEST_F(SceneTest, AMissingTemplateNamedByAFieldIsReportedAndNothingStays)
{
    // Without strict the missing template would only be logged and target left empty, and there
    // would be no problem to look at.
    scene::setStrictAssets(true); // as the checks over the shipped scenes load them
    auto problems = problemsOf(R"({"objects": [{"name": "A"},
        {"name": "B", "components": [{"type": "Holder", "target": {"template": "NoSuchTemplate"}}]}]})");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("object 'B', component 'Holder', field 'target': "), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("no template 'NoSuchTemplate' (expected "), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("/templates/NoSuchTemplate.json)"), std::string::npos) << problems[0];
    // The setting is made through the scene module and not through this engine, so it is put back
    // for the loads that follow.
    scene::setStrictAssets(false);
    // A is faultless and comes before B, but a load adds either all of its objects or none.
    EXPECT_EQ(world().objectCount(), 0u);
    // The failed load closed its batch: the next one wakes its objects.
    scene::loadText(world(), R"({"objects": [{"name": "C", "components": [{"type": "Holder"}]}]})", "u.json");
    // 1 because awake ran with no target. A batch left open by the failed load would keep it at 0.
    EXPECT_EQ(world().find("C")->getComponent<Holder>()->woke, 1);
}

// The largest double is about 1.8e308, so the JSON parser itself refuses these numbers and the
// message is about bad JSON. Compare 1e39 for a float field, which parses and is refused later,
// with the field named.
TEST_F(SceneTest, ANumberTooLargeForADoubleIsALoadError)
{
    for (const char* number : {"1e999", "-0.57E928474426"}) {
        auto problems =
            problemsOf(std::string("{\"objects\": [{\"name\": \"A\", \"position\": [") + number + ", 0]}]}");
        ASSERT_EQ(problems.size(), 1u) << number;
        EXPECT_NE(problems[0].find("t.json: bad JSON"), std::string::npos) << problems[0];
    }
}

TEST_F(SceneTest, InstantiateCopiesFieldsAndRemapsInnerReferences)
{
    // Paths inside a template start at the template's own root, so Coin/Shine is the child
    // declared below. The copy's reference has to move from that child to its own.
    write("templates/Coin.json", R"({"object": {"name": "Coin", "tag": "coin",
        "components": [{"type": "Holder", "count": 7, "target": "Coin/Shine"}],
        "children": [{"name": "Shine"}]}})");
    Object& proto = scene::templateRoot("Coin");
    Object& parent = world().createObject("Track");
    parent.transform().setPosition({10, 0, 0});
    Object& copy = scene::instantiate(proto, {12, 3, 0}, Quat::identity(), &parent);
    auto* h = copy.getComponent<Holder>();
    EXPECT_EQ(h->count, 7);
    // 2 also shows the order: target was already filled in when the copy's awake ran.
    EXPECT_EQ(h->woke, 2);                          // woke in the running world
    EXPECT_EQ(h->target.get(), copy.find("Shine")); // points at its own child, not the template's
    // The position passed in is in world space: 12 under a parent at 10, which is neither turned
    // nor scaled, gives a local x of 2.
    EXPECT_NEAR(copy.transform().localPosition().x, 2, 1e-5);
    EXPECT_EQ(proto.getComponent<Holder>()->woke, 0); // templates never wake
    EXPECT_EQ(copy.tag(), "coin");
}

TEST_F(SceneTest, SceneObjectsCanBeBuiltFromTemplatesAndLoadedByName)
{
    write("templates/Box.json", R"({"object": {"name": "Box", "components": [{"type": "Holder", "count": 1}]}})");
    // The name Box 1 in the scene replaces the template's own name, Box. The second object refers
    // to both kinds: target to the copy in the scene, peer to the template itself.
    write("scenes/Level.json", R"({"objects": [{"name": "Box 1", "template": "Box", "position": [4, 0]},
                                              {"name": "Ref", "components": [{"type": "Holder", "target": "Box 1",
                                               "peer": {"template": "Box"}}]}]})");
    loadScene("Level");
    // loadScene only records the request; the load happens at the end of this frame.
    engine.frame(1.0f / 60);
    Object* box = find("Box 1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getComponent<Holder>()->count, 1);
    EXPECT_NEAR(box->transform().position().x, 4, 1e-6);
    Holder* r = find("Ref")->getComponent<Holder>();
    EXPECT_EQ(r->target.get(), box);
    // Compared by address: a template reference points at the one kept root and makes no copy.
    EXPECT_EQ(&r->peer->object(), &scene::templateRoot("Box"));
    EXPECT_EQ(engine.activeSceneName(), "Level");
}

TEST_F(SceneTest, ABrokenSceneIsLoggedAndNothingHalfLoadedStays)
{
    write("scenes/Broken.json", R"({"objects": [{"name": "Half", "components": [{"type": "Nope"}]}]})");
    std::vector<std::string> lines;
    // The sink holds lines by reference, so the old sink must be back before lines is destroyed.
    LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    loadScene("Broken");
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    setLogSink(old);
    EXPECT_EQ(find("Half"), nullptr);
    // The place of the mistake is expected on the second line logged, so the list has to hold two
    // before it is indexed.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[1].find("Broken.json: object 'Half', component 'Nope'"), std::string::npos);
}

TEST_F(SceneTest, ActionsWithSeveralArgumentsAreReadAndCheckedAtLoad)
{
    scene::loadText(world(), R"({"objects": [{"name": "A", "components": [{"type": "Holder",
        "onDone": [{"target": "A", "op": "Place", "args": [{"object": "B"}, 2, "up"]}]}]}, {"name": "B"}]})",
                    "t.json");
    Holder* h = find("A")->getComponent<Holder>();
    h->onDone.invoke();
    // The object argument arrives as B itself, whose name Place writes, and the whole number 2 is
    // accepted for a float.
    EXPECT_EQ(h->lastArg, "B 2.000000 up");

    // None of these actions is ever run, so the checks belong to the load. A bare "B" is a string
    // and does not become an object; that takes {"object": "B"}. Six arguments are one more than
    // the limit of five.
    struct Case {
        const char* action;
        const char* expected;
    } cases[] = {
        {R"({"target": "A", "op": "Place", "args": ["B", 2, "up"]})",
         "action 0: 'Place' on 'A' cannot take (\"B\", 2, \"up\") (Holder.Place takes (an object, a float, a string))"},
        {R"({"target": "A", "op": "Say", "args": ["a", "b"]})", "'Say' on 'A' cannot take (\"a\", \"b\")"},
        {R"({"target": "A", "op": "Say", "arg": 1, "args": [1]})", "give either \"arg\" (one) or \"args\""},
        {R"({"target": "A", "op": "Say", "args": [1, 2, 3, 4, 5, 6]})", "\"args\" must be a list of at most 5"},
    };
    for (const Case& c : cases) {
        auto problems =
            problemsOf(std::string(R"({"objects": [{"name": "A", "components": [{"type": "Holder", "onDone": [)") +
                       c.action + "]}]}]}");
        ASSERT_EQ(problems.size(), 1u) << c.action;
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

TEST_F(SceneTest, ASceneLoaderLoadsByNameByBuildIndexAndAgain)
{
    // SetUp registers only Holder, and the scenes below could not name SceneLoader without this.
    scene::registerTypes();
    write("scenes/Home.json", R"({"objects": [{"name": "Loader", "components": [{"type": "SceneLoader"}]}]})");
    write("scenes/Shop.json", R"({"objects": [{"name": "Loader", "components": [{"type": "SceneLoader"}]}]})");
    engine.setBuildList({"Home", "Shop"});
    ASSERT_TRUE(engine.loadSceneNow("Home"));
    // Looks the object up anew at each call, since a scene change replaces it. One receiver is
    // expected, and the frame then carries out the change that was asked for.
    auto send = [&](const char* op, reflect::Value arg, const char* on = "Loader") {
        ASSERT_NE(find(on), nullptr);
        EXPECT_EQ(reflect::sendMessage(*find(on), op, arg), 1) << op;
        engine.frame(1.0f / 60);
    };
    // The argument's type picks the operation: a string goes to loadByName, the int 0 below to
    // loadByIndex, which finds Home at the start of the list.
    send("LoadScene", std::string("Shop"));
    EXPECT_EQ(engine.activeSceneName(), "Shop");
    send("LoadScene", 0);
    EXPECT_EQ(engine.activeSceneName(), "Home");
    // Home reloads into Home, so the scene name alone proves nothing. The new name marks the old
    // object: after the reload Old is gone and Loader is back.
    find("Loader")->setName("Old");
    send("ReloadScene", {}, "Old");
    EXPECT_EQ(engine.activeSceneName(), "Home");
    EXPECT_NE(find("Loader"), nullptr); // a fresh copy of the scene
    EXPECT_EQ(find("Old"), nullptr);

    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    send("LoadScene", 7);
    setLogSink(old);
    EXPECT_EQ(engine.activeSceneName(), "Home");
    // Just one line: the index is refused before any load is asked for, so no failed load adds its
    // own messages.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("LoadScene(7): the build has scenes 0 to 1"), std::string::npos) << lines[0];
}

TEST_F(SceneTest, AComponentReferenceCanNameTheNthComponentOfItsType)
{
    scene::loadText(world(), R"({"objects": [
      {"name": "A", "components": [{"type": "Holder", "peer": {"object": "B", "index": 1}}]},
      {"name": "B", "components": [{"type": "Holder", "count": 10}, {"type": "Holder", "count": 11}]}]})",
                    "t.json");
    // index counts from 0 among the components of the wanted type, so 1 is the second Holder on B,
    // with count 11.
    EXPECT_EQ(find("A")->getComponent<Holder>()->peer->count, 11);

    // B has two Holders in these cases, so index 2 is the first one past the end. A negative index
    // and an unknown key are refused for their form, and C has nothing the field could point to.
    struct Case {
        const char* peer;
        const char* expected;
    } cases[] = {
        {R"({"object": "B", "index": 2})", "object 'B' has 2 components of type Holder, so index 2 names none"},
        {R"("C")", "object 'C' has no component of type Holder, which this field expects (it has: no components)"},
        {R"({"object": "B", "index": -1})", "expected {\"object\": path, \"index\": n} with n = 0, 1, ..."},
        {R"({"object": "B", "slot": 1})", "expected {\"object\": path, \"index\": n}"},
    };
    for (const Case& c : cases) {
        auto problems =
            problemsOf(std::string(R"({"objects": [{"name": "A", "components": [{"type": "Holder", "peer": )") +
                       c.peer + R"(}]}, {"name": "B", "components": [{"type": "Holder"}, {"type": "Holder"}]},
                                   {"name": "C"}]})");
        ASSERT_EQ(problems.size(), 1u) << c.peer;
        EXPECT_NE(problems[0].find("field 'peer': "), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
    // index picks a component, so it has no meaning for target, which refers to an object and
    // takes a plain path.
    auto problems = problemsOf(R"({"objects": [{"name": "A", "components": [{"type": "Holder",
        "target": {"object": "A", "index": 0}}]}]})");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("an object reference is a path"), std::string::npos) << problems[0];
}

TEST_F(SceneTest, MistypedNamesGetTheNearestKnownOne)
{
    // One slip for each kind of name: component type, field, operation and object key. Each is a
    // letter dropped or two letters swapped.
    struct Case {
        const char* object;
        const char* expected;
    } cases[] = {
        {R"({"name": "X", "components": [{"type": "Holdr"}]})", "unknown component type; did you mean 'Holder'?"},
        {R"({"name": "X", "components": [{"type": "Holder", "cuont": 1}]})", "; did you mean 'count'?"},
        {R"({"name": "X", "components": [{"type": "Holder", "onDone": [{"target": "X", "op": "Hti"}]}]})",
         "has operation 'Hti'; did you mean 'Hit'?"},
        {R"({"name": "X", "postion": [1, 2]})", "unknown key 'postion'; did you mean 'position'?"},
    };
    for (const Case& c : cases) {
        auto problems = problemsOf(std::string(R"({"objects": [)") + c.object + "]}");
        ASSERT_EQ(problems.size(), 1u) << c.object;
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
    // Nothing close: no guess.
    auto problems = problemsOf(R"({"objects": [{"name": "X", "components": [{"type": "Zebracorn"}]}]})");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].find("did you mean"), std::string::npos) << problems[0];
}

TEST_F(SceneTest, FindFirstGoesInSceneOrderAndSkipsWhatIsOff)
{
    // The counts tell the four Holders apart. 1 is on an inactive object and 2 is disabled, which
    // leaves 3 as the first that is in use.
    scene::loadText(world(), R"({"objects": [
      {"name": "Off", "active": false, "components": [{"type": "Holder", "count": 1}]},
      {"name": "Root", "children": [
        {"name": "Child", "components": [{"type": "Holder", "count": 3}]}],
       "components": [{"type": "Holder", "count": 2, "enabled": false}]},
      {"name": "Last", "components": [{"type": "Holder", "count": 4}]}]})",
                    "t.json");
    ASSERT_NE(scene::findFirst<Holder>(), nullptr);
    EXPECT_EQ(scene::findFirst<Holder>()->count, 3);
    // With true the search takes in what is switched off, so the Holder on the inactive first
    // object wins.
    EXPECT_EQ(scene::findFirst<Holder>(true)->count, 1);
    EXPECT_EQ(static_cast<Holder*>(scene::findFirst("Holder"))->count, 3);
    EXPECT_EQ(scene::findFirst("SceneLoader"), nullptr);
    // Switching off the object passes over its component as well, and the next search moves on to
    // 4.
    find("Child")->setActive(false);
    EXPECT_EQ(scene::findFirst<Holder>()->count, 4);
}

TEST_F(SceneTest, NestingTooDeepIsAClearLoadError)
{
    std::string objects = R"({"objects": [)";
    // Each round opens an object and an array, so this text nests about 40000 levels deep. It must
    // be turned down before anything walks the tree recursively, or the stack would run out.
    for (int i = 0; i < 20000; ++i)
        objects += R"({"name": "A", "children": [)";
    for (int i = 0; i < 20000; ++i)
        objects += "]}";
    objects += "]}";
    // The same limit reached with arrays alone. The depth is the one problem reported, although
    // the content would not be a list of objects either.
    std::string arrays = R"({"objects": )" + std::string(50000, '[') + std::string(50000, ']') + "}";
    for (const std::string* text : {&objects, &arrays}) {
        auto problems = problemsOf(*text);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("t.json: bad JSON: objects and arrays nested deeper than"), std::string::npos)
            << problems[0];
    }
    EXPECT_EQ(world().objectCount(), 0u);
    // Deep but sane still loads.
    std::string fine = R"({"objects": [)";
    // 40 rounds of two levels plus the outer object and array make 82 levels, which has to stay
    // within the limit.
    for (int i = 0; i < 40; ++i)
        fine += R"({"name": "A", "children": [)";
    for (int i = 0; i < 40; ++i)
        fine += "]}";
    fine += "]}";
    EXPECT_TRUE(problemsOf(fine).empty());
}

TEST_F(SceneTest, AMissingOrDamagedTemplateStandsAsNothingWithItsPlaceLoggedAndTheSceneGoesOn)
{
    // Cut off in the middle of a key: the file exists but does not parse, while Gone has no file
    // at all. Both must end the same way for the scene.
    write("templates/Torn.json", R"({"object": {"name": "Torn", "compo)");
    struct Case {
        const char* name;
        const char* logged; // besides the place
    };
    for (const Case& c :
         {Case{"Gone", "no template 'Gone' (expected "}, Case{"Torn", "template 'Torn' cannot be used"}}) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        // Names the template in three places: as the base of an object, as an object reference and
        // as a component reference. Each place needs its own log line, or its own problem when
        // strict.
        const std::string text = R"({"objects": [{"name": "Crate", "template": ")" + name +
                                 R"(", "position": [2, 1]},
            {"name": "B", "components": [{"type": "Holder", "count": 3, "target": {"template": ")" +
                                 name + R"("}, "peer": {"template": ")" + name + R"("}}]}]})";
        std::vector<std::string> lines;
        LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
        auto problems = problemsOf(text);
        setLogSink(old);
        // The message is only evaluated when the check fails, so front() is never called on an
        // empty list.
        ASSERT_TRUE(problems.empty()) << problems.front();
        ASSERT_NE(find("B"), nullptr);
        const Holder* h = find("B")->getComponent<Holder>();
        // A good field beside the two bad references keeps its value.
        EXPECT_EQ(h->count, 3);
        EXPECT_FALSE(h->target);
        EXPECT_FALSE(h->peer) << "a component reference to a template that cannot be used stays empty";
        ASSERT_NE(find("Crate"), nullptr) << "an empty object of the same name stands in";
        EXPECT_NEAR(find("Crate")->transform().position().x, 2, 1e-6);
        std::string all;
        for (const auto& l : lines)
            all += l + "\n";
        for (const char* place :
             {"t.json: object 'Crate', field 'template': ", "t.json: object 'B', component 'Holder', field 'target': ",
              "t.json: object 'B', component 'Holder', field 'peer': "})
            EXPECT_NE(all.find(std::string(place) + c.logged), std::string::npos) << place << "\n" << all;
        if (name == "Torn") {
            // Besides the place that names the template, the log has to point at the damaged file
            // and its line.
            EXPECT_NE(all.find("Torn.json:1:"), std::string::npos) << all;
        }
        // The load above succeeded and left its objects in place. They have to go, or the count of
        // 0 after the strict load could not hold.
        world().clear();

        scene::setStrictAssets(true); // the checks over the shipped scenes: an error, and nothing stays
        problems = problemsOf(text);
        scene::setStrictAssets(false);
        // One for each place that names the template. The earlier load of the same template failed
        // too, and that must not hide the errors this time.
        EXPECT_EQ(problems.size(), 3u);
        EXPECT_EQ(world().objectCount(), 0u);
    }
}

TEST_F(SceneTest, ASceneWithNoFileReturnsToAFreshCopyOfTheScreenThatAskedForIt)
{
    // The menu exists and would load, so ending up in Selection shows that the screen that asked
    // comes before it.
    write("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
    write("scenes/Selection.json", R"({"objects": [{"name": "Picker"}]})");
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    loadScene("Selection");
    engine.frame(1.0f / 60);
    // A marker in the running screen: it would survive if the engine simply stayed there, and
    // disappears when Selection is loaded again.
    engine.world().createObject("Leaving"); // the screen has begun to leave: buttons held, a curtain down
    loadScene("Gone");
    // Two frames leave room for the failed change and for the return that follows it.
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.activeSceneName(), "Selection");
    EXPECT_NE(find("Picker"), nullptr);
    EXPECT_EQ(find("Leaving"), nullptr);

    loadScene("Gone"); // again from the fresh copy: the same, and no loop
    // More frames than one return takes, so a loop would show up as extra "returning to" lines in
    // the count below.
    for (int i = 0; i < 4; ++i)
        engine.frame(1.0f / 60);
    setLogSink(old);
    EXPECT_EQ(engine.activeSceneName(), "Selection");
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    EXPECT_NE(all.find("Scene 'Gone' couldn't be loaded: it is not in the build"), std::string::npos) << all;
    EXPECT_NE(all.find("scene 'Gone': returning to 'Selection'"), std::string::npos) << all;
    std::size_t returns = 0;
    for (const auto& l : lines)
        returns += l.find("returning to") != std::string::npos;
    // One return for each of the two requests for Gone.
    EXPECT_EQ(returns, 2u) << all;
}

TEST_F(SceneTest, ASceneThatCannotLoadReturnsToThePreviousScreenOrTheMenu)
{
    write("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
    write("scenes/Selection.json", R"({"objects": [{"name": "Picker"}]})");
    write("scenes/Garage.json", R"({"objects": [{"name": "Half", "components": [{"type": "Nope"}]}]})");
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    loadScene("Selection");
    engine.frame(1.0f / 60);
    // Garage has a file, unlike a scene missing from the build, but its component type is unknown.
    // The way back is the same.
    loadScene("Garage");
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.activeSceneName(), "Selection");
    EXPECT_NE(find("Picker"), nullptr);

    // Replaced on disk while its earlier version is on screen, so the return to it fails as well
    // and the menu is the next choice.
    write("scenes/Selection.json", R"({"objects": [{"name": "Picker", "components": [{"type": "Nope"}]}]})");
    loadScene("Garage"); // back to a screen that is broken now too: the menu
    for (int i = 0; i < 4; ++i)
        engine.frame(1.0f / 60);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu");
    EXPECT_NE(find("Menu"), nullptr);

    // Now the menu is the screen that asks, and it is broken on disk too: Garage fails, the menu
    // fails, and nothing is left to try.
    write("scenes/MainMenu.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Nope"}]}]})");
    loadScene("Garage"); // nothing works: it stops, no loop
    for (int i = 0; i < 6; ++i)
        engine.frame(1.0f / 60);
    setLogSink(old);
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    EXPECT_NE(all.find("scene 'Garage': returning to 'Selection'"), std::string::npos) << all;
    EXPECT_NE(all.find("no screen to return to; the game stops"), std::string::npos) << all;
    EXPECT_EQ(find("Half"), nullptr);
    EXPECT_TRUE(engine.quitRequested()) << "no black screen with no way out";
    EXPECT_EQ(engine.exitCode(), 1);
}

TEST_F(SceneTest, AScreenThatKeepsAskingForABrokenSceneIsLeftForTheMenuAndABrokenMenuStopsTheGame)
{
    // A splash hands over to the menu by itself: with the menu damaged it would go back and forth forever.
    write("scenes/Splash.json", R"({"objects": [{"name": "Logo"}]})");
    // Ends where the value of count should stand, so the menu cannot be parsed and each attempt to
    // enter it fails.
    write("scenes/MainMenu.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Holder", "count": )");
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    ASSERT_TRUE(engine.loadSceneNow("Splash"));
    int splashes = 1;
    // The limit of 40 frames only ends the test if the engine never gives up; the check on
    // quitRequested below then fails.
    for (int i = 0; i < 40 && !engine.quitRequested(); ++i) {
        // Asks every fourth frame, which leaves time for the failure and the return before the
        // next request.
        if (find("Logo") && i % 4 == 0) {
            loadScene("MainMenu");
            ++splashes;
        }
        engine.frame(1.0f / 60);
    }
    setLogSink(old);
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    EXPECT_TRUE(engine.quitRequested()) << all;
    EXPECT_EQ(engine.exitCode(), 1);
    // Starts at 1 for the first splash and grows with each request. The requests at frames 0 and 4
    // lead back to Splash, and the one at frame 8 stops the game: 1 + 3 = 4.
    EXPECT_EQ(splashes, 4) << "the splash twice more, then no screen is left\n" << all;
    EXPECT_NE(all.find("scene 'MainMenu': returning to 'Splash'"), std::string::npos) << all;
    EXPECT_NE(all.find("scene 'MainMenu': no screen to return to; the game stops"), std::string::npos) << all;

    // Another screen asked for again and again from a working one: back twice, then the menu.
    write("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
    write("scenes/Selection.json", R"({"objects": [{"name": "Picker"}]})");
    write("scenes/Garage.json", R"({"objects": [{"name": "Half", "components": [{"type": "Nope"}]}]})");
    // The engine has been asked to quit by now, but frame() still runs and scenes still load, so
    // it serves for this second part too.
    engine.loadSceneNow("Selection");
    for (int round = 0; round < 3; ++round) {
        loadScene("Garage");
        engine.frame(1.0f / 60);
        engine.frame(1.0f / 60);
        // Rounds 0 and 1 go back to Selection, and round 2 gives up on it and goes to the menu,
        // which has been mended above.
        EXPECT_EQ(engine.activeSceneName(), round < 2 ? "Selection" : "MainMenu") << round;
    }
}

TEST_F(SceneTest, APrefetchedSceneIsBuiltFromTheFileAsItWasWhenNamedAndOnlyOnce)
{
    write("scenes/Next.json", R"({"objects": [{"name": "Parsed ahead"}]})");
    prefetchScene("Next");
    // Without this wait the thread might read the file after it is rewritten below, and the test
    // would depend on timing.
    scene::finishPrefetch();
    write("scenes/Next.json", R"({"objects": [{"name": "Read at the load"}]})");
    loadScene("Next");
    engine.frame(1.0f / 60);
    // The file already holds the other text, so this name can only come from the prefetched parse.
    EXPECT_NE(find("Parsed ahead"), nullptr);
    EXPECT_EQ(find("Read at the load"), nullptr);

    loadScene("Next"); // the prefetch was taken: this load reads the file
    engine.frame(1.0f / 60);
    EXPECT_EQ(find("Parsed ahead"), nullptr);
    EXPECT_NE(find("Read at the load"), nullptr);
}

TEST_F(SceneTest, APrefetchWaitsForTheSceneItNamesAndUnknownNamesAreIgnored)
{
    write("scenes/A.json", R"({"objects": [{"name": "In A"}]})");
    write("scenes/B.json", R"({"objects": [{"name": "In B"}]})");
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    // The A prefetch that follows takes its place in any case; what counts here is that an unknown
    // name leaves no line in the log.
    prefetchScene("Gone"); // not in the build: nothing to do, nothing said (the load would say it)
    prefetchScene("A");
    // A waiting prefetch is matched by name, so loading B must not build what was parsed for A.
    loadScene("B"); // another screen first: built from its file
    engine.frame(1.0f / 60);
    EXPECT_NE(find("In B"), nullptr);
    loadScene("A");
    engine.frame(1.0f / 60);
    setLogSink(old);
    EXPECT_NE(find("In A"), nullptr);
    EXPECT_EQ(find("In B"), nullptr);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(SceneTest, ABrokenPrefetchedSceneReportsEveryProblemAtItsLoad)
{
    // The value after "name" is missing on the second line, a syntax error that the prefetch
    // thread meets first. It has to be kept until the load, which reports it.
    write("scenes/Bad.json", "{\"objects\": [\n  {\"name\": }\n]}");
    write("scenes/Odd.json", R"({"objects": [{"name": "Half", "components": [{"type": "Nope"}]}]})");
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    // No finishPrefetch here, so the load may find the thread still at work. Odd below waits
    // first, which covers a prefetch that is already done.
    prefetchScene("Bad");
    loadScene("Bad");
    engine.frame(1.0f / 60);
    prefetchScene("Odd");
    scene::finishPrefetch();
    loadScene("Odd");
    engine.frame(1.0f / 60);
    setLogSink(old);
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    EXPECT_NE(all.find("Bad.json:2:"), std::string::npos) << all;
    EXPECT_NE(all.find("bad JSON"), std::string::npos) << all;
    // This file parses well; its mistake comes out only when the objects are built, so the
    // prefetch has nothing to report.
    EXPECT_NE(all.find("Odd.json: object 'Half', component 'Nope'"), std::string::npos) << all;
    EXPECT_EQ(find("Half"), nullptr);
}

TEST_F(SceneTest, APrefetchParsesTheTemplatesTheScenePlacesAndTheirsButNotLoadedOnes)
{
    write("templates/Wheel.json", R"({"object": {"name": "Wheel", "components": [{"type": "Holder", "count": 4}]}})");
    // Truck places Wheel inside itself, so Wheel is reached only by following templates from
    // template to template; the scene never names it.
    write("templates/Truck.json", R"({"object": {"name": "Truck", "children": [{"name": "W", "template": "Wheel"}]}})");
    write("templates/Penny.json", R"({"object": {"name": "Penny", "components": [{"type": "Holder", "count": 1}]}})");
    write("scenes/Road.json",
          R"({"objects": [{"name": "T", "template": "Truck"}, {"name": "C", "template": "Penny"}]})");
    scene::templateRoot("Penny"); // loaded already: kept as it is
    prefetchScene("Road");
    scene::finishPrefetch();
    // New counts written after the prefetch show where each value comes from: 9 or 7 would mean
    // that the file was read at the load.
    write("templates/Wheel.json", R"({"object": {"name": "Wheel", "components": [{"type": "Holder", "count": 9}]}})");
    write("templates/Penny.json", R"({"object": {"name": "Penny", "components": [{"type": "Holder", "count": 7}]}})");
    loadScene("Road");
    engine.frame(1.0f / 60);
    // T and W are the names given where the templates are placed, not the templates' own names,
    // Truck and Wheel.
    Object* wheel = find("T/W");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getComponent<Holder>()->count, 4) << "parsed with the scene, inside the template it places";
    ASSERT_NE(find("C"), nullptr);
    EXPECT_EQ(find("C")->getComponent<Holder>()->count, 1) << "the template loaded before";
}
