/*
 * Reads clips from JSON into AnimClip and stops the load with a message that says where the
 * mistake is. The field codec checks the top-level keys and hands over to readClip, which fills
 * tracks and events through readTrack and readEvent. The code after a ctx.fail call relies on that
 * call not returning. What is checked here, such as key order and equal value counts, is what
 * playback later takes for granted.
 */
#include "platform/anim/clip_codec.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/core/asset_pack.h"
#include "platform/reflect/call.h"

namespace anim {
namespace {

using reflect::FieldContext;
using reflect::Json;

// These are the spellings accepted in JSON. A new property also needs a case in readValue, in
// write and in propertyName, and a place in the error text of readTrack.
const std::map<std::string, Property>& propertyNames()
{
    static const std::map<std::string, Property> names{
        {"position", Property::Position}, {"rotation", Property::Rotation}, {"scale", Property::Scale},
        {"color", Property::Color},       {"alpha", Property::Alpha},       {"sprite", Property::Sprite},
        {"active", Property::Active}};
    return names;
}

// Returns how many components the value gives.
int readValue(Key& key, Property p, const Json& v, FieldContext& ctx, const std::string& where)
{
    // Returns the number of values copied, or 0 if the shape is wrong, which the callers turn into
    // a failure. maxCount must not exceed the four slots of key.value.
    auto numbers = [&](int minCount, int maxCount) {
        if (!v.is_array() || static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > maxCount)
            return 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number())
                return 0;
            key.value[i] = v[i].get<float>();
        }
        return static_cast<int>(v.size());
    };
    int n = 0;
    switch (p) {
    case Property::Position:
        n = numbers(2, 3);
        if (!n)
            ctx.fail(where + ": a position key is [x, y] or [x, y, z], found " + v.dump());
        return n;
    case Property::Rotation:
    case Property::Scale:
        // One number means a turn about z or the same scale on every axis. The returned count of 1
        // is what write() later uses to tell this form from a list.
        if (v.is_number()) {
            key.value[0] = v.get<float>();
            return 1;
        }
        // Rotation has no two-number form, so a list must give exactly three angles.
        n = p == Property::Rotation ? (numbers(3, 3)) : numbers(2, 3);
        if (!n)
            ctx.fail(where +
                     (p == Property::Rotation ? ": a rotation key is degrees about z or [x, y, z], found "
                                              : ": a scale key is a number, [x, y] or [x, y, z], found ") +
                     v.dump());
        return n;
    // The colour codec decides which spellings are valid, such as "#ff0000" or a list. The result
    // fills four slots whichever was used.
    case Property::Color: {
        core::Color c;
        reflect::FieldCodec<core::Color>::read(c, v, ctx);
        key.value[0] = c.r;
        key.value[1] = c.g;
        key.value[2] = c.b;
        key.value[3] = c.a;
        return 4;
    }
    case Property::Alpha:
        if (!v.is_number())
            ctx.fail(where + ": an alpha key is a number from 0 to 1, found " + v.dump());
        key.value[0] = v.get<float>();
        return 1;
    case Property::Sprite:
        if (!v.is_string())
            ctx.fail(where + ": a sprite key is a sprite name, found " + v.dump());
        key.sprite = v.get<std::string>();
        // Checking the file here makes a missing sprite fail the load instead of showing up during
        // play.
        if (std::string problem = spriteProblem(key.sprite, ctx.assetRoot()); !problem.empty())
            ctx.fail(where + ": " + problem);
        return 1;
    case Property::Active:
        if (!v.is_boolean())
            ctx.fail(where + ": an active key is true or false, found " + v.dump());
        // Stored as a number to share value[] with the other properties; write() treats anything
        // but 0 as on.
        key.value[0] = v.get<bool>() ? 1.0f : 0.0f;
        return 1;
    }
    return 0;
}

void readTrack(Track& track, const Json& j, FieldContext& ctx, const std::string& where)
{
    if (!j.is_object())
        ctx.fail(where + ": expected {\"path\", \"property\", \"keys\"}, found " + j.dump());
    onlyKeys(j, {"path", "property", "keys"}, ctx, where);
    // Without a path the string stays empty, which means the animated object itself.
    if (j.contains("path")) {
        if (!j["path"].is_string())
            ctx.fail(where + ": \"path\" is a child path string");
        track.path = j["path"].get<std::string>();
    }
    const auto& names = propertyNames();
    // A missing property, one that is not a string and an unknown name all end up as names.end(),
    // so one message covers the three.
    auto it = j.contains("property") && j["property"].is_string() ? names.find(j["property"].get<std::string>())
                                                                  : names.end();
    if (it == names.end())
        ctx.fail(where + ": \"property\" must be one of position, rotation, scale, color, alpha, sprite, active");
    track.property = it->second;
    const std::string at = where + " (" + it->first + ")";
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        ctx.fail(at + ": \"keys\" must be a non-empty list of [time, value]");
    track.keys.clear();
    // 0 means that no key has been read yet. The first key sets the count and later keys must
    // match it.
    track.components = 0;
    for (const Json& k : j["keys"]) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || k[0].get<float>() < 0)
            ctx.fail(at + ": a key is [time in seconds, value], found " + k.dump());
        Key key;
        key.time = k[0].get<float>();
        // Equal times are allowed and make a jump: times 0, 0.5, 0.5, 1 pass, while 1 followed by
        // 0 fails. The search in locate() and the use of the last key in length() depend on this
        // order.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            ctx.fail(at + ": keys must be in time order, found " + k.dump() + " after time " +
                     std::to_string(track.keys.back().time));
        const int n = readValue(key, track.property, k[1], ctx, at);
        // Blending reads the same slots from both keys. A scale of 1 followed by [1, 2] gives
        // counts 1 and 2 and fails, since the second slot of the first key was not given.
        if (track.components && n != track.components)
            ctx.fail(at + ": every key must give the same number of values, found " + k.dump());
        track.components = n;
        track.keys.push_back(std::move(key));
    }
}

