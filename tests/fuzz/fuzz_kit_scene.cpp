// Kit scenes with random fields: the input steers a generator that builds scene JSON from the registered
// kit component types (every type whose C++ name is in kit::), with fields of the kind each one takes
// most of the time and of any kind the rest. The scene loader either builds the scene or rejects it
// with a scene::LoadError; a scene that loads runs a few frames (its components wake, start, update and
// call each other), and nothing crashes, leaks, throws anything else or hits undefined behaviour.
//   FUZZ_KIT_VERBOSE=1 prints each generated scene and what became of it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene.h"
#include "tests/fuzz/headless_engine.h"

namespace {

using Json = nlohmann::json;

bool verbose()
{
    static const bool on = std::getenv("FUZZ_KIT_VERBOSE") != nullptr;
    return on;
}

std::vector<const reflect::TypeInfo*> kitTypes()
{
    std::vector<const reflect::TypeInfo*> out;
    for (const std::string& name : reflect::typeNames()) {
        const reflect::TypeInfo* t = reflect::findType(name);
        if (t && t->cppType && reflect::cppTypeName(*t->cppType).rfind("kit::", 0) == 0)
            out.push_back(t);
    }
    return out;
}

// Objects of the generated scene: O0..O3, each with children C0 and C1, so that paths resolve.
const char* const kPaths[] = {"O0", "O1", "O2", "O3", "O0/C0", "O0/C1", "O1/C0", "O2/C1", "O3/C0", "Nope"};
const char* const kWords[] = {"", "menu", "Home", "L1", "btn_exit", "coin", "click", "a", "Grade", "0", "..", "/"};
// Component types the kit's fields refer to, so that typed references find something now and then.
const char* const kHelpers[] = {"Rect",           "Image",       "Text",     "Button",         "AudioSource",
                                "SpriteRenderer", "CanvasGroup", "Animator", "ParticleSystem", "BoxCollider2D"};

class Generator {
public:
    Generator(FuzzedDataProvider& in, const std::vector<std::string>& ops) : in_(in), ops_(ops) {}

    Json scene(const std::vector<const reflect::TypeInfo*>& kit)
    {
        Json objects = Json::array();
        for (int o = 0; o < 4; ++o) {
            Json object = {{"name", "O" + std::to_string(o)}, {"components", components(kit)}};
            Json children = Json::array();
            for (int c = 0; c < 2; ++c)
                children.push_back({{"name", "C" + std::to_string(c)}, {"components", helpers()}});
            object["children"] = children;
            if (in_.ConsumeBool())
                object["active"] = in_.ConsumeBool();
            objects.push_back(object);
        }
        return {{"objects", objects}};
    }

private:
    Json components(const std::vector<const reflect::TypeInfo*>& kit)
    {
        Json list = helpers();
        const int count = in_.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < count && !kit.empty(); ++i) {
            const reflect::TypeInfo& type = *kit[in_.ConsumeIntegralInRange<std::size_t>(0, kit.size() - 1)];
            Json c = {{"type", type.name}};
            for (const reflect::FieldInfo& f : type.fields)
                if (in_.ConsumeProbability<float>() < 0.6f)
                    c[f.name] = in_.ConsumeProbability<float>() < 0.97f ? valueOf(f.kind, 0) : anything(0);
            list.push_back(c);
        }
        return list;
    }

    Json helpers()
    {
        Json list = Json::array();
        const int count = in_.ConsumeIntegralInRange(0, 2);
        for (int i = 0; i < count; ++i)
            list.push_back({{"type", pick(kHelpers)}});
        return list;
    }

    template <std::size_t N>
    const char* pick(const char* const (&from)[N])
    {
        return from[in_.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
    }

    Json number()
    {
        switch (in_.ConsumeIntegralInRange(0, 4)) {
        case 0: return in_.ConsumeIntegralInRange(-3, 12);
        case 1: return in_.ConsumeFloatingPointInRange(-10.0, 10.0);
        case 2: return in_.ConsumeIntegral<std::int64_t>();
        case 3: return in_.ConsumeFloatingPoint<double>();
        default: return 0;
        }
    }

    // An object reference, or a component reference (which may also pick the n-th of its type).
    Json reference(bool component)
    {
        switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0: return nullptr;
        case 1:
            if (component)
                return {{"object", pick(kPaths)}, {"index", in_.ConsumeIntegralInRange(0, 2)}};
            [[fallthrough]];
        default: return pick(kPaths);
        }
    }

