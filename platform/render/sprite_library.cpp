#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/asset_pack.h"
#include "platform/core/log.h"
#include "platform/media/picture.h"
#include "platform/render/draw_list.h"
#include "platform/render/internal.h"
#include "platform/render/raster_cache.h"
#include "platform/render/raster_jobs.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"

namespace render {
namespace {
bool validName(std::string_view name)
{
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool readFile(const std::string& path, std::string& out) { return core::readAssetFile(path, out); }

SpriteRef loadSprite(const std::string& folder, const std::string& name)
{
    const std::string stem = folder + "/" + name;
    std::string bytes;
    const bool svg = core::assetFileExists(stem + ".svg");
    if (svg && !readFile(stem + ".svg", bytes)) {
        core::log("sprite '", name, "': ", stem, ".svg cannot be read");
        return nullptr;
    }
    if (svg) {
        // A file cut short (a torn copy or download) is damaged even where the decoder would draw a part of
        // it; and the decoder is not asked (SDL_image leaks a little on each SVG it fails on).
        if (bytes.rfind("</svg") == std::string::npos) {
            core::log("sprite '", name, "': ", stem, ".svg is damaged (it ends before its closing </svg>)");
            return nullptr;
        }
        int width = 0, height = 0;
        if (svgPixelSize(bytes, width, height)) { // rasterised when first drawn or read
            // Larger than a raster may be: the same world size from fewer pixels per unit.
            const int declared = std::max(width, height);
            fitRaster(width, height);
            const float pixelsPerUnit =
                kDefaultPixelsPerUnit * static_cast<float>(std::max(width, height)) / static_cast<float>(declared);
            return std::make_shared<Sprite>(name, nullptr, std::move(bytes), pixelsPerUnit, core::Vec2{0.5f, 0.5f},
                                            width, height);
        }
        TextureRef base = rasteriseSvg(bytes);
        if (!base) {
            core::log("sprite '", name, "': ", stem, ".svg is damaged (not an SVG that can be drawn)");
            return nullptr;
        }
        return std::make_shared<Sprite>(name, std::move(base), std::move(bytes), kDefaultPixelsPerUnit,
                                        core::Vec2{0.5f, 0.5f});
    }
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        const std::string path = stem + ext;
        std::string encoded;
        if (!readFile(path, encoded))
            continue;
        // Its header read first: a picture larger than a raster may be (or an SVG under a PNG's name, which
        // SDL_image would draw at whatever size it declares) is refused before anything is allocated.
        std::string why;
        media::Picture picture = media::decodePicture(encoded, {kMaxRasterSide, kMaxRasterSide}, &why);
        TextureRef base = detail::textureFromSurface(picture.surface());
        if (!base) {
            core::log("sprite '", name, "': ", path,
                      " is damaged (it could not be decoded: ", why.empty() ? "no pixels" : why, ")");
            return nullptr;
        }
        return std::make_shared<Sprite>(name, std::move(base), std::string(), kDefaultPixelsPerUnit,
                                        core::Vec2{0.5f, 0.5f});
    }
    return nullptr;
}

// Calls `found` with every quoted string of a scene or template file that names an SVG sprite and is
// not in `seen` yet (then it is).
template <typename Found>
void svgSpritesNamedIn(const std::string& text, const std::string& sprites, std::set<std::string>& seen, Found found)
{
    for (std::size_t open = text.find('"'); open != std::string::npos;) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos)
            break;
        std::string name = text.substr(open + 1, close - open - 1);
        open = text.find('"', close + 1);
        if (!validName(name) || name.size() > 100 || !seen.insert(name).second)
            continue;
        if (core::assetFileExists(sprites + "/" + name + ".svg"))
            found(std::move(name));
    }
}

