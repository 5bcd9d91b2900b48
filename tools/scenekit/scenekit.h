#pragma once
// Building scene and template files from code (docs/scene-format.md), for the generators of repetitive
// scenes: twenty truck pages, twenty garages, sixteen levels.
//
//   scenekit::Obj play("Play");
//   play.at(0, -200).with("Rect", {{"sizeDelta", {220, 220}}}).with("Image", {{"sprite", "btn_play"}});
//   scenekit::writeScene("assets/scenes/MainMenu.json", {camera, canvas});
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenekit {

using Json = nlohmann::json;

class Obj {
public:
    explicit Obj(std::string name);

    Obj& at(float x, float y, float z = 0);
    Obj& rotated(float degreesZ);
    Obj& scaled(float s);
    Obj& scaled(float x, float y);
    Obj& tagged(std::string tag);
    Obj& inactive();
    Obj& fromTemplate(std::string templateName);
    // Adds a component {"type": type, ...fields}.
    Obj& with(const std::string& type, Json fields = Json::object());
    Obj& add(Obj child);
    // The component of that type added last (to set fields after the fact).
    Json& component(const std::string& type);
    Obj* child(const std::string& name);
    std::vector<Obj>& children() { return children_; }

    const std::string& name() const { return name_; }
    Json toJson() const;

private:
    std::string name_;
    Json node_;
    std::vector<Json> components_;
    std::vector<Obj> children_;
};

// The fields of a Text lettered like the art's titles: bold letters (white unless given) with a dark rim
// and drop shadow, shrunk to fit its box, so a longer translation never spills out of its ribbon or sign.
Json lettering(const std::string& text, float size, const std::string& colour = "#ffffff");

// Wired action list entry: {"target": path, "op": op, "arg": arg}.
Json action(const std::string& targetPath, const std::string& op, Json arg = nullptr);

Json sceneJson(const std::vector<Obj>& roots);
// Writes only when the text changed, so generated files keep their times and diffs stay quiet.
void writeScene(const std::string& path, const std::vector<Obj>& roots);
void writeTemplate(const std::string& path, const Obj& root);
void writeIfChanged(const std::string& path, const std::string& text);

// Check mode: writeIfChanged writes nothing and records each file whose text would change (or that is
// missing). The drift tests run every generator so: a generator and its committed output agree.
void setCheckOnly(bool on);
const std::vector<std::string>& staleFiles();

// A generator's main: `TOOL [--check] FOLDER`. Calls generate(FOLDER); returns 0, or 1 after an error or
// (with --check) when any file is out of date, naming each and the command that rewrites it.
int generatorMain(int argc, char** argv, const char* tool, const char* folderName,
                  const std::function<void(const std::string& folder)>& generate);

} // namespace scenekit