void readEvent(AnimEvent& event, const Json& j, FieldContext& ctx, const std::string& where)
{
    if (!j.is_object())
        ctx.fail(where + ": expected {\"time\", \"op\", \"arg\"}, found " + j.dump());
    onlyKeys(j, {"time", "op", "arg"}, ctx, where);
    if (!j.contains("time") || !j["time"].is_number() || j["time"].get<float>() < 0)
        ctx.fail(where + ": \"time\" is seconds from the clip's start (0 or more)");
    event.time = j["time"].get<float>();
    if (!j.contains("op") || !j["op"].is_string() || j["op"].get<std::string>().empty())
        ctx.fail(where + ": \"op\" is the name of an operation of the animated object");
    event.op = j["op"].get<std::string>();
    // Without "arg" the event keeps its default value. Lists, objects and null are refused.
    if (j.contains("arg")) {
        const Json& a = j["arg"];
        if (!a.is_number() && !a.is_string() && !a.is_boolean())
            ctx.fail(where + ": an event's \"arg\" is a number, a string or true/false, found " + a.dump());
        reflect::readValue(event.arg, a, ctx);
    }
}

} // namespace

// Turns a misspelled key into an error instead of silently ignoring it: "lop" in place of "loop"
// fails and the message lists the allowed keys. The callers here check first that j is an object.
void onlyKeys(const Json& j, std::initializer_list<const char*> allowed, FieldContext& ctx, const std::string& where)
{
    for (const auto& [k, v] : j.items()) {
        bool known = false;
        for (const char* a : allowed)
            known = known || k == a;
        if (!known) {
            std::string list;
            for (const char* a : allowed)
                list += (list.empty() ? "" : ", ") + std::string(a);
            ctx.fail(where + ": unknown key '" + k + "' (expected " + list + ")");
        }
    }
}

// The name becomes part of a file path, so its form is checked before the disk is asked. A slash
// inside the name is accepted, but not at the start. One of the two file types is enough.
std::string spriteProblem(const std::string& name, const std::string& root)
{
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos)
        return "'" + name + "' is not a sprite name (a file stem under sprites/)";
    for (const char* ext : {".svg", ".png"})
        if (core::assetFileExists(root + "/sprites/" + name + ext))
            return {};
    return "no sprite '" + name + "': expected " + root + "/sprites/" + name + ".svg or .png";
}

// Expects an object and does not look for unknown keys, since an animator state carries keys of
// its own that its reader must allow.
void readClip(AnimClip& clip, const Json& j, FieldContext& ctx, const std::string& where)
{
    // Starting from an empty clip keeps old tracks or events from surviving a second read, and
    // gives missing keys their defaults: duration 0, no loop.
    clip = AnimClip{};
    if (j.contains("duration")) {
        if (!j["duration"].is_number() || j["duration"].get<float>() < 0)
            ctx.fail(where + ": \"duration\" is seconds (0 or more)");
        clip.duration = j["duration"].get<float>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean())
            ctx.fail(where + ": \"loop\" is true or false");
        clip.loop = j["loop"].get<bool>();
    }
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array())
            ctx.fail(where + ": \"tracks\" is a list");
        clip.tracks.resize(j["tracks"].size());
        for (std::size_t i = 0; i < clip.tracks.size(); ++i)
            readTrack(clip.tracks[i], j["tracks"][i], ctx, where + ", track " + std::to_string(i));
    }
    if (j.contains("events")) {
        if (!j["events"].is_array())
            ctx.fail(where + ": \"events\" is a list of {\"time\", \"op\", \"arg\"}");
        clip.events.resize(j["events"].size());
        for (std::size_t i = 0; i < clip.events.size(); ++i)
            readEvent(clip.events[i], j["events"][i], ctx, where + ", event " + std::to_string(i));
        // Unlike track keys, events may be listed in any order. The stable sort keeps events with
        // equal times in the order of the JSON list, which is also the order in which fireEvents
        // calls them.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
}

} // namespace anim

namespace reflect {
void FieldCodec<anim::AnimClip>::read(anim::AnimClip& clip, const Json& j, FieldContext& ctx)
{
    if (!j.is_object())
        ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
    // The check for unknown keys has to name everything that readClip reads, so a new clip key
    // must be added in both places.
    anim::onlyKeys(j, {"duration", "loop", "tracks", "events"}, ctx, "clip");
    anim::readClip(clip, j, ctx, "clip");
}
} // namespace reflect