// The strings of a scene file outside its inactive objects (closed panels, later steps, and their
// children): what its first frame may draw. False when the file is not JSON.
bool stringsShownAtStart(const std::string& text, std::set<std::string>& shown)
{
    nlohmann::json scene = nlohmann::json::parse(text, nullptr, false);
    if (scene.is_discarded())
        return false;
    std::vector<const nlohmann::json*> todo{&scene}; // a list, not recursion: nesting is the file's to choose
    while (!todo.empty()) {
        const nlohmann::json& j = *todo.back();
        todo.pop_back();
        if (j.is_string()) {
            shown.insert(j.get<std::string>());
        } else if (j.is_object()) {
            const auto active = j.find("active");
            if (active != j.end() && *active == false && j.contains("name"))
                continue;
            for (const auto& [key, value] : j.items())
                todo.push_back(&value);
        } else if (j.is_array()) {
            for (const auto& value : j)
                todo.push_back(&value);
        }
    }
    return true;
}
} // namespace

// What a prefetch has made so far; the worker adds, get() takes.
struct SpriteLibrary::Prefetch {
    std::mutex mutex;
    std::vector<std::pair<std::string, SpriteRef>> found;
};

namespace {
unsigned g_useMark = 1;
bool g_releasePending = false;
unsigned g_drawFrame = 1;
std::atomic<std::size_t> g_rasterBytes{0};
std::size_t g_rasterBudget = 24u << 20;
} // namespace

unsigned detail::spriteUseMark() { return g_useMark; }
unsigned detail::drawFrame() { return g_drawFrame; }
void detail::nextDrawFrame() { ++g_drawFrame; }
bool detail::firstDrawFrame() { return g_drawFrame <= 2; } // counted from 1, raised before each frame
std::atomic<int>& detail::standIns()
{
    static std::atomic<int> count{0};
    return count;
}
std::atomic<std::size_t>& detail::rasterBytes() { return g_rasterBytes; }

namespace {
// Only the library holds them: the scene that drew them is gone and the new one does not name them.
void forgetUnheld(std::vector<std::pair<std::string, SpriteRef>>& loaded)
{
    std::erase_if(loaded, [](const auto& entry) { return entry.second.use_count() == 1; });
}
} // namespace

void SpriteLibrary::sceneChanged()
{
    ++g_useMark;
    g_releasePending = true;
    detail::forgetLastDrawList(); // it holds the old scene's sprites
    forgetUnheld(loaded_);        // now, before the new scene's first frame rasterises its own: a lower peak
    prefetch_.reset();            // the scene that loaded took what it uses
    // What the new scene draws is made on the workers while it settles, at the size a 100-pixels-per-
    // unit sprite shows on this screen; the first frame waits only for what is not made yet. Sprites of
    // hidden objects (closed panels, later steps) are made when first shown: made ahead, they held tens
    // of megabytes at every scene's entry, and the budget dropped them unseen soon after.
    DrawList shown;
    collectDrawables(shown);
    std::vector<const Sprite*> drawn;
    for (const DrawList::Item& item : shown.items())
        drawn.push_back(item.isMesh ? shown.meshes()[item.index].sprite.get() : shown.quads()[item.index].sprite.get());
    std::sort(drawn.begin(), drawn.end());
    const float scale = static_cast<float>(screen().height) / 720.0f;
    for (const auto& [name, sprite] : loaded_)
        if (std::binary_search(drawn.begin(), drawn.end(), sprite.get()))
            sprite->prepare(static_cast<float>(sprite->pixelWidth()) * scale);
}

