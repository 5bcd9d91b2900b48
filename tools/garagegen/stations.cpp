#include "tools/garagegen/garage_scene.h"

namespace garagegen {

namespace {

Obj sound(const std::string& name, const std::string& clip, bool loop = false)
{
    Obj o(name);
    o.with("AudioSource", {{"clip", clip}, {"playOnAwake", false}, {"loop", loop}});
    return o;
}

// A tool the child drags about the wash area, with what it shows while held and its contact area.
Obj washTool(const std::string& name, const std::string& art, float w, float h, float waitY, Obj held, Obj contact)
{
    Obj tool(name);
    tool.at(kOffscreenX, waitY)
        .with("SpriteRenderer", sprite(art, "13", 5, {{"flipX", name == "WaterTool"}}))
        .with("BoxCollider2D", {{"size", {w, h}}})
        .with("ToolDrag");
    tool.add(std::move(held));
    tool.add(std::move(contact));
    return tool;
}

Obj soapTool()
{
    Obj squirt("Squirt");
    squirt.at(0.55f, 1.2f).inactive().with("SpriteRenderer", sprite("tool_soap_squirt", "13", 6));
    Obj area("SoapCollider");
    area.with("CircleCollider2D", {{"isTrigger", true}, {"radius", 0.75}}).with("ToolCollider");
    return washTool("soapTool", "tool_soap", 1.04f, 1.94f, 1.85f, std::move(squirt), std::move(area));
}

Obj waterTool()
{
    Obj spray("Spray");
    // The spray fans down and left from the nozzle; the gun washes what it is held over.
    spray.at(-1.49f, -0.09f)
        .rotated(45)
        .inactive()
        .with("SpriteRenderer", sprite("tool_water_spray", "13", 4, {{"flipX", true}}));
    Obj area("WaterCollider");
    area.with("CircleCollider2D", {{"isTrigger", true}, {"radius", 1.0}}).with("ToolCollider");
    return washTool("WaterTool", "tool_water", 2.21f, 2.01f, -2.5f, std::move(spray), std::move(area));
}

Obj sponge()
{
    // The rubbing area reaches down over the truck below the sponge's track at y = 2.
    Json wiggle = loopClip(0.5f, {track("rotation", {{0, -7}, {0.25, 7}, {0.5, -7}}),
                                  track("scale", {{0, {1, 1}}, {0.25, {1.08, 0.92}}, {0.5, {1, 1}}})});
    Obj s("sponge");
    s.at(-5.64f, 2)
        .inactive()
        .with("SpriteRenderer", sprite("tool_sponge", "13", 5))
        .with("BoxCollider2D", {{"enabled", false}, {"isTrigger", true}, {"size", {1.7, 3.1}}, {"offset", {0, -1.3}}})
        .with("Animation", {{"enabled", false}, {"clip", wiggle}})
        .with("ToolDrag1", {{"spongeParticles", "sponge/SpongeFoam"}});
    // Foam while rubbing; a child, so it goes when the sponge is put away.
    Obj foam("SpongeFoam");
    foam.with("ParticleSystem", {{"sprite", "soap_bubble"},
                                 {"playOnAwake", false},
                                 {"rateOverTime", 14},
                                 {"startLifetime", {0.5, 0.9}},
                                 {"startSpeed", {0.5, 1.2}},
                                 {"startSize", {0.12, 0.25}},
                                 {"gravity", {0, -2}},
                                 {"shape", "circle"},
                                 {"radius", 0.5},
                                 {"endColor", "#ffffff00"},
                                 {"simulationSpace", "world"}});
    s.add(std::move(foam));
    return s;
}

Obj particles(const std::string& name, Json fields)
{
    Obj o(name);
    o.with("ParticleSystem", std::move(fields));
    return o;
}

Obj tank()
{
    // The tank: a trigger the nozzle is dragged onto; its cap sits where the nozzle's tip lands.
    Obj hint("Hint");
    hint.inactive().scaled(0.85f).with("SpriteRenderer", sprite("tank_hint", "Default", 36));
    hint.with("Animation", {{"clip", loopClip(0.8f, {track("scale", {{0, 0.8}, {0.4, 0.95}, {0.8, 0.8}})})}});
    Obj cap("Cap");
    cap.at(0.5f, 0.12f).with("SpriteRenderer", sprite("fuel_cap", "Default", 35));
    cap.add(std::move(hint));
    Obj t("Tanki");
    t.tagged("Tanki")
        .at(-2.2f, 0.28f)
        .with("BoxCollider2D", {{"isTrigger", true}, {"size", {1.0, 1.0}}, {"offset", {0.5, 0.12}}});
    t.add(std::move(cap));
    Obj mask("TankiMask");
    mask.inactive();
    mask.add(std::move(t));
    return mask;
}

} // namespace

std::vector<Obj> worldStations()
{
    std::vector<Obj> out;
    Obj lift("Lift");
    lift.at(0, 0.8f).with("SpriteRenderer", sprite("garage_lift", "Background", 2));
    out.push_back(std::move(lift));
    out.push_back(tank());
    out.push_back(soapTool());
    out.push_back(sponge());
    out.push_back(waterTool());
    Obj nozzle("PetrolTool");
    nozzle.at(kOffscreenX, 0.5f)
        .with("SpriteRenderer", sprite("petrol_nozzle", "13", 6, {{"flipX", true}}))
        .with("BoxCollider2D", {{"size", {1.84, 0.88}}})
        .with("ToolDrag");
    out.push_back(std::move(nozzle));

    out.push_back(particles("Smoke", {{"sprite", "smoke_puff"},
                                      {"rateOverTime", 3},
                                      {"startLifetime", {1.2, 1.8}},
                                      {"startSpeed", {0.4, 0.7}},
                                      {"startSize", {0.3, 0.5}},
                                      {"sizeOverLife", {0.6, 1.6}},
                                      {"startColor", "#ffffffcc"},
                                      {"endColor", "#ffffff00"},
                                      {"angle", 15},
                                      {"radius", 0.1},
                                      {"simulationSpace", "world"}}));
    out.back().at(-2.3f, 1.55f);
    out.push_back(particles("PartEffect", {{"sprite", "star_particle"},
                                           {"playOnAwake", false},
                                           {"looping", false},
                                           {"duration", 0.6},
                                           {"rateOverTime", 0},
                                           {"bursts", {{{"time", 0}, {"count", 18}}}},
                                           {"shape", "point"},
                                           {"startLifetime", {0.4, 0.7}},
                                           {"startSpeed", {2, 4}},
                                           {"startSize", {0.2, 0.35}},
                                           {"spin", {-180, 180}},
                                           {"sizeOverLife", {1, 0.2}},
                                           {"startColor", "#ffd21f"},
                                           {"endColor", "#ffffff00"},
                                           {"simulationSpace", "world"}}));

    Obj sounds("SoundManager");
    sounds.with("SoundManager");
    sounds.add(sound("PickSound", "pick_up"));
    sounds.add(sound("AssembledSound", "part_fitted"));
    sounds.add(sound("TruckStart", "truck_start"));
    sounds.add(sound("spraySound", "spray", true));
    sounds.add(sound("SoapSound", "soap", true));
    sounds.add(sound("FuelAdded", "pump"));
    out.push_back(std::move(sounds));
    Obj music("Music");
    music.with("AudioSource", {{"clip", "garage_music"}, {"loop", true}, {"volume", 0.55}, {"playOnAwake", true}});
    out.push_back(std::move(music));
    out.push_back(sound("Click", "click"));
    return out;
}

std::vector<Obj> canvasControls()
{
    std::vector<Obj> out;
    const std::string manager = "GarageManager";

    // Home and next at the top right; the group drops in at start and steps aside for the machine.
    Obj home("HomeBtn");
    home.with("Rect", rect(-10, 220, 500, 150, 1, 1, 1, 1)).with("BannerSpace");
    home.add(button("Home", "btn_home", rect(-75, 0, 140, 140, 1, 0.5f), {scenekit::action(manager, "Home")}));
    // A soft glow behind the next control invites the press that finishes the build.
    Obj glow = picture("Glow", "soap_bubble", rect(-235, 0, 176, 176, 1, 0.5f));
    glow.component("Image")["color"] = "#ffe45c99";
    glow.with("Animation", {{"clip", loopClip(1.6f, {track("scale", {{0, 0.9}, {0.8, 1.1}, {1.6, 0.9}})})}});
    home.add(std::move(glow));
    Obj next1 =
        button("Next1", "btn_next", rect(-235, 0, 140, 140, 1, 0.5f),
               {scenekit::action(manager, "ClickNext1"), scenekit::action("Canvas/HomeBtn/Next1", "SetActive", false),
                scenekit::action("Canvas/HomeBtn/Glow", "SetActive", false)});
    next1.with("Animation", {{"clip", loopClip(1.2f, {track("scale", {{0, 1}, {0.6, 1.08}, {1.2, 1}})})}});
    home.add(std::move(next1));
    // The built badge on the home button's upper rim, as a badge on an icon: beside the button it would sit
    // over the resting water tool (the group keeps to the screen's edge, the tools to the world), under it
    // over the tyres and, once the group steps aside for the petrol machine, over the machine's gauge.
    Obj star = picture("Star", "star_particle", rect(-32, 44, 60, 60, 1, 0.5f));
    star.inactive().with("Animation", {{"clip", loopClip(2, {track("rotation", {{0, -8}, {1, 8}, {2, -8}})})}});
    home.add(std::move(star));
    out.push_back(std::move(home));
    Obj homePos("HomeBtnPos");
    homePos.with("Rect", rect(-10, -10, 500, 150, 1, 1, 1, 1)).with("BannerSpace");
    out.push_back(std::move(homePos));

    // The progress bar of washing and fuelling, at the bottom left: at the top, under a shown banner, it
    // would cover the sponge's track; here it is clear of the next buttons at the bottom middle.
    Obj bar("StatusSlider");
    bar.inactive().with("Rect", rect(30, 24, 440, 72, 0, 0, 0, 0));
    bar.add(picture("Frame", "progress_frame", stretch()));
    Obj area("FillArea");
    area.with("Rect", stretch(16, 16, 16, 16));
    area.add(picture("Fill", "progress_fill", stretch()));
    bar.add(std::move(area));
    bar.with("Slider", {{"fillRect", "Canvas/StatusSlider/FillArea/Fill"}, {"interactable", false}, {"transition", 0}});
    out.push_back(std::move(bar));

    // The petrol station: hose, machine with its gauge, the tap hint.
    Obj station("FuelStation");
    station.with("Rect", rect(0, 0, 0, 0));
    Obj pipe = picture("Pipe", "petrol_hose", rect(175, -10, 340, 210));
    Json flow = loopClip(0.4f, {track("color", {{0, "#ffffff"}, {0.2, "#bfe9ff"}, {0.4, "#ffffff"}}),
                                track("scale", {{0, {1, 1}}, {0.2, {1.02, 0.97}}, {0.4, {1, 1}}})});
    flow["name"] = "PipFlow";
    Json idle = {{"name", "Still"}, {"duration", 1}, {"loop", true}, {"tracks", Json::array()}};
    pipe.inactive().with("Animator", {{"controller", {{"defaultState", "Still"}, {"states", {idle, flow}}}}});
    station.add(std::move(pipe));

    Obj needleLook = picture("NeedleLook", "fuel_needle", rect(0, 46, 28, 172));
    needleLook.scaled(0.6f);
    Obj needle("Needle");
    needle.rotated(60).with("Rect", rect(0, -42, 10, 10));
    needle.add(std::move(needleLook));
    Obj gauge = picture("Gauge", "fuel_gauge", rect(0, 262, 220, 150));
    gauge.scaled(0.8f);
    gauge.add(std::move(needle));
    Obj machine("PetrolMachine");
    machine.with("Rect", rect(1250, -150, 306, 432))
        .with("Image", {{"sprite", "petrol_machine"}, {"raycastTarget", false}})
        .with("Button", {{"onClick", {scenekit::action(manager, "MachineClick")}}});
    machine.add(std::move(gauge));
    station.add(std::move(machine));
    Obj machinePos("MachinePos");
    machinePos.with("Rect", rect(450, -150, 306, 432));
    station.add(std::move(machinePos));
    Obj hand = picture("HandSign", "hand_pointer", rect(455, -290, 152, 188));
    hand.inactive().scaled(0.75f);
    hand.with(
        "Animation",
        {{"clip", loopClip(0.8f, {track("position", {{0, {455, -290}}, {0.4, {455, -315}}, {0.8, {455, -290}}})})}});
    station.add(std::move(hand));
    out.push_back(std::move(station));

    // Next after washing, and after fuelling.
    Obj next2 =
        button("NextBtn2", "btn_next", rect(-40, -255, 190, 190),
               {scenekit::action("Canvas/NextBtn2", "SetActive", false), scenekit::action(manager, "ClickNext2")});
    next2.inactive().with("Animation", {{"clip", loopClip(1.2f, {track("scale", {{0, 1}, {0.6, 1.1}, {1.2, 1}})})}});
    out.push_back(std::move(next2));
    Obj next3 = button("Next3", "btn_next", rect(-40, -255, 190, 190), {scenekit::action(manager, "LoadNextLevel")});
    next3.inactive().with("Animation", {{"clip", loopClip(1.2f, {track("scale", {{0, 1}, {0.6, 1.1}, {1.2, 1}})})}});
    out.push_back(std::move(next3));
    return out;
}

} // namespace garagegen
