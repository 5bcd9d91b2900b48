/*
 * Builds three root objects for a scene: a canvas holding the advert and loading panels, the
 * control that runs them, and the advert manager. The control is given the panels by path and the
 * advert is given the control by name, so these strings must change together with the object
 * names.
 */
#include "tools/adsgen/hand_over.h"

#include "tools/adsgen/panels.h"

namespace adsgen {

std::vector<Obj> handOver(float delayTime)
{
    Obj canvas("HandOver");
    // Over the scene's sparkles too (the top layer), under the parental gate (1000).
    canvas.with("Canvas", {{"sortingLayer", "Particle"}, {"sortingOrder", 900}});
    BigAdOptions advert;
    advert.loadCtrl = kHandOverControl;
    canvas.add(bigAdPanel("AdPanelpBignew", "HandOver/AdPanelpBignew", advert));
    Obj loading = loadPanel("LoadPanel");
    // A wheel that turns while the child waits.
    Obj wheel("Wheel");
    wheel.with("Rect", box(0, 170, 220, 220))
        .with("Image", {{"sprite", "truck01_wheel_front"}, {"preserveAspect", true}, {"raycastTarget", false}})
        .with("RotateHelper", {{"FinalScale", {0, 0, -360}}, {"loopType", 1}, {"time", 1.2}});
    loading.add(wheel);
    canvas.add(loading);

    // A root of its own, so hiding a panel leaves it active.
    Obj control(kHandOverControl);
    control.with(
        "LoadSceneControl",
        {{"adPanelCtrl", "HandOver/AdPanelpBignew"}, {"loadPanel", "HandOver/LoadPanel"}, {"delayTime", delayTime}});
    Obj manager("AdMobManager");
    manager.with("AdMobManager");
    return {std::move(canvas), std::move(control), std::move(manager)};
}

} // namespace adsgen
