// Scene and template files -> objects. Problems are collected, not stopped at: a broken file reports every
// unknown type, field and operation at once, each with the file, object path, component and field.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "platform/core/asset_pack.h"
#include "platform/core/log.h"
#include "platform/reflect/call.h"
#include "platform/reflect/registry.h"
#include "platform/reflect/suggest.h"
#include "platform/scene/clone.h"
#include "platform/scene/scene.h"

namespace scene {

using Json = nlohmann::json;

LoadError::LoadError(std::vector<std::string> problems)
    : std::runtime_error([&] {
          std::string all;
          for (const auto& p : problems)
              all += (all.empty() ? "" : "\n") + p;
          return all;
      }()),
      problems_(std::move(problems))
{}

namespace {

bool& strictAssetsFlag()
{
    static bool strict = false;
    return strict;
}
bool strictAssets() { return strictAssetsFlag(); }

struct Abort {}; // thrown by fail(): the current field (or object key) is given up, loading goes on

class FileLoader final : public reflect::FieldContext {
public:
    FileLoader(core::World& world, std::string fileName) : world_(world), file_(std::move(fileName)) {}

    // Builds the objects of a parsed file; returns the created roots. Throws LoadError.
    std::vector<core::Object*> build(const Json& doc, bool isTemplate);

    [[noreturn]] void fail(const std::string& message) override
    {
        problems_.push_back(where() + message);
        throw Abort{};
    }

    void resolveObject(const std::string& path, std::function<void(core::Object*)> assign) override
    {
        if (path.empty())
            return;
        fixups_.push_back({place_, path, std::move(assign)});
    }

    // An asset that is not there or cannot be used costs its field, not the scene: one missing picture or
    // sound must not leave the child a black screen. Logged with its place; a strict load (the checks
    // over the shipped scenes) makes it a load error instead.
    void missingAsset(const std::string& problem, const char* instead) override
    {
        if (strictAssets())
            fail(problem);
        core::log(where(), problem, "; ", instead);
    }

    // A template named by a field that is not there or cannot be loaded: logged with the field's place,
    // and the field stays empty. A name that is not a template name at all is the field's error.
    core::Object* templateRoot(const std::string& name) override
    {
        try {
            return &scene::templateRoot(name);
        } catch (const LoadError& e) {
            unusableTemplate(name, e);
            return nullptr;
        }
    }
    std::string assetRoot() const override { return scene::assetRoot(); }

private:
    struct Place {
        std::string objectPath, component, field;
    };
    struct Fixup {
        Place place;
        std::string path;
        std::function<void(core::Object*)> assign;
    };

    // Logs why a template cannot be used (missingAsset: a load error when strict). A name that could never
    // name a file (a path) is the scene's mistake, an error either way.
    void unusableTemplate(const std::string& name, const LoadError& e)
    {
        const bool stem = !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
        if (!stem)
            fail(e.problems().empty() ? "template '" + name + "' could not be loaded" : e.problems().back());
        const bool there = core::assetFileExists(scene::assetRoot() + "/templates/" + name + ".json");
        if (!there) {
            missingAsset("no template '" + name + "' (expected " + scene::assetRoot() + "/templates/" + name + ".json)",
                         "it stands as nothing");
            return;
        }
        if (strictAssets()) {
            const auto& inner = e.problems();
            for (std::size_t i = 0; i + 1 < inner.size(); ++i)
                problems_.push_back(where() + inner[i]);
            fail(inner.empty() ? "template '" + name + "' could not be loaded" : inner.back());
        }
        core::log(where(), "template '", name, "' cannot be used; it stands as nothing:");
        for (const auto& p : e.problems())
            core::log("  ", p);
    }

    std::string where() const
    {
        std::string w;
        if (!place_.objectPath.empty())
            w += "object '" + place_.objectPath + "'";
        if (!place_.component.empty())
            w += std::string(w.empty() ? "" : ", ") + "component '" + place_.component + "'";
        if (!place_.field.empty())
            w += std::string(w.empty() ? "" : ", ") + "field '" + place_.field + "'";
        return file_ + ": " + (w.empty() ? "" : w + ": ");
    }

    core::Object& buildObject(const Json& node, core::Object* parent, const std::string& parentPath);
    void applyPlacement(core::Object& object, const Json& node);
    void buildComponent(core::Object& object, const Json& node, std::size_t index);
    core::Object* findPath(const std::string& path) const;

