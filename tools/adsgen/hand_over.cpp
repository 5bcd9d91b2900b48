#include "tools/adsgen/hand_over.h"

#include "tools/adsgen/panels.h"

namespace adsgen {

std::vector<Obj> handOverScene()
{
    Obj cam("Main Camera");
    cam.tagged("MainCamera").at(0, 0, -10).with("Camera", {{"size", 3.6}, {"backgroundColor", "#4cc3ff"}});

    Obj canvas("Canvas");
    canvas.with("Canvas", {{"sortingLayer", "UI"}});
    Obj bg("Background");
    bg.with("Rect", box(0, 0, 1600, 720)).with("Image", {{"sprite", "bg_menu"}, {"raycastTarget", false}});
    canvas.add(bg);
    Obj title("Title");
    title.with("Rect", box(0, 160, 1000, 120))
        .with("Text", {{"text", "Off to the Workshop!"},
                       {"fontSize", 72},
                       {"bold", true},
                       {"color", "#2b2146"},
                       {"raycastTarget", false}});
    canvas.add(title);
    Obj go("Go");
    go.with("Rect", box(0, -110, 208, 208))
        .with("Image", {{"sprite", "btn_play"}, {"preserveAspect", true}})
        .with("Button", {{"onClick", Json::array({scenekit::action("Controls", "LoadScene", "MainMenu")})}});
    canvas.add(go);
    canvas.add(loadPanel("LoadPanel"));
    BigAdOptions advert;
    advert.loadCtrl = "Controls";
    canvas.add(bigAdPanel("AdPanelpBignew", "Canvas/AdPanelpBignew", advert));

    Obj controls("Controls");
    controls.with("LoadSceneControl",
                  {{"adPanelCtrl", "Canvas/AdPanelpBignew"}, {"loadPanel", "Canvas/LoadPanel"}, {"delayTime", 0.5}});
    Obj manager("AdMobManager");
    manager.with("AdMobManager");
    Obj event("EventSystem");
    event.with("EventSystem");
    return {manager, cam, event, canvas, controls};
}

} // namespace adsgen