    // A value of the kind a field's codec names (its message text), or near it.
    Json valueOf(const std::string& kind, int depth)
    {
        auto has = [&kind](const char* s) { return kind.find(s) != std::string::npos; };
        if (has("a list of {\"target\""))
            return events(depth);
        if (kind.rfind("a list of ", 0) == 0 && depth < 3) {
            Json v = Json::array();
            const int n = in_.ConsumeIntegralInRange(0, 5);
            for (int i = 0; i < n; ++i)
                v.push_back(valueOf(kind.substr(10), depth + 1));
            return v;
        }
        if (has("a list"))
            return list(depth);
        if (has("integer"))
            return in_.ConsumeIntegralInRange(-3, 12);
        if (has("number"))
            return number();
        if (has("true or false"))
            return in_.ConsumeBool();
        if (has("[x, y, z]") || has("[x, y]") || has("colour")) {
            Json v = Json::array();
            const int n = has("colour") ? 4 : has("z]") ? 3 : 2;
            for (int i = 0; i < n; ++i)
                v.push_back(has("colour") ? Json(in_.ConsumeProbability<double>()) : number());
            return v;
        }
        if (has("object path"))
            return reference(has("\"index\""));
        if (has("a string") || has("name"))
            return pick(kWords);
        return anything(depth);
    }

    Json events(int depth)
    {
        Json v = Json::array();
        const int n = in_.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < n; ++i) {
            Json e = {{"target", pick(kPaths)},
                      {"op", ops_.empty() || in_.ConsumeBool()
                                 ? std::string(pick(kWords))
                                 : ops_[in_.ConsumeIntegralInRange<std::size_t>(0, ops_.size() - 1)]}};
            if (in_.ConsumeBool())
                e["arg"] = anything(depth + 1);
            v.push_back(e);
        }
        return v;
    }

    Json list(int depth)
    {
        Json v = Json::array();
        const int n = in_.ConsumeIntegralInRange(0, 6);
        const int kind = in_.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < n; ++i) {
            switch (kind) {
            case 0: v.push_back(reference(in_.ConsumeBool())); break;
            case 1: v.push_back(number()); break;
            case 2: v.push_back(pick(kWords)); break;
            default: v.push_back(anything(depth + 1)); break;
            }
        }
        return v;
    }

    Json anything(int depth)
    {
        switch (depth > 2 ? in_.ConsumeIntegralInRange(0, 3) : in_.ConsumeIntegralInRange(0, 5)) {
        case 0: return nullptr;
        case 1: return number();
        case 2: return in_.ConsumeBool();
        case 3: return in_.ConsumeRandomLengthString(16);
        case 4: return list(depth);
        default: return {{"object", pick(kPaths)}, {"x", anything(depth + 1)}};
        }
    }

    FuzzedDataProvider& in_;
    const std::vector<std::string>& ops_; // the kit's operation names, for wired actions
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    core::Engine& engine = fuzz::headlessEngine();
    static const std::vector<const reflect::TypeInfo*> kit = [&engine] {
        // Kit components read and write progress: a store of this run's own, never the developer's.
        static const std::filesystem::path store =
            std::filesystem::temp_directory_path() / ("fuzz_kit_" + std::to_string(getpid()) + ".sqlite");
        std::atexit([] {
            for (const char* end : {"", "-wal", "-shm", ".pending"})
                std::filesystem::remove(store.string() + end);
        });
        prefs::open(store);
        // A scene load a component asks for is logged and dropped: the generated scene is what is tested.
        engine.setSceneLoader({[](const std::string&) { return false; }, {}});
        engine.setMissingSceneHandler({});
        return kitTypes();
    }();
    if (kit.empty()) {
        std::fprintf(stderr, "no kit component types are registered\n");
        std::abort();
    }
    static const std::vector<std::string> ops = [] {
        std::vector<std::string> names;
        for (const reflect::TypeInfo* t : kit)
            for (const reflect::OpInfo& op : t->ops)
                names.push_back(op.name);
        return names;
    }();
    FuzzedDataProvider in(data, size);
    const Json scene = Generator(in, ops).scene(kit);
    const std::string text = scene.dump(-1, ' ', false, Json::error_handler_t::replace); // random bytes are not UTF-8
    if (verbose())
        std::fprintf(stderr, "%s\n", text.c_str());
    try {
        scene::loadText(engine.world(), text, "fuzz-kit.json");
        // Wake, start and update the components; a scene load they ask for is dropped with the world.
        for (int f = 0; f < 4; ++f)
            engine.frame(1.0f / 60);
        if (verbose())
            std::fprintf(stderr, "loaded and ran: %zu objects\n", engine.world().objectCount());
    } catch (const scene::LoadError& e) {
        if (verbose())
            std::fprintf(stderr, "rejected: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "a kit scene threw something other than scene::LoadError: %s\n", e.what());
        std::abort();
    }
    engine.world().clear();
    core::time().timeScale = 1;
    return 0;
}