    core::World& world_;
    std::string file_;
    Place place_;
    std::vector<std::string> problems_;
    std::vector<Fixup> fixups_;
    std::vector<core::Object*> roots_;
};

std::string joinKeys(const std::vector<std::string>& names)
{
    std::string all;
    for (const auto& n : names)
        all += (all.empty() ? "" : ", ") + n;
    return all.empty() ? "(none)" : all;
}

const std::vector<std::string> kObjectKeys{"name",  "tag",        "active",   "position", "rotation",
                                           "scale", "components", "children", "template"};

core::Vec3 readTriple(const Json& j, float fill, reflect::FieldContext& ctx, const char* what)
{
    if (j.is_number())
        return {j.get<float>(), fill == 1 ? j.get<float>() : 0.0f, fill == 1 ? j.get<float>() : 0.0f};
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        ctx.fail(std::string("expected ") + what + ", found " + j.dump());
    float v[3] = {0, 0, fill};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            ctx.fail(std::string("expected ") + what + ", found " + j.dump());
        v[i] = j[i].get<float>();
    }
    return {v[0], v[1], v[2]};
}

} // namespace

void FileLoader::applyPlacement(core::Object& object, const Json& node)
{
    // One look-up per key and no std::function: this runs for every object of every scene.
    auto key = [&](const char* k, auto&& apply) {
        auto it = node.find(k);
        if (it == node.end())
            return;
        place_.field = k;
        try {
            apply(*it);
        } catch (const Abort&) {
        }
        place_.field.clear();
    };
    key("tag", [&](const Json& j) {
        if (!j.is_string())
            fail("expected a string, found " + j.dump());
        object.setTag(j.get<std::string>());
    });
    key("position",
        [&](const Json& j) { object.transform().setLocalPosition(readTriple(j, 0, *this, "[x, y] or [x, y, z]")); });
    key("rotation", [&](const Json& j) {
        core::Vec3 e =
            j.is_number() ? core::Vec3{0, 0, j.get<float>()} : readTriple(j, 0, *this, "degrees z or [x, y, z]");
        object.transform().setLocalEulerAngles(e);
    });
    key("scale",
        [&](const Json& j) { object.transform().setLocalScale(readTriple(j, 1, *this, "a number or [x, y(, z)]")); });
    key("active", [&](const Json& j) {
        if (!j.is_boolean())
            fail("expected true or false, found " + j.dump());
        object.setActive(j.get<bool>());
    });
}

core::Object& FileLoader::buildObject(const Json& node, core::Object* parent, const std::string& parentPath)
{
    const auto nameIt = node.is_object() ? node.find("name") : node.end();
    std::string name = nameIt != node.end() && nameIt->is_string() ? nameIt->get<std::string>() : std::string();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    place_ = {path.empty() ? parentPath + "/(unnamed)" : path, "", ""};

    core::Object* object = nullptr;
    const auto templateIt = node.is_object() ? node.find("template") : node.end();
    if (templateIt != node.end()) {
        place_.field = "template";
        try {
            if (!templateIt->is_string())
                fail("expected a template name, found " + templateIt->dump());
            // One that cannot be used is logged and an empty object of the same name stands in for it.
            if (core::Object* proto = templateRoot(templateIt->get_ref<const std::string&>())) {
                object = &cloneInto(world_, *proto, parent);
                if (!name.empty())
                    object->setName(name);
            }
        } catch (const Abort&) {
        }
        place_.field.clear();
    }
    if (!object)
        object = &world_.createObject(name, parent);
    if (!parent)
        roots_.push_back(object);

    try {
        if (!node.is_object())
            fail("expected an object ({\"name\": ...}), found " + node.dump());
        if (name.empty())
            fail("every object needs a \"name\"");
        for (const auto& [key, value] : node.items()) {
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
                problems_.push_back(file_ + ": object '" + place_.objectPath + "': unknown key '" + key + "'" +
                                    reflect::didYouMean(key, kObjectKeys) +
                                    " (an object has: " + joinKeys(kObjectKeys) + ")");
            }
        }
    } catch (const Abort&) {
        return *object;
    }
    applyPlacement(*object, node);

    if (auto it = node.find("components"); it != node.end()) {
        const Json& list = *it;
        if (!list.is_array()) {
            problems_.push_back(file_ + ": object '" + path + "': \"components\" must be a list");
        } else {
            for (std::size_t i = 0; i < list.size(); ++i) {
                place_ = {path, "", ""};
                buildComponent(*object, list[i], i);
            }
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        const Json& list = *it;
        if (!list.is_array())
            problems_.push_back(file_ + ": object '" + path + "': \"children\" must be a list");
        else
            for (const Json& child : list)
                buildObject(child, object, path);
    }
    return *object;
}

