// The templates the levels share: one file per truck, enemy car, the crate, the coin and the balloons.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "tools/levelgen/levelgen.h"

namespace levelgen {
namespace {

// Turns the art catalogue into the template files that the level scenes refer to by name. Reading
// comes first: readCatalogue checks the counts that the rest of the generator relies on. Then
// writeTemplates builds one object tree per truck, enemy car and balloon colour, plus the crate
// and the coin, and saves each under the name the scenes use. The name functions are shared with
// the scene code, so a file name, its root object and the references to it stay in step. Small
// helpers supply the repeated colliders, wheel joints and exhaust smoke.
std::string two(int n)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// The trigger key is written only when asked for, so solid boxes carry no isTrigger at all.
Json box(float w, float h, float x = 0, float y = 0, bool trigger = false)
{
    Json j{{"size", {w, h}}, {"offset", {x, y}}};
    if (trigger)
        j["isTrigger"] = true;
    return j;
}

// The anchor is a point on the chassis; the connected anchor of 0, 0 is the wheel's own centre, so
// a wheel is pulled to the anchor wherever its picture was placed.
Json joint(const std::string& wheelPath, float x, float y)
{
    return {{"connectedBody", wheelPath}, {"anchor", {x, y}}, {"connectedAnchor", {0, 0}}, {"frequency", 4},
            {"dampingRatio", 0.7},        {"angle", 90},      {"maxMotorTorque", 1500}};
}

// A single burst of five puffs, neither looping nor playing by itself. World space leaves the
// puffs behind where they were blown while the truck drives on.
Obj smoke(float x, float y)
{
    Obj o("smoke");
    o.at(x, y).rotated(120).with("ParticleSystem", {{"duration", 0.4},
                                                    {"looping", false},
                                                    {"playOnAwake", false},
                                                    {"simulationSpace", "world"},
                                                    {"startLifetime", {0.4, 0.8}},
                                                    {"startSpeed", {0.8, 1.6}},
                                                    {"startSize", {0.3, 0.5}},
                                                    {"sizeOverLife", {0.6, 1.8}},
                                                    {"startColor", "#ffffffdd"},
                                                    {"endColor", "#ffffff00"},
                                                    {"rateOverTime", 0},
                                                    {"bursts", {{{"time", 0}, {"count", 5}}}},
                                                    {"angle", 20},
                                                    {"radius", 0.1},
                                                    {"sprite", "smoke_puff"},
                                                    {"sortingLayer", "10"},
                                                    {"orderInLayer", 20}});
    return o;
}

// Goes through the parts once, drawing order first to last, and sorts them into wheels, body and
// the rest. Children are added only afterwards, because their order in the tree is fixed while the
// catalogue's order is about drawing.
Obj truck(const Truck& t)
{
    const std::string name = truckTemplateName(t.index);
    Obj root(name);
    root.tagged("Player")
        .with("Rigidbody2D", {{"mass", 4}, {"linearDrag", 0.2}, {"angularDrag", 5}})
        .with("BoxCollider2D", box(3.3f, 0.9f, 0, 0.05f))
        .with("WheelJoint2D", joint(name + "/WheelBack", -1.08f, -0.57f))
        .with("WheelJoint2D", joint(name + "/WheelFront", 1.08f, -0.57f))
        // Both joint fields name the chassis; the controller tells its two joints apart by their wheels.
        .with("CarController", {{"speed", 18000}, {"backWheel", name}, {"frontWheel", name}})
        .with("Detection");
    // Children 0 and 1 are the wheels, child 2 the body: the level puts them on the truck's layer.
    int order = 0;
    std::vector<Obj> others;
    Obj* body = nullptr;
    Obj wheels[2] = {Obj("WheelBack"), Obj("WheelFront")};
    Obj bodyObj("Body");
    // Fallbacks: the lowest roof height, and the place of the smoke for a truck without an exhaust
    // part.
    float roof = 1.0f, exhaustX = -1.6f, exhaustY = 0.3f;
    for (const Part& p : t.parts) {
        Json sprite{{"sprite", p.sprite}, {"sortingLayer", "10"}, {"orderInLayer", order++}};
        // The highest top edge so far, each capped at 1.6 so a tall mast or ladder can't lift the
        // roof sensor far off the cab. A part at y 0.9 with height 1 gives 1.4; one reaching 2.3
        // counts as 1.6.
        roof = std::max(roof, std::min(p.y + p.h / 2, 1.6f));
        if (p.part == "wheel_back" || p.part == "wheel_front") {
            Obj& w = wheels[p.part == "wheel_back" ? 0 : 1];
            w.at(p.x, p.y)
                .tagged("Player")
                .with("SpriteRenderer", sprite)
                .with("Rigidbody2D", {{"mass", 1}, {"angularDrag", 0.05}})
                .with("CircleCollider2D", {{"radius", 0.55}, {"friction", 1.5}});
            // Only the back wheel gets this component; otherwise both wheels are alike.
            if (p.part == "wheel_back")
                w.with("Wheels");
        } else if (p.part == "body") {
            bodyObj.at(p.x, p.y).with("SpriteRenderer", sprite);
            // Used only to tell whether a body was found; the object itself is moved into the tree
            // further down.
            body = &bodyObj;
        } else {
            if (p.part == "exhaust") {
                // The left end of the pipe, which is the rear since trucks face right: centre -1.2
                // and width 0.8 give -1.6.
                exhaustX = p.x - p.w / 2;
                exhaustY = p.y;
            }
            Obj part(p.part);
            part.at(p.x, p.y).with("SpriteRenderer", sprite);
            others.push_back(std::move(part));
        }
    }
    if (!body)
        throw std::runtime_error(name + " has no body part");
    // These three must be added first and in this order to get the child numbers 0, 1 and 2.
    // Further children may follow but never come before them.
    root.add(std::move(wheels[0])).add(std::move(wheels[1])).add(std::move(bodyObj));
    for (Obj& o : others)
        root.add(std::move(o));
    root.add(smoke(exhaustX, exhaustY));
    // Sensors: crushing and smashing from the bumper back over the whole truck (it may land on a crate from
    // above), the race sensor high at the front (never on the
    // ground while driving), the roof sensor on top (on the ground only when the truck lies on its roof).
    Obj hazard("Hazard");
    // Reaches from 1.7 behind the centre to 2.7 ahead, about one unit beyond the front of the
    // chassis box, and from -1.25 to 0.75 in height, so it meets a car or crate before the solid
    // chassis does.
    hazard.with("BoxCollider2D", box(4.4f, 2.0f, 0.5f, -0.25f, true));
    Obj path("PathSensor");
    // The rival's ghost carries the counterpart at the same local height of 1.0; their overlap is
    // small, so tune the two together.
    path.tagged("path").with("BoxCollider2D", box(0.6f, 0.6f, 1.3f, 1.0f, true)).with("GameOver");
    Obj roofSensor("RoofSensor");
    // Centred on the roof line, so half of its 0.3 stands out above the truck and touches first
    // when it lies upside down.
    roofSensor.with("BoxCollider2D", box(1.8f, 0.3f, 0, roof, true)).with("GameOver");
    root.add(std::move(hazard)).add(std::move(path)).add(std::move(roofSensor));
    return root;
}

Obj enemy(const std::string& stem)
{
    // Named after its crushed look: the level finds the crushed sprite by the car's name.
    Obj root(stem + "_crushed");
    // Eight corners, counterclockwise and convex, with a flat bottom 2 units wide at -0.705 that
    // lets the car stand still. The height at which levels place the car depends on that bottom.
    Json outline = Json::array();
    for (auto [x, y] : {std::pair{-1.0f, -0.705f},
                        {1.0f, -0.705f},
                        {1.15f, -0.2f},
                        {1.1f, 0.2f},
                        {0.45f, 0.66f},
                        {-0.7f, 0.66f},
                        {-1.15f, 0.15f},
                        {-1.15f, -0.3f}})
        outline.push_back({x, y});
    root.tagged("EnemyCar")
        .with("SpriteRenderer", {{"sprite", stem}, {"orderInLayer", 5}})
        .with("Rigidbody2D", {{"mass", 3}, {"angularDrag", 3}})
        .with("PolygonCollider2D", {{"points", outline}, {"friction", 1}});
    // Stars and crushing sound sit together on a child, both waiting to be started. World space
    // keeps the stars where they burst even if the car moves.
    Obj part("coinPart");
    part.at(0, 0.2f)
        .with("ParticleSystem", {{"duration", 0.5},
                                 {"looping", false},
                                 {"playOnAwake", false},
                                 {"simulationSpace", "world"},
                                 {"startLifetime", {0.5, 0.9}},
                                 {"startSpeed", {3, 6}},
                                 {"startSize", {0.45, 0.8}},
                                 {"startRotation", {0, 360}},
                                 {"spin", {-180, 180}},
                                 {"sizeOverLife", {1, 0.3}},
                                 {"gravity", {0, -9}},
                                 {"rateOverTime", 0},
                                 {"bursts", {{{"time", 0}, {"count", 18}}}},
                                 {"shape", "cone"},
                                 {"angle", 50},
                                 {"sprite", "star_particle"},
                                 // Over the trucks, under the level's canvas (its panels and countdown).
                                 {"sortingLayer", "10"},
                                 {"orderInLayer", 50}})
        .with("AudioSource", {{"clip", "crush"}, {"playOnAwake", false}});
    root.add(std::move(part));
    return root;
}

// The whole crate and its six pieces are in one template; the pieces wait inactive inside the
// crate's outline.
Obj crate()
{
    Obj root("Crate");
    Json square = Json::array({{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}});
    root.tagged("box")
        .with("SpriteRenderer", {{"sprite", "crate"}, {"orderInLayer", 4}})
        .with("PolygonCollider2D", {{"points", square}})
        .with("AudioSource", {{"clip", "box_break"}, {"playOnAwake", false}});
    const float at[6][2] = {{-0.2f, 0.3f},  {0.2f, 0.25f},  {-0.3f, -0.1f},
                            {0.25f, -0.1f}, {-0.1f, -0.3f}, {0.2f, -0.35f}};
    for (int i = 0; i < 6; ++i) {
        Obj piece("Piece" + std::to_string(i + 1));
        // The pieces have bodies but no colliders, so once active they fall freely and can't block
        // the wheels. They are drawn above the crate, 6 against 4.
        piece.at(at[i][0], at[i][1])
            .inactive()
            .with("SpriteRenderer", {{"sprite", "crate_piece_" + std::to_string(i + 1)}, {"orderInLayer", 6}})
            .with("Rigidbody2D", {{"mass", 0.2}, {"angularDrag", 0.5}});
        root.add(std::move(piece));
    }
    return root;
}

// The scale also shrinks the collider: radius 0.5 becomes 0.3 in the level. As a trigger it
// doesn't slow the truck.
Obj coin()
{
    Obj root("Coin");
    root.scaled(0.6f)
        .with("SpriteRenderer", {{"sprite", "coin"}, {"orderInLayer", 8}})
        .with("CircleCollider2D", {{"radius", 0.5}, {"isTrigger", true}})
        .with("Coins");
    return root;
}

// Drawn at 60, above the fireworks at 50 on the same layer. The trigger circle sits 0.3 up,
// covering -0.2 to 0.8. The name must match the "Balloon_" entries the level lists for
// GameManager.
Obj balloon(const std::string& colour)
{
    Obj root("Balloon_" + colour);
    root.with("SpriteRenderer", {{"sprite", "balloon_" + colour}, {"sortingLayer", "10"}, {"orderInLayer", 60}})
        .with("CircleCollider2D", {{"radius", 0.5}, {"offset", {0, 0.3}}, {"isTrigger", true}})
        .with("Ballons");
    return root;
}

} // namespace

// Two digits keep the names the same length, "Truck07" beside "Truck12". The result serves as file
// name, object name and first part of the wheel paths.
std::string truckTemplateName(int truck) { return "Truck" + two(truck); }

// Replaces everything up to the first underscore: "enemy_sedan" becomes "Enemy_sedan". Without an
// underscore, find returns npos, npos + 1 wraps to 0 and the whole name is kept.
std::string enemyTemplateName(const std::string& enemy) { return "Enemy_" + enemy.substr(enemy.find('_') + 1); }

// Throws on a file that can't be opened, on broken JSON and on a missing key, so nothing is
// generated from half a catalogue.
Catalogue readCatalogue(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    Json j = Json::parse(in);
    Catalogue c;
    for (const auto& t : j.at("trucks")) {
        Truck truck;
        truck.index = t.at("index").get<int>();
        for (const auto& p : t.at("parts"))
            truck.parts.push_back({p.at("part").get<std::string>(), p.at("sprite").get<std::string>(),
                                   p.at("offset")[0].get<float>(), p.at("offset")[1].get<float>(),
                                   p.at("size")[0].get<float>(), p.at("size")[1].get<float>()});
        c.trucks.push_back(std::move(truck));
    }
    for (const auto& e : j.at("enemies"))
        c.enemies.push_back(e.get<std::string>());
    for (const auto& t : j.at("tracks"))
        c.themes.push_back({t.at("id").get<std::string>(), t.at("background").get<std::string>(),
                            t.at("ground").get<std::string>(), t.at("edge").get<std::string>(),
                            t.at("decorations").get<std::vector<std::string>>()});
    c.sizes = j.at("sprites");
    // Later code counts on these numbers without checking: trucks are listed up to 20, themes are
    // chosen with a remainder of 6, and enemy cars with a remainder of their count, which must not
    // be 0.
    if (c.trucks.size() != 20 || c.themes.size() != 6 || c.enemies.empty())
        throw std::runtime_error(path + ": expected 20 trucks, 6 tracks and enemy cars");
    return c;
}

// The file names here are the ones scenes pass to fromTemplate, without ".json"; renaming one
// means renaming it there too.
void writeTemplates(const std::string& root, const Catalogue& catalogue)
{
    for (const Truck& t : catalogue.trucks)
        scenekit::writeTemplate(root + "/" + truckTemplateName(t.index) + ".json", truck(t));
    for (const std::string& e : catalogue.enemies)
        scenekit::writeTemplate(root + "/" + enemyTemplateName(e) + ".json", enemy(e));
    scenekit::writeTemplate(root + "/Crate.json", crate());
    scenekit::writeTemplate(root + "/Coin.json", coin());
    for (const char* colour : kBalloonColours)
        scenekit::writeTemplate(root + "/Balloon_" + std::string(colour) + ".json", balloon(colour));
}

} // namespace levelgen
