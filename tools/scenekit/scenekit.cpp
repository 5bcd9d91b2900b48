/*
 * Builds scene objects as JSON and writes them to files, or in check mode only records which files
 * differ. An Obj keeps its own fields, components and children apart until toJson joins them,
 * child by child; scenes and templates then both go through writeIfChanged. generatorMain sets the
 * mode first, runs the generator and turns the recorded paths into an exit code. The mode and the
 * list of paths are shared by the whole process, without locking.
 */
#include "tools/scenekit/scenekit.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace scenekit {
namespace {

bool checkOnly = false;
std::vector<std::string> stale;

} // namespace

Obj::Obj(std::string name) : name_(std::move(name)) { node_["name"] = name_; }

Obj& Obj::at(float x, float y, float z)
{
    // A z of 0 is left out, so flat objects get a position of two numbers.
    node_["position"] = z == 0 ? Json{x, y} : Json{x, y, z};
    return *this;
}

Obj& Obj::rotated(float degreesZ)
{
    node_["rotation"] = degreesZ;
    return *this;
}

Obj& Obj::scaled(float s)
{
    node_["scale"] = s;
    return *this;
}

Obj& Obj::scaled(float x, float y)
{
    node_["scale"] = {x, y, 1};
    return *this;
}

Obj& Obj::tagged(std::string tag)
{
    node_["tag"] = std::move(tag);
    return *this;
}

Obj& Obj::inactive()
{
    node_["active"] = false;
    return *this;
}

Obj& Obj::fromTemplate(std::string templateName)
{
    node_["template"] = std::move(templateName);
    return *this;
}

// Always appends, so a second call with the same type adds a second component. The fields are
// copied after type, so a field called "type" would replace it.
Obj& Obj::with(const std::string& type, Json fields)
{
    Json c = Json::object();
    c["type"] = type;
    for (auto& [k, v] : fields.items())
        c[k] = v;
    components_.push_back(std::move(c));
    return *this;
}

Obj& Obj::add(Obj child)
{
    children_.push_back(std::move(child));
    return *this;
}

// The reference points into components_, so a later with() can leave it dangling. A missing type
// throws, whereas child() returns null.
Json& Obj::component(const std::string& type)
{
    for (auto it = components_.rbegin(); it != components_.rend(); ++it)
        if ((*it)["type"] == type)
            return *it;
    throw std::logic_error("object '" + name_ + "' has no component " + type);
}

// Looks at direct children only and returns the first match. The pointer may dangle after the next
// add().
Obj* Obj::child(const std::string& name)
{
    for (Obj& c : children_)
        if (c.name_ == name)
            return &c;
    return nullptr;
}

Json Obj::toJson() const
{
    Json j = node_;
    if (!components_.empty())
        j["components"] = components_;
    if (!children_.empty()) {
        Json list = Json::array();
        for (const Obj& c : children_)
            list.push_back(c.toJson());
        j["children"] = list;
    }
    return j;
}

// Rounding before the division by 10 keeps one decimal: size 76 gives an outline of 4.6 and a
// shadow of 5.3.
Json lettering(const std::string& text, float size, const std::string& colour)
{
    // Rim and shadow in proportion to the letters, as the art's outline is to its lettering.
    return {{"text", text},
            {"fontSize", size},
            {"bold", true},
            {"color", colour},
            {"bestFit", true},
            {"outline", std::round(size * 0.6) / 10},
            {"shadow", std::round(size * 0.7) / 10},
            {"raycastTarget", false}};
}

Json action(const std::string& targetPath, const std::string& op, Json arg)
{
    Json a{{"target", targetPath}, {"op", op}};
    // Only null means no argument; an arg of 0 is written.
    if (!arg.is_null())
        a["arg"] = std::move(arg);
    return a;
}

Json sceneJson(const std::vector<Obj>& roots)
{
    Json list = Json::array();
    for (const Obj& r : roots)
        list.push_back(r.toJson());
    return Json{{"objects", list}};
}

void writeIfChanged(const std::string& path, const std::string& text)
{
    // Read and written in binary, so the comparison is byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == text)
            return;
    }
    if (checkOnly) {
        stale.push_back(path);
        return;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void writeScene(const std::string& path, const std::vector<Obj>& roots)
{
    // The indent and the final newline are part of the compared text, so changing either makes
    // every generated file differ.
    writeIfChanged(path, sceneJson(roots).dump(1) + "\n");
}

void writeTemplate(const std::string& path, const Obj& root)
{
    writeIfChanged(path, Json{{"object", root.toJson()}}.dump(1) + "\n");
}

// Clears the list whichever way the mode is switched, so staleFiles() must be read first.
void setCheckOnly(bool on)
{
    checkOnly = on;
    stale.clear();
}

const std::vector<std::string>& staleFiles() { return stale; }

int generatorMain(int argc, char** argv, const char* tool, const char* folderName,
                  const std::function<void(const std::string& folder)>& generate)
{
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] %s\n", tool, folderName);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    setCheckOnly(check);
    try {
        generate(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", tool, e.what());
        return 1;
    }
    // Outside check mode nothing is ever recorded, so a run without an exception ends here.
    if (stale.empty())
        return 0;
    for (const std::string& path : stale)
        std::fprintf(stderr, "%s: %s is not what the generator writes now\n", tool, path.c_str());
    std::fprintf(stderr, "%s: rewrite them with `%s %s` and commit the result\n", tool, tool, folder.c_str());
    return 1;
}

} // namespace scenekit