void FileLoader::buildComponent(core::Object& object, const Json& node, std::size_t index)
{
    try {
        const auto typeIt = node.is_object() ? node.find("type") : node.end();
        if (typeIt == node.end() || !typeIt->is_string())
            fail("component " + std::to_string(index) + ": expected {\"type\": name, ...fields}, found " + node.dump());
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        place_.component = typeName;
        const reflect::TypeInfo* type = reflect::findType(typeName);
        if (!type)
            fail("unknown component type" + reflect::didYouMean(typeName, reflect::typeNames()) +
                 " (known types: " + joinKeys(reflect::typeNames()) + ")");
        core::Component* component = reflect::addComponent(object, *type);
        for (const auto& [key, value] : node.items()) {
            if (key == "type")
                continue;
            place_.field = key;
            try {
                if (key == "enabled") {
                    if (!value.is_boolean())
                        fail("expected true or false, found " + value.dump());
                    component->setEnabled(value.get<bool>());
                    continue;
                }
                const reflect::FieldInfo* field = type->field(key);
                if (!field) {
                    std::vector<std::string> names;
                    for (const auto& f : type->fields)
                        names.push_back(f.name);
                    fail("unknown field (" + typeName + " has: " + joinKeys(names) + ")" +
                         reflect::didYouMean(key, names));
                }
                field->read(*component, value, *this);
            } catch (const Abort&) {
            }
        }
    } catch (const Abort&) {
    }
}

