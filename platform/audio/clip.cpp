#include "platform/audio/clip.h"

#include <filesystem>
#include <map>

#include "platform/audio/clip_file.h"
#include "platform/core/asset_pack.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace audio {
namespace {

// By file path, so two asset roots never share a clip.
std::map<std::string, std::shared_ptr<Clip>>& cache()
{
    static std::map<std::string, std::shared_ptr<Clip>> clips;
    return clips;
}

// A name comes from a scene file: it may only name a file below audio/.
bool safeName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..")
            return false;
    return true;
}

std::string findFile(const std::string& name, const std::string& root)
{
    for (const char* ext : {".wav", ".ogg", ".opus"}) {
        std::string path = root + "/audio/" + name + ext;
        if (core::assetFileExists(path)) // a file, or an entry of its folder's pack (the voice clips)
            return path;
    }
    return {};
}

} // namespace

const std::string& assetRoot() { return core::assetRoot(); }
void setAssetRoot(std::string path) { core::setAssetRoot(std::move(path)); }

std::string clipProblem(const std::string& name, const std::string& root)
{
    if (!safeName(name))
        return "'" + name + "' is not a clip name (a file stem under audio/, without '..')";
    const std::string path = findFile(name, root);
    if (path.empty())
        return "no sound clip '" + name + "': expected " + root + "/audio/" + name + ".wav, .ogg or .opus";
    if (cache().count(path))
        return {};
    if (!soundFileLength(path))
        return "sound clip '" + name + "' (" + path + ") is not a readable .wav, Ogg Vorbis or Ogg Opus file";
    return {};
}

ClipRef loadClip(const std::string& name) { return loadClip(name, assetRoot()); }

ClipRef loadClip(const std::string& name, const std::string& root)
{
    if (!safeName(name)) {
        core::log("audio: '", name, "' is not a clip name");
        return nullptr;
    }
    const std::string path = findFile(name, root);
    if (path.empty()) {
        core::log("audio: no sound clip '", name, "' under ", root, "/audio/");
        return nullptr;
    }
    auto& clips = cache();
    if (auto it = clips.find(path); it != clips.end())
        return it->second;
    std::optional<float> length = soundFileLength(path);
    if (!length) {
        core::log("audio: cannot read ", path, " as a .wav, Ogg Vorbis or Ogg Opus file");
        return nullptr;
    }
    auto clip = std::make_shared<Clip>(name, path, *length);
    clips.emplace(path, clip);
    return clip;
}

void forEachLoadedClip(void (*fn)(const Clip&))
{
    for (const auto& [path, clip] : cache())
        fn(*clip);
}

} // namespace audio

namespace reflect {

void FieldCodec<audio::ClipRef>::read(audio::ClipRef& clip, const Json& j, FieldContext& ctx)
{
    if (j.is_null()) {
        clip.reset();
        return;
    }
    if (!j.is_string())
        ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
    const std::string name = j.get<std::string>();
    const std::string root = ctx.assetRoot();
    clip.reset();
    if (std::string problem = audio::clipProblem(name, root); !problem.empty()) {
        // A name that is no clip name at all is the scene's mistake; a missing or unreadable file costs
        // only its sound, never the whole scene.
        if (!audio::safeName(name))
            ctx.fail(problem);
        ctx.missingAsset(problem, "it plays as nothing");
        return;
    }
    clip = audio::loadClip(name, root);
    if (!clip) // unreadable after all (loadClip has logged why)
        ctx.missingAsset("sound clip '" + name + "' cannot be read", "it plays as nothing");
}

} // namespace reflect
