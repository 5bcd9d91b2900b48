/*
 * Assembles the garage as an ordered list of root objects: camera, event system, background, lift
 * base with the trucks, stations, canvas and finally the manager. All trucks are built into the
 * one scene, each with its look, its slots and its parts list. The manager holds no objects, only
 * their paths as text, so names and nesting here must agree with the paths it is given. The order
 * within the canvas matters as well, since later children lie above earlier ones.
 */
#include "tools/garagegen/garage_scene.h"

#include "tools/adsgen/panels.h"

namespace garagegen {

namespace {

Obj camera()
{
    Obj cam("Main Camera");
    // At least a 16:9 view's width stays in sight: a narrower screen (4:3) sees more above and below
    // instead of losing the tools and the machine at the sides.
    cam.tagged("MainCamera")
        .at(0, 0, -10)
        .with("Camera", {{"size", 3.6}, {"backgroundColor", "#8ab8ea"}, {"minAspect", kMinAspect}});
    return cam;
}

// A slot is named by its part's position in the truck, so truck 7 with three parts gives
// "Base/Trucks/Truck7/0", "/1" and "/2". Reordering a truck's parts changes which part each path
// means.
Json slotPaths(const Truck& truck)
{
    Json paths = Json::array();
    for (std::size_t i = 0; i < truck.parts.size(); ++i)
        paths.push_back(truckPath(truck.index) + "/" + std::to_string(i));
    return paths;
}

// Needs at least one truck, because the single-truck fields are filled from the first.
// readTrucks() refuses an empty catalogue.
Obj manager(const std::vector<Truck>& trucks)
{
    // These three lists run in parallel: truck n sits at position n - 1 in each, so they must be
    // filled together in catalogue order.
    Json lists = Json::array(), looks = Json::array(), assembled = Json::array();
    for (const Truck& t : trucks) {
        lists.push_back(partsListPath(t.index));
        looks.push_back("Base/Trucks/Look" + std::to_string(t.index));
        assembled.push_back(truckPath(t.index));
    }
    // Values are paths from the scene's root: "Base" is a root itself, "Canvas/Next3" a child of
    // the canvas. Moving or renaming an object means changing its path here.
    Json fields = {{"HomeBtn", "Canvas/HomeBtn"},
                   {"HomeBtnPos", "Canvas/HomeBtnPos"},
                   {"PartsScroller", partsListPath(trucks.front().index)},
                   {"PartsScrollers", lists},
                   {"ShaddedParts", slotPaths(trucks.front())},
                   {"PartEffect", "PartEffect"},
                   {"TruckLooks", looks},
                   {"Smoke", "Smoke"},
                   {"AssembledTruck", assembled},
                   {"Base", "Base"},
                   {"BlackLayer", "Canvas/BlackLayer"},
                   {"Sponge", "sponge"},
                   {"SoapTool", "soapTool"},
                   {"StatusSlider", "Canvas/StatusSlider"},
                   {"NextBtn2", "Canvas/NextBtn2"},
                   {"PetrolMachine", "Canvas/FuelStation/PetrolMachine"},
                   {"TankiMask", "TankiMask"},
                   {"PetrolTool", "PetrolTool"},
                   {"MachinePos", "Canvas/FuelStation/MachinePos"},
                   {"WaterTool", "WaterTool"},
                   {"FuelAdded", "SoundManager/FuelAdded"},
                   {"HandSign", "Canvas/FuelStation/HandSign"},
                   {"Next3", "Canvas/Next3"},
                   {"Pipe", "Canvas/FuelStation/Pipe"},
                   {"Needle", "Canvas/FuelStation/PetrolMachine/Gauge/Needle"}};
    // Adds one numbered field per truck, "ShaddedParts1" and up, beside the unnumbered one that
    // holds the first truck's slots.
    for (const Truck& t : trucks)
        fields["ShaddedParts" + std::to_string(t.index)] = slotPaths(t);
    Obj m("GarageManager");
    m.with("AssemblyManager", fields);
    return m;
}

} // namespace

std::vector<Obj> garageScene(const std::vector<Truck>& trucks)
{
    std::vector<Obj> roots;
    roots.push_back(camera());
    Obj event("EventSystem");
    event.with("EventSystem");
    roots.push_back(std::move(event));
    Obj bg("Background");
    bg.with("SpriteRenderer", sprite("garage_bg", "Background", 0)).with("BackgroundFit");
    roots.push_back(std::move(bg));

    Obj base("Base");
    base.at(kBaseX, kBaseY).with("SpriteRenderer", sprite("garage_lift_base", "Default", 0));
    Obj holder("Trucks");
    // The trucks hang from the base and move with it: raised at -0.8 their centre is at 1.45, and
    // lowered to -2 it is at 0.25.
    holder.at(0, kTruckOnBase);
    for (const Truck& t : trucks)
        holder.add(truckLook(t));
    for (const Truck& t : trucks)
        holder.add(assembledTruck(t));
    base.add(std::move(holder));
    roots.push_back(std::move(base));
    for (Obj& o : worldStations())
        roots.push_back(std::move(o));

    Obj canvas("Canvas");
    canvas.with("Canvas", {{"sortingLayer", "UI"}});
    Obj panel("PartsPanel");
    // Below a shown banner strip it moves down and shrinks a little, so its title stays in sight.
    panel.with("Rect", rect(168, 0, 300, 680, 0, 0.5f))
        .with("Image", {{"sprite", "garage_parts_panel"}, {"raycastTarget", false}})
        .with("BannerSpace", {{"fitHeight", true}});
    Obj heading("Title");
    heading.with("Rect", rect(0, 280, 236, 70)).with("Text", scenekit::lettering("PARTS", 56, "#ffd21f"));
    panel.add(std::move(heading));
    // Every truck's list goes into this one panel, where partsListPath() expects it, as in
    // "Canvas/PartsPanel/PartsList7".
    for (const Truck& t : trucks)
        panel.add(partsList(t));
    canvas.add(std::move(panel));
    for (Obj& o : canvasControls())
        canvas.add(std::move(o));
    // Added after the parts panel and the controls so that it covers them. It takes no taps
    // itself.
    Obj black("BlackLayer");
    black.with("Rect", stretch(-200, -50, -200, -50))
        .with("Image", {{"sprite", "black_cover"}, {"color", "#ffffffff"}, {"raycastTarget", false}});
    canvas.add(std::move(black));
    // The garage's big advert greets the child over the garage; its close button lets the work begin.
    adsgen::BigAdOptions advert;
    advert.active = true;
    // The second argument repeats the panel's full path, so it must change with the panel's name
    // or parent. Added last, the advert lies above the black layer.
    canvas.add(adsgen::bigAdPanel("AdPanelPBBig", "Canvas/AdPanelPBBig", advert));
    roots.push_back(std::move(canvas));

    // Last, so that every list, bar and source it reaches has woken before it sets the stage up.
    roots.push_back(manager(trucks));
    return roots;
}

} // namespace garagegen
