// garagegen: writes the garage scene "TruckAssembling" for all twenty trucks from the art catalogue.
//
// Rerun after changing anything here or assets/trucks.json:
//   cmake --build build/<you> --target garagegen
//   build/<you>/tools/garagegen/garagegen assets
// It writes assets/scenes/TruckAssembling.json and the templates of its repeated pieces
// (assets/templates/Garage*.json), each only when its text changed.
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/garagegen/garage_scene.h"
#include "tools/garagegen/numbers.h"
#include "tools/scenekit/scenekit.h"

namespace {

// Reads the catalogue into trucks, keeping the order of the trucks and of their parts, as slots
// are later named by part position. A missing key or malformed JSON throws, as do the checks at
// the end.
std::vector<garagegen::Truck> readTrucks(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    std::vector<garagegen::Truck> trucks;
    for (const auto& t : catalogue.at("trucks")) {
        garagegen::Truck truck;
        truck.index = t.at("index").get<int>();
        truck.name = t.at("name").get<std::string>();
        for (const auto& p : t.at("parts"))
            truck.parts.push_back({p.at("part").get<std::string>(), p.at("sprite").get<std::string>(),
                                   p.at("outline").get<std::string>(), p.at("offset")[0].get<float>(),
                                   p.at("offset")[1].get<float>(), p.at("size")[0].get<float>(),
                                   p.at("size")[1].get<float>()});
        trucks.push_back(std::move(truck));
    }
    // The garage's manager takes the first truck without checking that there is one.
    if (trucks.empty())
        throw std::runtime_error(path + " lists no trucks");
    // Lists in the scene are filled by position while paths use the index, so the two must agree.
    // Indexes 1, 3 fail at the second truck, where 2 is expected; gaps, duplicates and a start at
    // 0 are refused the same way.
    for (std::size_t i = 0; i < trucks.size(); ++i)
        if (trucks[i].index != static_cast<int>(i) + 1)
            throw std::runtime_error(path + ": trucks must be numbered 1, 2, ... in order");
    return trucks;
}

} // namespace

int main(int argc, char** argv)
{
    return scenekit::generatorMain(argc, argv, "garagegen", "ASSETS_FOLDER", [](const std::string& assets) {
        // Read before anything is written, so a bad catalogue leaves the existing scene and
        // templates as they were.
        const std::vector<garagegen::Truck> trucks = readTrucks(assets + "/trucks.json");
        // Takes the document by value because shortening the floats changes it in place. The
        // templates go through here; the scene has its own text layout from sceneText().
        auto write = [](const std::string& path, nlohmann::json doc) {
            garagegen::shortenFloats(doc);
            scenekit::writeIfChanged(path, doc.dump(1) + "\n");
        };
        nlohmann::json scene = scenekit::sceneJson(garagegen::garageScene(trucks));
        garagegen::shortenFloats(scene);
        scenekit::writeIfChanged(assets + "/scenes/TruckAssembling.json", garagegen::sceneText(scene));
        write(assets + "/templates/" + garagegen::kBubbleTemplate + ".json",
              {{"object", garagegen::bubbleTemplate().toJson()}});
        // Kinds count from 1, so the last one, 4, is included.
        for (int kind = 1; kind <= garagegen::kDirtKinds; ++kind)
            write(assets + "/templates/" + garagegen::dirtTemplateName(kind) + ".json",
                  {{"object", garagegen::dirtTemplate(kind).toJson()}});
    });
}
