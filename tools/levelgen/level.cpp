// One driving level: camera, controllers, ground, the twenty trucks, the rival, hazards, coins, side cars,
// the finish and the canvas.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/levelgen/levelgen.h"
#include "tools/levelgen/tracks.h"
#include "tools/servicesgen/settings_pieces.h"

namespace levelgen {
namespace {

// Builds the whole object tree of one driving level in memory and returns it as a list of root
// objects. Objects refer to one another by path strings such as "Rival/WheelBack", so a name
// changed in one helper must also change in the lists that mention it. Heights come from surfaceY
// and sprite heights from the catalogue, so pieces follow the ground. Places that look random come
// from Dice seeded with the level number, which makes the order of the draws part of the result.
// Enemy cars and crates share one list of taken places: cars are placed first and crates fit
// around them.
constexpr float kLaneOffset = 50; // the rival's hidden copy of the track lies this far below
constexpr float kTruckStartX = 0;
constexpr float kRivalStartX = -1.5f;
constexpr float kRivalWheelRadius = 0.3f;

// A small deterministic generator, so every run writes the same files.
class Dice {
public:
    // The + 1 gives seed 0 a state of 1: unit() only shifts and xors, so a state of 0 would stay 0
    // and repeat the same draw.
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float unit()
    {
        // Each draw changes the state, so one call more or fewer moves every later result of the
        // same Dice. The remainder below gives 0 to 0.99999, never 1.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ % 100000) / 100000.0f;
    }
    // Needs n of at least 1. With n = 3 a draw of 0.7 gives 2.1, cut to 2; the min holds the
    // result at n - 1 should the float product round up to n.
    int below(int n) { return std::min(n - 1, static_cast<int>(unit() * static_cast<float>(n))); }

private:
    std::uint32_t state_;
};

// Rounds to hundredths. Callers round only the final place and take the ground height at the
// unrounded x.
float round2(float v) { return std::round(v * 100) / 100; }

// The flattest free place near x: enemy cars and crates stand there instead of sliding down a hill, and
// never on one another (a car crushed on top of a crate would stay hanging in the air).
float flattestNear(int level, std::vector<float>& taken, float x, float reach = 12)
{
    // The huge starting slope doubles as the mark for "nothing found": real slopes stay far below
    // it, so it is tested after the loop.
    float best = x, bestSlope = 1e9f;
    for (float at = x - reach; at <= x + reach; at += 0.32f) {
        bool free = true;
        for (float t : taken)
            free = free && std::abs(at - t) >= 7;
        // The slope is the height difference across 1.6 units, about the width of a car or crate,
        // so a hilltop with equal sides counts as flat.
        float slope = std::abs(surfaceY(level, at + 0.8f) - surfaceY(level, at - 0.8f));
        // The small margin makes the leftmost of nearly equal places win, so float noise on a flat
        // stretch can't move the choice.
        if (free && slope < bestSlope - 1e-4f) {
            bestSlope = slope;
            best = at;
        }
    }
    if (bestSlope > 1e8f)
        throw std::runtime_error("no free place for a car or crate near x " + std::to_string(x));
    // Recording the place here is what keeps the next call at least 7 units away from it; callers
    // must pass the same list each time.
    taken.push_back(best);
    return best;
}

// Which of the level's two themes a truck drives: odd trucks the level's own, even trucks another.
int themeOf(int level, int truck) { return (truck % 2 == 1 ? level - 1 : level + 2) % 6; }

// Turns the track line into [x, y] pairs. Starting from an array keeps an empty line an empty list
// instead of null.
Json surfaceJson(const std::vector<Point>& line)
{
    Json j = Json::array();
    for (const Point& p : line)
        j.push_back({p.x, p.y});
    return j;
}

// The rival's motor speed: a young child wins level 1 easily (about half the truck's pace); by level 16
// the rival is close to the truck's pace, so stopping or driving backwards loses the race.
float rivalSpeedMetres(int level) { return 3.9f + 0.12f * static_cast<float>(level - 1); }

// The background is a child of the camera and so travels with it. Neither sprite is set here: the
// Controller object gets the list of backgrounds and the path to this one. The names "Background"
// and "Copy" are part of those paths.
Obj camera()
{
    Obj cam("Main Camera");
    cam.tagged("MainCamera")
        .at(kTruckStartX, kStartY + 1.7f, -10)
        .with("Camera", {{"size", 3.6}, {"backgroundColor", "#8fd8ff"}})
        .with("CameraController");
    Obj bg("Background");
    bg.at(0, 0, 20)
        .with("SpriteRenderer", {{"sortingLayer", "Background"}})
        .with("BackgroundScroll", {{"scroll", 0.3}, {"copy", "Main Camera/Background/Copy"}});
    Obj copy("Copy");
    copy.with("SpriteRenderer", {{"sortingLayer", "Background"}});
    bg.add(std::move(copy));
    cam.add(std::move(bg));
    return cam;
}

// The look of the track for one theme: it has no points of its own but names the "Ground" object
// as its shape. It starts inactive, and its name must equal the "Tracks/Track_" entry that
// levelScene lists for the trucks driving this theme.
Obj themedTrack(int level, int theme, const Catalogue& c, const std::vector<Point>& line)
{
    const Theme& t = c.themes[static_cast<std::size_t>(theme)];
    Obj track("Track_" + t.id);
    track.inactive().with(
        "TrackGround", {{"shape", "Ground"}, {"groundSprite", t.ground}, {"edgeSprite", t.edge}, {"orderInLayer", 2}});
    Dice dice(static_cast<std::uint32_t>(level * 31 + theme));
    int n = 0;
    // Steps of 7 to just under 12 units. The draw sits in the loop header, so it also happens
    // after a continue.
    for (float x = -6; x < 205; x += 7 + 5 * dice.unit()) {
        // Leaves 4 units on both sides of the finish free of decorations, so nothing stands behind
        // the flag.
        if (std::abs(x - kFinishX) < 4)
            continue;
        const std::string& stem =
            t.decorations[static_cast<std::size_t>(dice.below(static_cast<int>(t.decorations.size())))];
        // A sprite is placed by its centre: one 2 units high goes 0.75 above the surface, which
        // leaves its feet 0.25 below it.
        float y = surfaceY(level, x);
        Obj d("Decoration" + std::to_string(++n));
        // Feet a little into the ground, behind the ground's edge.
        d.at(round2(x), round2(y + c.height(stem) / 2 - 0.25f))
            .with("SpriteRenderer", {{"sprite", stem}, {"orderInLayer", 0}});
        track.add(std::move(d));
    }
    (void)line;
    return track;
}

// Variant 0 starts at x = 10 and variant 1 at 14, each with its own seed, so the odd and the even
// trucks find different coins on the same ground.
Obj coinLayout(const std::string& name, int level, int variant)
{
    Obj layout(name);
    layout.inactive();
    Dice dice(static_cast<std::uint32_t>(level * 97 + variant * 13));
    int n = 0;
    // Rows start 11 to 17 units apart and the longest is 3.6 units, so two rows never run into
    // each other.
    for (float x = 10 + 4 * static_cast<float>(variant); x < 186; x += 11 + 6 * dice.unit()) {
        // Three to five coins. The arc below divides by count - 1, so a row of one coin must not
        // become possible.
        const int count = 3 + dice.below(3);
        const bool arc = dice.unit() < 0.4f;
        for (int i = 0; i < count; ++i) {
            float cx = x + 0.9f * static_cast<float>(i);
            // An arc of three coins lifts them 0.9, 1.7 and 0.9 above the ground; a plain row
            // keeps 0.9. The ground height is taken under each coin, so rows bend with the hills.
            float lift =
                arc ? 0.9f + 0.8f * std::sin(3.14159f * static_cast<float>(i) / static_cast<float>(count - 1)) : 0.9f;
            Obj coin("Coin" + std::to_string(++n));
            coin.fromTemplate("Coin").at(round2(cx), round2(surfaceY(level, cx) + lift));
            layout.add(std::move(coin));
        }
    }
    return layout;
}

// Builds the car that does the driving, with its two wheels as children for the joints to find by
// path. EnemyDriver is given the name of the visible ghost and the offset between the two lanes.
Obj rival(int level, const std::string& enemyStem)
{
    // The physics car, out of sight on its own copy of the track.
    const float laneY = kStartY - kLaneOffset;
    Obj car("Rival");
    // Puts the underside of the wheels 0.705 below the car's centre, the same depth as the flat
    // bottom of the enemy car outline in the templates.
    const float wheelY = -0.705f + kRivalWheelRadius;
    auto joint = [](const std::string& wheel, float x, float y) {
        return Json{{"connectedBody", "Rival/" + wheel},
                    {"anchor", {x, y}},
                    {"connectedAnchor", {0, 0}},
                    {"frequency", 5},
                    {"dampingRatio", 0.8},
                    {"angle", 90},
                    {"maxMotorTorque", 1500}};
    };
    // Metres per second divided by the radius gives radians per second, then degrees. Level 1: 3.9
    // / 0.3 = 13, times 57.29578 is about 745; level 16 reaches 5.7 and about 1089. A new wheel
    // radius keeps the road speed.
    const float degrees = rivalSpeedMetres(level) / kRivalWheelRadius * 57.29578f;
    // Starts 0.05 above the lane so the wheels drop onto it rather than begin inside it. The ghost
    // starts at kStartY + 0.755, exactly kLaneOffset higher; change both together.
    car.at(kRivalStartX, laneY + 0.705f + 0.05f)
        .with("Rigidbody2D", {{"mass", 4}, {"angularDrag", 20}})
        .with("BoxCollider2D", {{"size", {2.1, 0.7}}, {"offset", {0, 0.05}}})
        .with("WheelJoint2D", joint("WheelBack", -0.72f, wheelY))
        .with("WheelJoint2D", joint("WheelFront", 0.72f, wheelY))
        .with("EnemyDriver", {{"motorSpeedDegrees", std::round(degrees)},
                              {"maxMotorTorque", 1500},
                              {"startDelaySeconds", 0.7},
                              {"laneOffset", {0, kLaneOffset}},
                              {"ghost", "RivalCar"}});
    for (auto [name, x] : {std::pair{"WheelBack", -0.72f}, {"WheelFront", 0.72f}}) {
        Obj w(name);
        w.at(x, wheelY)
            .with("Rigidbody2D", {{"mass", 1}})
            .with("CircleCollider2D", {{"radius", kRivalWheelRadius}, {"friction", 1.5}});
        car.add(std::move(w));
    }
    Obj roof("RoofSensor");
    roof.with("BoxCollider2D", {{"size", {1.4, 0.3}}, {"offset", {0, 0.65}}, {"isTrigger", true}}).with("GameOver");
    car.add(std::move(roof));
    (void)enemyStem;
    return car;
}

Obj rivalCar(const std::string& enemyStem)
{
    // What the player sees: the rival's ghost on the real track, carrying its race sensor.
    Obj ghost("RivalCar");
    // No body and no solid collider: the ghost can't push the truck or be stopped by it.
    ghost.at(kRivalStartX, kStartY + 0.755f).with("SpriteRenderer", {{"sprite", enemyStem}, {"orderInLayer", 6}});
    Obj sensor("pathColliderEnemy");
    // At the start heights this sensor spans kStartY + 1.455 to 2.055 and the truck's PathSensor
    // kStartY + 1.88 to 2.48. They share only 0.175, so a small change to either height can make
    // them miss each other.
    sensor.with("BoxCollider2D", {{"size", {0.6, 0.6}}, {"offset", {0.8, 1.0}}, {"isTrigger", true}}).with("GameOver");
    ghost.add(std::move(sensor));
    return ghost;
}

// A looping burst: the rate is 0, so all 36 sparks come at the start of each 0.9 second round.
// Sparks live up to 1.3 seconds, so rounds overlap. It stays silent and still until something
// starts it.
Obj fireworks(const std::string& name, float x, float y, const std::string& colour)
{
    Obj f(name);
    f.at(x, y).with("ParticleSystem", {{"duration", 0.9},
                                       {"looping", true},
                                       {"playOnAwake", false},
                                       {"simulationSpace", "world"},
                                       {"startLifetime", {0.8, 1.3}},
                                       {"startSpeed", {2.5, 5}},
                                       {"startSize", {0.25, 0.45}},
                                       {"startColor", colour},
                                       {"endColor", "#ffffff00"},
                                       {"sizeOverLife", {1, 0.4}},
                                       {"gravity", {0, -2.5}},
                                       {"rateOverTime", 0},
                                       {"bursts", {{{"time", 0}, {"count", 36}}}},
                                       {"shape", "point"},
                                       {"sprite", "firework_spark"},
                                       // Over the track, under the completion panel.
                                       {"sortingLayer", "10"},
                                       {"orderInLayer", 50}});
    return f;
}

} // namespace

// Puts the roots together in a fixed order. The lists given to GameManager and Controller are
// filled with paths before the objects they name exist, so the loops here and those further down
// must agree on names and counts: 20 trucks, 6 side cars, two tracks and two coin layouts.
std::vector<Obj> levelScene(int level, const Catalogue& c)
{
    const std::vector<Point> line = surface(level);
    std::vector<Obj> roots;
    roots.push_back(camera());

    // Controllers first: they wake before the trucks and tracks they show.
    Obj manager("GameManager");
    // Unlike the Controller's lists below, this one has no empty first element: Truck01 is at
    // position 0.
    Json cars = Json::array();
    for (int t = 1; t <= 20; ++t)
        cars.push_back("Cars/" + truckTemplateName(t));
    Json sideCars = Json::array();
    for (int i = 1; i <= 6; ++i)
        sideCars.push_back("SideCars/SideCar" + std::to_string(i));
    Json rack = Json::array();
    // One entry per enemy kind, spelled like the names of the enemy cars placed below.
    for (const std::string& e : c.enemies)
        rack.push_back(e + "_crushed");
    Json balloons = Json::array();
    for (const char* colour : kBalloonColours)
        balloons.push_back({{"template", "Balloon_" + std::string(colour)}});
    manager
        .with("GameManager", {{"cars", cars},
                              {"CompletePanel", "Canvas/CompletePanel"},
                              {"part1", "Fireworks/Left"},
                              {"part2", "Fireworks/Right"},
                              {"TotalCoins3", "Canvas/CompletePanel/Card/TotalCoins3"},
                              {"sideCars", sideCars},
                              {"final", "Fireworks"},
                              {"forwardButton", "Canvas/Forward"},
                              {"backButton", "Canvas/Back"},
                              {"pauseButton", "Canvas/Pause"},
                              {"TotalCoins", "Canvas/CoinBar/TotalCoins"},
                              {"tempImage", "Canvas/PausePanel/Card/AdPicture"},
                              {"ready", {"Canvas/Ready1", "Canvas/Ready2", "Canvas/Go"}},
                              {"gameOverPanel", "Canvas/GameOverPanel"},
                              {"pausePanel", "Canvas/PausePanel"},
                              {"rackCars", rack},
                              {"BallonObjects", balloons}})
        .with("AudioSource", {{"clip", "coin"}, {"playOnAwake", false}})
        .with("DriveKeys");
    roots.push_back(std::move(manager));

    // The lists are indexed by truck number: element 0 is not used.
    Json tracks = Json::array({nullptr}), layouts = Json::array({nullptr}), bgs = Json::array({nullptr});
    // Odd trucks get one theme with CoinsA, even trucks another with CoinsB. On level 1 these are
    // themes 0 and 3, on level 5 themes 4 and 1; the two are always three apart in the ring of six
    // and so never the same.
    for (int t = 1; t <= 20; ++t) {
        const Theme& theme = c.themes[static_cast<std::size_t>(themeOf(level, t))];
        tracks.push_back("Tracks/Track_" + theme.id);
        layouts.push_back(t % 2 == 1 ? "CoinLayouts/CoinsA" : "CoinLayouts/CoinsB");
        bgs.push_back(theme.background);
    }
    Obj controller("Controller");
    controller.with("Controller",
                    {{"Tracks", tracks}, {"CoinsSpawner", layouts}, {"bgs", bgs}, {"bg", "Main Camera/Background"}});
    roots.push_back(std::move(controller));

    Obj music("Music");
    music.with("AudioSource", {{"clip", "level_music"}, {"loop", true}, {"volume", 0.55}});
    roots.push_back(std::move(music));

    // The ground the wheels roll on, and the rival's copy of it out of sight.
    Obj ground("Ground");
    // The only object that holds the track's points; the lane and the themed tracks refer to it by
    // the name "Ground".
    ground.tagged("map").with("TrackGround", {{"points", surfaceJson(line)}, {"solid", true}});
    roots.push_back(std::move(ground));
    Obj lane("RivalLane");
    lane.tagged("map").at(0, -kLaneOffset).with("TrackGround", {{"shape", "Ground"}, {"solid", true}});
    roots.push_back(std::move(lane));

    Obj trackList("Tracks");
    // Trucks 1 and 2 stand for all odd and all even trucks, so two tracks cover the whole list of
    // twenty.
    trackList.add(themedTrack(level, themeOf(level, 1), c, line)).add(themedTrack(level, themeOf(level, 2), c, line));
    roots.push_back(std::move(trackList));

    Obj coinLayouts("CoinLayouts");
    coinLayouts.add(coinLayout("CoinsA", level, 0)).add(coinLayout("CoinsB", level, 1));
    roots.push_back(std::move(coinLayouts));

    // One Dice serves side cars, enemy cars and crates in that order. Adding a draw for a side car
    // would therefore move the cars and crates behind it.
    Dice dice(static_cast<std::uint32_t>(level * 7 + 3));
    // Side cars parked along the way, behind everything that moves.
    Obj side("SideCars");
    const char* sideStems[] = {"sidecar_bus", "sidecar_camper", "sidecar_ice_cream", "sidecar_tractor"};
    for (int i = 1; i <= 6; ++i) {
        const std::string stem = sideStems[(i + level) % 4];
        // The first stands at 16 to 22 and the sixth at 151 to 157. Neighbours are at least 21
        // units apart, and their pictures differ because the index moves on by one each time.
        float x = 16 + 27 * static_cast<float>(i - 1) + 6 * dice.unit();
        Obj s("SideCar" + std::to_string(i));
        s.inactive()
            .at(round2(x), round2(surfaceY(level, x) + c.height(stem) / 2 - 0.3f))
            .with("SpriteRenderer", {{"sprite", stem}, {"orderInLayer", -1}, {"color", {0.92, 0.92, 0.95, 1}}});
        side.add(std::move(s));
    }
    roots.push_back(std::move(side));

    // The twenty trucks; the level shows the chosen one.
    Obj carsRoot("Cars");
    carsRoot.with("AudioSource", {{"clip", "jump"}, {"playOnAwake", false}});
    for (int t = 1; t <= 20; ++t) {
        Obj truck(truckTemplateName(t));
        // In the truck template the joints sit 0.57 below the centre and the wheels have radius
        // 0.55, so 1.18 leaves about 0.06 of air under the wheels at the start.
        truck.fromTemplate(truckTemplateName(t)).inactive().at(kTruckStartX, kStartY + 1.18f);
        carsRoot.add(std::move(truck));
    }
    roots.push_back(std::move(carsRoot));

    // The remainder relies on readCatalogue refusing a catalogue without enemy cars.
    const std::string rivalStem = c.enemies[static_cast<std::size_t>(level % static_cast<int>(c.enemies.size()))];
    roots.push_back(rival(level, rivalStem));
    roots.push_back(rivalCar(rivalStem));

    // Enemy cars to crush and crates to smash: more of both on later levels.
    std::vector<float> taken = {kFinishX}; // places of cars and crates so far
    Obj enemies("EnemyCars");
    // Three cars on level 1, eight on level 16. The 160 units from x = 24 are split into equal
    // slots and each car aims at the middle part of its own: on level 1 the first aims at 40 to
    // 61, then moves up to 12 units to flatter ground.
    const int enemyCount = 3 + level / 3;
    for (int i = 0; i < enemyCount; ++i) {
        float x = flattestNear(level, taken,
                               24 + (160.0f / static_cast<float>(enemyCount)) *
                                        (static_cast<float>(i) + 0.3f + 0.4f * dice.unit()));
        const std::string& stem = c.enemies[static_cast<std::size_t>((i + level) % static_cast<int>(c.enemies.size()))];
        Obj e(stem + "_crushed");
        // The outline in the template reaches 0.705 below the centre, so the car begins just above
        // the ground and settles.
        e.fromTemplate(enemyTemplateName(stem)).at(round2(x), round2(surfaceY(level, x) + 0.76f));
        enemies.add(std::move(e));
    }
    roots.push_back(std::move(enemies));
    Obj crates("Crates");
    // Two crates on level 1, six on level 16. They may aim at a spot near a car, but the shared
    // list moves them off it.
    const int crateCount = 2 + level / 4;
    for (int i = 0; i < crateCount; ++i) {
        float x = flattestNear(level, taken,
                               30 + (150.0f / static_cast<float>(crateCount)) *
                                        (static_cast<float>(i) + 0.5f + 0.3f * dice.unit()));
        Obj b("Crate" + std::to_string(i + 1));
        // Half the side of the one unit square, so the crate rests on the surface.
        b.fromTemplate("Crate").at(round2(x), round2(surfaceY(level, x) + 0.5f));
        crates.add(std::move(b));
    }
    roots.push_back(std::move(crates));

    Obj flag("Finish");
    flag.tagged("flag")
        .at(kFinishX, kFinishY + 1.7f - 0.1f)
        .with("SpriteRenderer", {{"sprite", "finish_flag"}, {"orderInLayer", 3}})
        .with("BoxCollider2D", {{"size", {0.6, 30}}, {"isTrigger", true}});
    roots.push_back(std::move(flag));

    Obj fw("Fireworks");
    // The sound belongs to the parent, the sparks to the two children, whose names GameManager
    // lists as part1 and part2.
    fw.with("AudioSource", {{"clip", "finish"}, {"playOnAwake", false}});
    fw.add(fireworks("Left", kFinishX - 3.5f, kFinishY + 4.2f, "#ffd21fff"))
        .add(fireworks("Right", kFinishX + 3.5f, kFinishY + 4.6f, "#ff6fb5ff"));
    roots.push_back(std::move(fw));

    roots.push_back(levelCanvas());
    roots.push_back(servicesgen::audioOwner()); // a level started directly still honours the settings
    return roots;
}

} // namespace levelgen
