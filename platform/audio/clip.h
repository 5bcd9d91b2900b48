#pragma once
// Sound clips: decoded once per name from assets/audio/<name>.wav (or .ogg, or
// .opus for the voice clips) and shared by every source
// that plays them.
//
//   audio::ClipRef coin = audio::loadClip("coin");   // null (and a log line) when there is no such file
//   source->playOneShot(coin, 0.5f);
//
// In a scene file a clip field is the clip's name: "clip": "coin". An unknown name fails the load.
#include <memory>
#include <string>

#include "platform/reflect/field_codec.h"

namespace audio {

class Clip {
public:
    Clip(std::string name, std::string path, float lengthSeconds)
        : name_(std::move(name)), path_(std::move(path)), lengthSeconds_(lengthSeconds)
    {}
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Real seconds the clip sounds for, once.
    float lengthSeconds() const { return lengthSeconds_; }

    // The backend's decoded form, made on first play and dropped when the backend closes.
    mutable std::shared_ptr<void> decoded;

private:
    std::string name_;
    std::string path_;
    float lengthSeconds_;
};

using ClipRef = std::shared_ptr<const Clip>;

// The folder holding audio/ (assets/ of the source tree, or $TRUCKYARD_ASSETS when set).
const std::string& assetRoot();
void setAssetRoot(std::string path);

// Cached by file: a second load of the same name returns the same clip.
ClipRef loadClip(const std::string& name);
ClipRef loadClip(const std::string& name, const std::string& assetRoot);
// Why a name cannot be loaded, or "" when it can (names are file stems: no "..", no absolute paths).
std::string clipProblem(const std::string& name, const std::string& assetRoot);

// Every clip loaded so far (the backend drops their decoded data when it closes).
void forEachLoadedClip(void (*fn)(const Clip&));

} // namespace audio

namespace reflect {
template <>
struct FieldCodec<audio::ClipRef> {
    static constexpr const char* kind = "a sound clip name (a file stem under assets/audio/) or null";
    static void read(audio::ClipRef& clip, const Json& j, FieldContext& ctx);
    static void remap(audio::ClipRef&, const RemapTable&) {}
};
} // namespace reflect