void SpriteLibrary::prefetch(const std::string& sceneName)
{
    if (!validName(sceneName))
        return;
    // What this scene holds but is not showing goes first: the next scene's rasters are about to be made,
    // and both at once were the road's peak.
    for (const auto& [name, sprite] : loaded_)
        sprite->evictRasters(g_drawFrame > 2 ? g_drawFrame - 2 : 0);
    auto job = std::make_shared<Prefetch>();
    prefetch_ = job;
    std::set<std::string> seen; // what is loaded already needs nothing
    for (const auto& [name, sprite] : loaded_)
        seen.insert(name);
    const std::string sprites = folder(), root = scene::assetRoot();
    const float scale = static_cast<float>(screen().height) / 720.0f;
    runRasterJob(
        [job, sprites, root, scale, sceneName, seen = std::move(seen)]() mutable {
            std::vector<std::string> files{root + "/scenes/" + sceneName + ".json"};
            std::set<std::string> templates, shown;
            bool allShown = true;
            for (std::size_t i = 0; i < files.size(); ++i) {
                std::string text;
                if (!readFile(files[i], text))
                    continue;
                // Every sprite is loaded, but the rasters made are those of what the scene shows at its
                // start: its hidden panels held megabytes through the scene change, the peak of the road.
                if (i == 0)
                    allShown = !stringsShownAtStart(text, shown);
                svgSpritesNamedIn(text, sprites, seen, [&](std::string name) {
                    if (job.use_count() == 1)
                        return; // a scene loaded meanwhile: nobody will take these
                    SpriteRef sprite = loadSprite(sprites, name);
                    if (!sprite)
                        return;
                    if (allShown || i > 0 || shown.count(name))
                        sprite->prepare(static_cast<float>(sprite->pixelWidth()) * scale); // as sceneChanged() will
                    std::lock_guard lock(job->mutex);
                    job->found.emplace_back(std::move(name), std::move(sprite));
                });
                // The templates the scene places bring sprites of their own (one level is what scenes use).
                if (i == 0)
                    for (const std::string& name : core::listAssetFolder(root + "/templates"))
                        if (name.ends_with(".json") &&
                            text.find('"' + name.substr(0, name.size() - 5) + '"') != std::string::npos &&
                            templates.insert(name).second)
                            files.push_back(root + "/templates/" + name);
            }
        },
        true);
}

void SpriteLibrary::warmCache(const std::vector<std::string>& scenes)
{
    static bool warmed = false;
    if (warmed || rasterCacheFolder().empty())
        return;
    warmed = true;
    const std::string sprites = folder(), root = scene::assetRoot();
    const float scale = static_cast<float>(screen().height) / 720.0f;
    runRasterJob([scenes, sprites, root, scale] {
        // Every quoted name in the scene and template files that is an SVG sprite, in order of first use.
        std::vector<std::string> files;
        for (const std::string& s : scenes)
            files.push_back(root + "/scenes/" + s + ".json");
        for (const std::string& name : core::listAssetFolder(root + "/templates"))
            if (name.ends_with(".json"))
                files.push_back(root + "/templates/" + name);
        std::vector<std::string> names;
        std::set<std::string> seen;
        for (const std::string& file : files) {
            std::string text;
            if (readFile(file, text))
                svgSpritesNamedIn(text, sprites, seen, [&](std::string name) { names.push_back(std::move(name)); });
        }
        // One after another on this worker: the others stay free for the scene being entered, and only
        // one raster of the warming is in memory at a time.
        for (const std::string& name : names) {
            std::string bytes;
            int width = 0, height = 0;
            if (!readFile(sprites + "/" + name + ".svg", bytes) || !svgPixelSize(bytes, width, height) ||
                width > kMaxRasterSide || height > kMaxRasterSide)
                continue;
            Sprite sprite(name, nullptr, std::move(bytes), kDefaultPixelsPerUnit, {0.5f, 0.5f}, width, height);
            sprite.warmCache(static_cast<float>(width) * scale);
        }
    });
}

void SpriteLibrary::releaseUnused()
{
    if (detail::standIns().load() > 0)
        for (const auto& [name, sprite] : loaded_)
            sprite->dropStandIn();
    if (g_releasePending) {
        g_releasePending = false;
        forgetUnheld(loaded_);
    }
    if (g_rasterBytes.load() <= g_rasterBudget)
        return;
    // Over the budget: the rasters drawn longest ago go first, never one drawn in this frame.
    for (unsigned age : {600u, 120u, 1u}) {
        const unsigned before = g_drawFrame >= age ? g_drawFrame - age + 1 : 0; // not drawn in the last `age` frames
        for (const auto& [name, sprite] : loaded_) {
            if (g_rasterBytes.load() <= g_rasterBudget)
                return;
            sprite->evictRasters(before);
        }
    }
}

