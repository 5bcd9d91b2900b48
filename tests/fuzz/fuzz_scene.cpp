// Scene and template files of arbitrary bytes, loaded into a world with every component type of the game
// registered: a broken file is a scene::LoadError (and leaves nothing behind), never a crash, another
// exception or a leak. Sprite, clip and template names are looked up in the real assets folder.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene/clone.h"
#include "platform/scene/scene.h"
#include "tests/fuzz/headless_engine.h"

namespace {
const std::filesystem::path& templateFile()
{
    static const std::filesystem::path file = [] {
        std::atexit([] { std::filesystem::remove(templateFile()); });
        return std::filesystem::temp_directory_path() / ("fuzz_scene_" + std::to_string(getpid()) + ".json");
    }();
    return file;
}

// FUZZ_SCENE_VERBOSE=1 prints why each input was rejected (to check that the seeds load).
bool verbose()
{
    static const bool on = std::getenv("FUZZ_SCENE_VERBOSE") != nullptr;
    return on;
}

void report(const char* as, const scene::LoadError& e)
{
    if (verbose())
        std::fprintf(stderr, "rejected as %s: %s\n", as, e.what());
}

[[noreturn]] void unexpected(const char* as, const char* what)
{
    std::fprintf(stderr, "loading as %s threw something other than scene::LoadError: %s\n", as, what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    core::Engine& engine = fuzz::headlessEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // As a scene: all of it or nothing.
    const std::size_t before = engine.world().objectCount();
    try {
        scene::loadText(engine.world(), text, "fuzz.json");
        if (verbose())
            std::fprintf(stderr, "loaded as a scene: %zu objects\n", engine.world().objectCount() - before);
    } catch (const scene::LoadError& e) {
        report("a scene", e);
        if (engine.world().objectCount() != before) {
            std::fprintf(stderr, "a rejected scene left %zu objects behind:", engine.world().objectCount() - before);
            for (const core::Object* root : engine.world().roots())
                std::fprintf(stderr, " '%s'", root->path().c_str());
            std::fprintf(stderr, "\n");
            std::abort();
        }
    } catch (const std::exception& e) {
        unexpected("a scene", e.what());
    } catch (...) {
        unexpected("a scene", "(not a std::exception)");
    }
    engine.world().clear();

    // As a template file, into the template library (which never wakes its objects), taken back at once.
    {
        std::ofstream out(templateFile(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    core::World& library = scene::templateLibrary();
    try {
        core::Object& root = scene::loadTemplateFile(library, templateFile().string());
        if (verbose())
            std::fprintf(stderr, "loaded as a template: '%s'\n", root.name().c_str());
        library.destroyImmediate(root);
    } catch (const scene::LoadError& e) {
        report("a template", e);
    } catch (const std::exception& e) {
        unexpected("a template", e.what());
    } catch (...) {
        unexpected("a template", "(not a std::exception)");
    }
    return 0;
}