core::Object* FileLoader::findPath(const std::string& path) const
{
    std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (core::Object* root : roots_) {
        if (root->name() != first)
            continue;
        if (slash == std::string::npos)
            return root;
        if (core::Object* found = root->find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

std::vector<core::Object*> FileLoader::build(const Json& doc, bool isTemplate)
{
    world_.beginBatch();
    const char* listKey = isTemplate ? "object" : "objects";
    if (!doc.is_object() || !doc.contains(listKey)) {
        problems_.push_back(file_ + ": expected {\"" + listKey + "\": " + (isTemplate ? "{...}" : "[...]") + "}");
    } else if (isTemplate) {
        buildObject(doc[listKey], nullptr, "");
    } else if (!doc[listKey].is_array()) {
        problems_.push_back(file_ + ": \"objects\" must be a list");
    } else {
        for (const Json& node : doc[listKey])
            buildObject(node, nullptr, "");
    }
    // References resolve once every object of the file exists; their checks (an action's operation) may
    // add problems too.
    std::vector<Fixup> fixups;
    fixups.swap(fixups_);
    for (Fixup& f : fixups) {
        place_ = f.place;
        try {
            core::Object* target = findPath(f.path);
            if (!target)
                fail("no object at path '" + f.path + "' in this file");
            f.assign(target);
        } catch (const Abort&) {
        }
    }
    if (!problems_.empty()) {
        for (core::Object* root : roots_)
            world_.destroyImmediate(*root);
        world_.endBatch();
        throw LoadError(problems_);
    }
    world_.endBatch();
    return roots_;
}

namespace {
std::string readFile(const std::string& path)
{
    std::string text;
    if (!core::readAssetFile(path, text))
        throw LoadError({path + ": cannot open the file"});
    return text;
}

// Far deeper than any scene (a few levels of objects, each a few of components and values), far below
// what the recursive walks over the parsed tree (building, copying, printing) can take on a thread's stack.
constexpr int kMaxNesting = 256;

struct TooDeep {};
} // namespace

Json parseJson(const std::string& text, const std::string& fileName)
{
    try {
        // The parser itself keeps its place on the heap; the limit is for everything after it.
        return Json::parse(text, [](int depth, Json::parse_event_t event, Json&) {
            if (depth >= kMaxNesting &&
                (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
                throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        throw LoadError({fileName + ": bad JSON: objects and arrays nested deeper than " + std::to_string(kMaxNesting) +
                         " levels"});
    } catch (const Json::parse_error& e) {
        // Turn the byte offset into line and column for the person fixing the file.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        std::size_t cut = what.find("parse error");
        throw LoadError({fileName + ":" + std::to_string(line) + ":" + std::to_string(column) +
                         ": bad JSON: " + (cut == std::string::npos ? what : what.substr(cut))});
    } catch (const Json::exception& e) {
        // Well-formed but unreadable, such as a number too large for a double ("1e999").
        throw LoadError({fileName + ": bad JSON: " + e.what()});
    }
}

void setStrictAssets(bool strict) { strictAssetsFlag() = strict; }

void loadText(core::World& world, const std::string& text, const std::string& fileName)
{
    Json doc = parseJson(text, fileName);
    FileLoader(world, fileName).build(doc, false);
}

void loadFile(core::World& world, const std::string& path) { loadText(world, readFile(path), path); }

// assets.cpp: the templates loaded so far (a prefetch need not parse them).
std::vector<std::string> loadedTemplateNames();

namespace {
// A scene file read and parsed on a thread of its own while the game waits to enter it, with the
// template files it names that are not loaded yet.
struct Prefetched {
    std::string path;
    std::optional<Json> doc;               // the worker's until joined; empty when unreadable or broken
    std::map<std::string, Json> templates; // by file path; the worker's until joined
    std::thread worker;
    ~Prefetched()
    {
        if (worker.joinable())
            worker.join();
    }
};

std::unique_ptr<Prefetched>& prefetched()
{
    static std::unique_ptr<Prefetched> slot;
    return slot;
}

// The prefetch whose scene is being built: its templates are taken while it builds.
Prefetched*& building()
{
    static Prefetched* job = nullptr;
    return job;
}

// Calls `found` with every template name the parsed file places ("template": "Name", at any depth).
template <typename Found>
void templatesNamedIn(const Json& node, Found& found)
{
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            if (it.key() == "template" && it->is_string())
                found(it->get_ref<const std::string&>());
            else
                templatesNamedIn(*it, found);
    } else if (node.is_array()) {
        for (const Json& item : node)
            templatesNamedIn(item, found);
    }
}

void parseTemplatesOf(Prefetched& job, const std::string& root, std::set<std::string> skip)
{
    std::vector<const Json*> docs{&*job.doc};
    auto found = [&](const std::string& name) {
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
            !skip.insert(name).second)
            return;
        const std::string path = root + "/templates/" + name + ".json";
        std::string text;
        if (!core::readAssetFile(path, text))
            return; // the build reports it
        try {
            docs.push_back(&job.templates.emplace(path, parseJson(text, path)).first->second);
        } catch (const LoadError&) {
        }
    };
    for (std::size_t i = 0; i < docs.size(); ++i) // templates placing templates too
        templatesNamedIn(*docs[i], found);
}

// A parsed file of a scene that has been built: freed on a thread too (a large scene's tree takes a
// tenth of its load to free).
void retire(std::unique_ptr<Prefetched> job)
{
    static std::unique_ptr<Prefetched> retiring;
    retiring.reset(); // the one before, long gone
    job->worker = std::thread([doc = std::move(*job->doc), templates = std::move(job->templates)]() mutable {
        Json gone = std::move(doc);
        std::map<std::string, Json> alsoGone = std::move(templates);
    });
    job->doc.reset();
    job->templates.clear();
    retiring = std::move(job);
}

std::string scenePath(const std::string& name) { return assetRoot() + "/scenes/" + name + ".json"; }
} // namespace

void prefetchScene(const std::string& name)
{
    const std::string path = scenePath(name);
    auto& slot = prefetched();
    if (slot && slot->path == path)
        return;   // asked for already
    slot.reset(); // one at a time: waits for a parse still running (a scene named twice in a row)
    auto job = std::make_unique<Prefetched>();
    job->path = path;
    Prefetched* target = job.get();
    const std::vector<std::string> loaded = loadedTemplateNames();
    job->worker = std::thread([target, root = assetRoot(), skip = std::set<std::string>(loaded.begin(), loaded.end())] {
        std::string text;
        if (!core::readAssetFile(target->path, text))
            return;
        try {
            target->doc = parseJson(text, target->path);
        } catch (const LoadError&) {
            return; // the load parses it again and reports every problem then, as without a prefetch
        }
        parseTemplatesOf(*target, root, skip);
    });
    slot = std::move(job);
}

void finishPrefetch()
{
    if (auto& slot = prefetched(); slot && slot->worker.joinable())
        slot->worker.join();
}

void loadInto(core::World& world, const std::string& name)
{
    const std::string path = scenePath(name);
    if (auto& slot = prefetched(); slot && slot->path == path) {
        std::unique_ptr<Prefetched> job = std::move(slot);
        if (job->worker.joinable())
            job->worker.join(); // mostly done during the wait; else no later than parsing it here
        if (job->doc) {
            building() = job.get();
            try {
                FileLoader(world, path).build(*job->doc, false);
            } catch (...) {
                building() = nullptr;
                throw;
            }
            building() = nullptr;
            retire(std::move(job));
            return;
        }
    }
    loadFile(world, path);
}

core::Object& loadTemplateFile(core::World& library, const std::string& path)
{
    if (Prefetched* job = building())
        if (auto it = job->templates.find(path); it != job->templates.end())
            return *FileLoader(library, path).build(it->second, true).front();
    std::string text = readFile(path);
    Json doc = parseJson(text, path);
    return *FileLoader(library, path).build(doc, true).front();
}

} // namespace scene