void SpriteLibrary::setRasterBudget(std::size_t bytes) { g_rasterBudget = bytes; }
std::size_t SpriteLibrary::rasterBytes() const { return g_rasterBytes.load(); }

SpriteLibrary& sprites()
{
    static SpriteLibrary library;
    return library;
}

const std::string& SpriteLibrary::folder() const
{
    if (folder_.empty())
        const_cast<SpriteLibrary*>(this)->folder_ = scene::assetRoot() + "/sprites";
    return folder_;
}

void SpriteLibrary::setFolder(std::string folder)
{
    folder_ = std::move(folder);
    clear();
}

void SpriteLibrary::clear()
{
    loaded_.clear();
    missing_.clear();
}

bool SpriteLibrary::exists(std::string_view name) const
{
    if (!validName(name))
        return false;
    // A loaded sprite exists: scene loads ask for every sprite field, and a file check each time costs
    // more than the rest of reading the field.
    auto it = std::lower_bound(loaded_.begin(), loaded_.end(), name,
                               [](const auto& entry, std::string_view n) { return entry.first < n; });
    if (it != loaded_.end() && it->first == name)
        return true;
    const std::string stem = folder() + "/" + std::string(name);
    for (const char* ext : {".svg", ".png", ".jpg", ".jpeg"})
        if (core::assetFileExists(stem + ext))
            return true;
    return false;
}

SpriteRef SpriteLibrary::get(std::string_view name)
{
    auto it = std::lower_bound(loaded_.begin(), loaded_.end(), name,
                               [](const auto& entry, std::string_view n) { return entry.first < n; });
    if (it != loaded_.end() && it->first == name)
        return it->second;
    std::string key(name);
    SpriteRef sprite;
    if (prefetch_) {
        std::lock_guard lock(prefetch_->mutex);
        auto& found = prefetch_->found;
        if (auto f = std::find_if(found.begin(), found.end(), [&](const auto& e) { return e.first == name; });
            f != found.end()) {
            sprite = std::move(f->second);
            found.erase(f);
        }
    }
    if (!sprite && validName(name))
        sprite = loadSprite(folder(), key);
    if (!sprite) {
        if (std::find(missing_.begin(), missing_.end(), key) == missing_.end()) {
            missing_.push_back(key);
            // One that is there but could not be read or decoded has said why already.
            if (!exists(key))
                core::log("sprite '", key, "' not found: no ", key, ".svg, .png or .jpg in ", folder());
        }
        return nullptr;
    }
    loaded_.insert(it, {std::move(key), sprite});
    return sprite;
}

} // namespace render

void reflect::FieldCodec<render::SpriteRef>::read(render::SpriteRef& sprite, const Json& j, FieldContext& ctx)
{
    if (j.is_null()) {
        sprite.reset();
        return;
    }
    if (!j.is_string())
        ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
    const std::string name = j.get<std::string>();
    // One missing or broken picture must not cost the whole scene: it is drawn as nothing.
    sprite.reset();
    if (!render::validName(name))
        ctx.fail("'" + name + "' is not a sprite name (a file stem under the sprites folder, without '..')");
    if (!render::sprites().exists(name)) {
        ctx.missingAsset("no sprite '" + name + "' (expected " + name + ".svg, .png or .jpg in " +
                             render::sprites().folder() + ")",
                         "it is drawn as nothing");
        return;
    }
    sprite = render::sprites().get(name);
    if (!sprite) // the library has logged why
        ctx.missingAsset("sprite '" + name + "' is damaged: its file cannot be read or decoded",
                         "it is drawn as nothing");
}
