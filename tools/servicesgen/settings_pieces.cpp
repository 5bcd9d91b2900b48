/*
 * Builds three object trees for scenes: the settings panel, the audio owner and the exit dialog.
 * Small helpers make the buttons, sliders, toggles and move clips, which settingsPanel sets out on
 * one sliding row and then lists in a SettingsManager component. Objects refer to each other by
 * path strings that start at the scene's root, so an object's name and each path through it have
 * to change together.
 */
#include "tools/servicesgen/settings_pieces.h"

namespace servicesgen {
namespace {

constexpr const char* kInk = "#2b2146";
constexpr float kButton = 124;  // canvas units: round buttons a small finger hits
constexpr float kRowOffY = 720; // the row waits above the screen
constexpr float kMoveSeconds = 0.8f;

// Writes no anchors or pivot, so those keep the format's defaults.
Json rect(float x, float y, float w, float h) { return {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}; }

Json stretch() { return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}; }

// onClick is the complete list of actions, so callers wrap even a single action in an array.
Obj roundButton(const std::string& name, const std::string& sprite, float x, float y, Json onClick)
{
    Obj b(name);
    b.with("Rect", rect(x, y, kButton, kButton))
        .with("Image", {{"sprite", sprite}, {"preserveAspect", true}})
        .with("Button", {{"onClick", std::move(onClick)}});
    return b;
}

// A volume slider: track, fill and a round handle; each change goes to the settings manager.
Obj slider(const std::string& name, const std::string& path, float x, float y, const std::string& panelPath,
           const std::string& op)
{
    // path must be the slider's final place in the scene, its own name included, because the fill
    // and the handle are referred to by full path.
    Obj s(name);
    s.with("Rect", rect(x, y, 420, 56)).with("Image", {{"sprite", "slider_track"}});
    s.with("Slider", {{"fillRect", path + "/FillArea/Fill"},
                      {"handleRect", path + "/HandleArea/Handle"},
                      {"value", 1},
                      {"onValueChanged", Json::array({scenekit::action(panelPath, op)})}});
    // The area is 26 units smaller than the 420 by 56 track each way, so the fill gets at most 394
    // by 30. Fill starts stretched over all of it, to match the value of 1.
    Obj fillArea("FillArea");
    fillArea.with("Rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-26, -26}}});
    Obj fill("Fill");
    fill.with("Rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}})
        .with("Image", {{"sprite", "slider_fill"}, {"raycastTarget", false}});
    fillArea.add(fill);
    // Taking 60 off the width keeps the handle's centre 30 units inside each end of the track. The
    // handle starts at the right end, for a value of 1, and its height is the track's 56 plus 28,
    // which makes it 84 square.
    Obj handleArea("HandleArea");
    handleArea.with("Rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-60, 0}}});
    Obj handle("Handle");
    handle.with("Rect", {{"anchorMin", {1, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {84, 28}}})
        .with("Image", {{"sprite", "slider_handle"}, {"preserveAspect", true}});
    handleArea.add(handle);
    s.add(fillArea).add(handleArea);
    return s;
}

// An icon that switches a stored setting; the tick shows while it is on.
Obj toggle(const std::string& name, const std::string& sprite, const std::string& path, float x, float y,
           const std::string& panelPath, const std::string& op)
{
    Obj t(name);
    t.with("Rect", rect(x, y, kButton, kButton)).with("Image", {{"sprite", sprite}, {"preserveAspect", true}});
    t.with("Toggle",
           {{"graphic", path + "/Check"}, {"onValueChanged", Json::array({scenekit::action(panelPath, op)})}});
    // The name must match the /Check path given to the Toggle as its graphic. The tick reaches 74
    // units right and down from the centre, so it sticks out 12 beyond the icon's edge at 62.
    Obj check("Check");
    check.with("Rect", rect(44, -44, 60, 60)).with("Image", {{"sprite", "toggle_tick"}, {"raycastTarget", false}});
    t.add(check);
    return t;
}

// Each key pairs a time with a position. With overshoot, a key at 0.56 s lies 24 below the target:
// the row coming down from 720 passes 20, reaches -4 and settles back at 20 by 0.8 s. Since the 24
// is subtracted, overshoot only suits a downward move.
Json moveClip(const std::string& name, float fromY, float toY, bool overshoot)
{
    Json keys = Json::array({Json::array({0, {0, fromY}})});
    if (overshoot)
        keys.push_back(Json::array({kMoveSeconds * 0.7f, {0, toY - 24}}));
    keys.push_back(Json::array({kMoveSeconds, {0, toY}}));
    return {{"name", name},
            {"duration", kMoveSeconds},
            {"tracks", Json::array({{{"property", "position"}, {"keys", keys}}})}};
}

} // namespace

Obj settingsPanel(const PanelOptions& o)
{
    // The caller has to add the returned panel to the object at o.parentPath, or none of the paths
    // built from this one will lead anywhere.
    const std::string panelPath = o.parentPath + "/SettingPanel";
    const std::string rowPath = panelPath + "/Row";
    // The voice switch takes the hint's place in the truck game, and the bottom row's right end in the
    // kit's scenes, so a row with the hint is always the tall one.
    const bool tall = o.shortcuts || o.hint;
    // The tall row has lines at 125 and 0 and room for a third at -130. The low one has just two,
    // at 62 and -62, where the 124 unit buttons meet exactly in the middle.
    const float rowHeight = tall ? 430.0f : 300.0f;
    const float top = tall ? 125.0f : 62.0f;
    const float middle = tall ? 0.0f : -62.0f;
    const float rowY = 20;

    Obj panel("SettingPanel");
    panel.with("Rect", stretch());

    Obj mask("Mask");
    // The same colour as kInk with an alpha of 0x88, a little over half opaque.
    mask.with("Rect", stretch()).with("Image", {{"color", "#2b214688"}});

    Obj row("Row");
    row.with("Rect", rect(0, kRowOffY, 900, rowHeight))
        .with("Image", {{"sprite", "panel_settings"}, {"raycastTarget", true}});
    // Idle holds the row at its place above the screen until another state is played.
    // SettingsAnimOut starts where SettingsAnimIn ends, so the row doesn't jump between them.
    // Unscaled time keeps both moving while game time is stopped.
    row.with("Animator",
             {{"unscaledTime", true},
              {"controller",
               {{"defaultState", "Idle"},
                {"states",
                 Json::array({{{"name", "Idle"},
                               {"duration", 0.1},
                               {"tracks", Json::array({{{"property", "position"},
                                                        {"keys", Json::array({Json::array({0, {0, kRowOffY}})})}}})}},
                              moveClip("SettingsAnimIn", kRowOffY, rowY, true),
                              moveClip("SettingsAnimOut", rowY, kRowOffY, false)})}}}});
    row.add(roundButton("MusicBtn", "btn_music_on", -320, top,
                        Json::array({scenekit::action(panelPath, "BGMControl", 1)})));
    row.add(roundButton("SoundBtn", "btn_sound_on", -320, middle,
                        Json::array({scenekit::action(panelPath, "SoundControl", 1)})));
    // The last part of each path repeats the name passed before it; the two must stay equal.
    row.add(slider("MusicSlider", rowPath + "/MusicSlider", 0, top, panelPath, "BGMVolumeControl"));
    row.add(slider("SoundSlider", rowPath + "/SoundSlider", 0, middle, panelPath, "SoundVolumeControl"));
    row.add(toggle("Vibrate", "btn_vibrate", rowPath + "/Vibrate", 320, top, panelPath, "vibrateToggleControl"));
    if (o.hint)
        row.add(toggle("Hint", "btn_hint", rowPath + "/Hint", 320, middle, panelPath, "TutorialToggleControl"));
    // With a hint the switch drops to the third line, at -130. Otherwise it takes the middle one,
    // which is 0 in a tall row and -62 in a low one.
    row.add(toggle("Voice", "btn_voice", rowPath + "/Voice", 320, o.hint ? -130.0f : middle, panelPath,
                   "VoiceToggleControl"));
    // Buttons 150 apart and 124 wide leave gaps of 26. The last one ends at x 212, clear of a
    // Voice switch on the same line, which starts at 258.
    if (o.shortcuts) {
        row.add(roundButton("Home", "btn_home", -150, -130, Json::array({scenekit::action(panelPath, "GotoHome", 0)})));
        row.add(roundButton("Shop", "btn_shop", 0, -130, Json::array({scenekit::action(panelPath, "GotoMenu", 0)})));
        row.add(
            roundButton("Restart", "btn_replay", 150, -130, Json::array({scenekit::action(panelPath, "GotoRestart")})));
    }

    // Offsets count from the parent's top left corner, so gearY is negative to move the gear down;
    // levelCanvas passes 110 and -220.
    Obj gear("Gear");
    gear.with("Rect", {{"anchorMin", {0, 1}},
                       {"anchorMax", {0, 1}},
                       {"anchoredPosition", {o.gearX, o.gearY}},
                       {"sizeDelta", {132, 132}}})
        .with("Image", {{"sprite", "btn_settings"}, {"preserveAspect", true}})
        .with("Button", {{"onClick", Json::array({scenekit::action(panelPath, "SettingsControl")})}});

    Json manager{{"settingsBtn", panelPath + "/Gear"},
                 {"btnsMask", panelPath + "/Mask"},
                 {"btns", rowPath},
                 {"bgmBtn", rowPath + "/MusicBtn"},
                 {"soundBtn", rowPath + "/SoundBtn"},
                 {"BGMSlider", rowPath + "/MusicSlider"},
                 {"soundSlider", rowPath + "/SoundSlider"},
                 {"VibrateToggle", rowPath + "/Vibrate"},
                 {"VoiceToggle", rowPath + "/Voice"},
                 {"btnSprs", {"btn_music_on", "btn_music_off", "btn_sound_on", "btn_sound_off"}}};
    // Without a hint there is no such object, so the field is left out instead of naming a path
    // that leads nowhere.
    if (o.hint)
        manager["TutorialToggle"] = rowPath + "/Hint";
    panel.with("SettingsManager", manager);
    // add() takes copies here, so each part must be finished before this line.
    panel.add(mask).add(row).add(gear);
    return panel;
}

Obj audioOwner()
{
    Obj audio("Audio");
    audio.tagged("Audio");
    // One row yields both a child object and the manager's field that points to it, so a new sound
    // needs just one new entry in the table.
    struct Source {
        const char* field;
        const char* name;
        const char* clip;
        bool loop;
    };
    const Source sources[] = {
        {"bgmSrc", "Music", "menu_music", true},
        {"btnClickSrc", "Click", "click", false},
        {"settingClickSrc", "SettingClick", "whoosh", false},
        {"revealSrc", "Reveal", "reveal", false},
        {"dropSrc", "Drop", "drop", false},
        {"fireSrc", "Fire", "fire_loop", true},
        {"levelFinishSrc", "LevelFinish", "reward", false},
        {"particleSrc1", "Particle1", "burst", false},
        {"particleSrc2", "Particle2", "star", false},
        {"specialSrc1", "Special1", "click", false},
        {"specialSrc2", "Special2", "click", false},
        {"starSrc", "Star", "star", false},
        {"burstSrc", "Burst", "burst", false},
        {"jumpSrc", "Jump", "hop", false},
        {"slideSrc", "Slide", "slide", false},
    };
    Json manager{{"BGMClips", {"menu_music", "garage_music", "level_music"}},
                 {"clips", {"click", "coin", "reward", "unlock", "type_tick"}},
                 {"particleClips",
                  {"burst", "star", "reveal", "snip", "air_pump", "ratchet", "sizzle", "mixer", "spray", "sponge",
                   "wipe", "spray", "sponge", "wipe", "lid_clank"}}};
    for (const Source& s : sources) {
        Obj o(s.name);
        o.with("AudioSource", {{"clip", s.clip}, {"loop", s.loop}, {"playOnAwake", false}});
        audio.add(o);
        // The path begins with the object's own name, so the result has to stand at the root of
        // the scene.
        manager[s.field] = std::string("Audio/") + s.name;
    }
    // Attached only after the loop, because with() copies the fields and the loop is still adding
    // to them.
    audio.with("AudioManager", manager);
    return audio;
}

// The root stays active so that its ExitPanel component is present, while the dialog below it
// starts switched off.
Obj exitPanel()
{
    Obj root("ExitPanel");
    root.with("Canvas", {{"sortingLayer", "UI"}, {"sortingOrder", 20}}).with("ExitPanel");
    Obj dialog("Dialog");
    dialog.inactive();
    // The dialog also starts 1700 units to the right, so it has to be moved as well as activated
    // to be seen. kInk becomes a std::string first because two character pointers can't be joined
    // with +; the "99" adds an alpha to the colour.
    dialog
        .with("Rect",
              {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}, {"anchoredPosition", {1700, 0}}})
        .with("Image", {{"color", std::string(kInk) + "99"}});
    Obj card("Card");
    card.with("Rect", rect(0, 0, 660, 420)).with("Image", {{"sprite", "panel_exit"}, {"preserveAspect", true}});
    Obj question("Question");
    question.with("Rect", rect(0, 100, 520, 104)).with("Text", scenekit::lettering("LEAVE?", 84));
    card.add(std::move(question));
    // Both answers target the root by its bare name, which works only while it has no parent.
    card.add(roundButton("Yes", "btn_yes", -130, -80, Json::array({scenekit::action("ExitPanel", "ExitApplication")})));
    card.add(roundButton("No", "btn_no", 130, -80, Json::array({scenekit::action("ExitPanel", "No")})));
    dialog.add(card);
    root.add(dialog);
    return root;
}

} // namespace servicesgen
