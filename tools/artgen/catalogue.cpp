/*
 * Turns a finished ArtKit into the catalogue text. catalogueJson walks the kit's trucks, crushed
 * pairs, tracks, groups and sprites, builds one ordered JSON tree from them, and passes the dumped
 * text through compactArrays before returning it. Lengths go through units, which converts pixels
 * to world units, and the callers negate y for offsets because sprite y grows downwards. Nothing
 * here changes the kit or writes to disk.
 */
#include "tools/artgen/catalogue.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace artgen {

namespace {

using Json = nlohmann::ordered_json;

// World units, y up, rounded to a thousandth so the text stays short and stable.
double units(double px) { return std::round(px / kPixelsPerUnit * 1000) / 1000 + 0.0; }

// Width and height carry no direction, so unlike the offsets they are not negated.
Json size(const Box& b) { return Json::array({units(b.width()), units(b.height())}); }

// Puts arrays of plain values ([x, y] pairs, name lists) on one line; objects keep their indented form.
std::string compactArrays(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') {
            const size_t end = text.find(']', i);
            const std::string inner = text.substr(i + 1, end - i - 1);
            // An array that holds an object or another array fails this test. Its bracket is then
            // copied as it is and the scan moves on into it, so inner arrays still get their turn.
            if (end != std::string::npos && inner.find_first_of("{[") == std::string::npos) {
                std::string flat = "[";
                bool quoted = false;
                // Drops line breaks and spaces outside quotes and puts one space after each comma,
                // so "[", "1.5,", "2.0", "]" on four lines become [1.5, 2.0]. Spaces inside quoted
                // names have to survive, hence the quote tracking.
                for (char ch : inner) {
                    if (ch == '"' && (flat.empty() || flat.back() != '\\'))
                        quoted = !quoted;
                    if (!quoted && (ch == '\n' || ch == ' '))
                        continue;
                    flat += ch;
                    if (!quoted && ch == ',')
                        flat += ' ';
                }
                out += flat + "]";
                // Stops on the closing bracket, which is already written; the loop's own increment
                // then steps past it.
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

std::string catalogueJson(const ArtKit& kit)
{
    // ordered_json keeps insertion order, so the order of the statements below is the order of
    // keys in the output. Moving one changes the file.
    Json root;
    root["format"] = "truckyard-art/1";
    root["pixelsPerUnit"] = kPixelsPerUnit;
    root["sortingLayers"] = Json::array();
    for (const char* layer : kSortingLayers)
        root["sortingLayers"].push_back(layer);

    Json trucks = Json::array();
    for (const TruckEntry& t : kit.trucks) {
        Json truck;
        truck["index"] = t.design->number;
        truck["id"] = t.design->id;
        truck["name"] = t.design->name;
        truck["colour"] = t.design->main.str();
        truck["thumbnail"] = t.thumbnail;
        // The thumbnail's canvas is shared by all trucks and not centred on the truck, so say where it sits.
        if (const Sprite* thumb = kit.find(t.thumbnail)) {
            const Pt c = thumb->frame().centre();
            truck["thumbnailOffset"] = Json::array({units(c.x), units(-c.y)});
        }
        truck["parts"] = Json::array();
        for (const TruckPartEntry& p : t.parts) {
            // The offset is the centre of the part's frame. Negating a centre of 0 gives -0.0,
            // which the + 0.0 in units turns back into plain 0 so that no minus sign reaches the
            // text.
            const Pt c = p.frame.centre();
            Json part;
            part["part"] = p.role;
            part["sprite"] = p.sprite;
            part["outline"] = p.outline;
            part["offset"] = Json::array({units(c.x), units(-c.y)});
            part["size"] = size(p.frame);
            // The key is present for all parts, with null for those that have no wheel name.
            part["wheel"] = p.wheel.empty() ? Json(nullptr) : Json(p.wheel);
            truck["parts"].push_back(part);
        }
        trucks.push_back(truck);
    }
    root["trucks"] = trucks;

    Json enemies = Json::array(), crushed = Json::array();
    // Both lists are filled from the same pairs, which keeps them in the same order.
    for (const auto& [enemy, flat] : kit.crushed) {
        enemies.push_back(enemy);
        crushed.push_back(Json{{"enemy", enemy}, {"crushed", flat}});
    }
    root["enemies"] = enemies;
    root["crushed"] = crushed;

    Json tracks = Json::array();
    // Track indices start at 1 and follow the order of kit.tracks, so reordering the tracks
    // renumbers them. Trucks instead carry the number from their design.
    int index = 1;
    for (const TrackEntry& t : kit.tracks) {
        tracks.push_back(Json{{"index", index++},
                              {"id", t.id},
                              {"name", t.name},
                              {"background", t.background},
                              {"ground", t.ground},
                              {"edge", t.edge},
                              {"decorations", t.decorations}});
    }
    root["tracks"] = tracks;
    // Groups whose name starts with "truck_" are left out. The rest become top-level keys, so a
    // group must not share its name with a key set elsewhere in this function, or one would
    // replace the other.
    for (const auto& [group, names] : kit.groups)
        if (group.rfind("truck_", 0) != 0)
            root[group] = names;

    Json sizes = Json::object();
    for (const Sprite& s : kit.sprites)
        sizes[s.name()] = size(s.frame());
    root["sprites"] = sizes;
    // Compacting works on the indented text, so it has to come after dump. dump throws if a name
    // is not valid UTF-8.
    return compactArrays(root.dump(2)) + "\n";
}

} // namespace artgen
