// The garage controller's set-up and the assembly stage. Washing is in assembly_washing.cpp, fuelling in
// assembly_fuelling.cpp.
#include "game/garage/assembly_manager.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "game/garage/part_index.h"
#include "game/garage/sound_manager.h"
#include "game/garage/visuals.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/focus.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#if TY_GARAGE_ADS
#include "services/ads/admob_ads.h"
#endif

namespace game {

namespace {

// Where the exhaust smoke goes for the first six trucks (world units); later trucks keep the scene's.
constexpr core::Vec3 kSmokePositions[] = {{-1.15f, 3.25f, 0}, {-2, 0.3f, 0},     {-1.6f, 0.4f, 0},
                                          {-1.6f, 0.4f, 0},   {-2.13f, 0.7f, 0}, {-1.665f, 0.7f, 0}};
// An absolute world position, while kPanelOut below is an offset added to where the panel stands.
constexpr core::Vec3 kBaseDown{0, -2, 0};
constexpr core::Vec3 kPanelOut{-10, 0, 0};
// lerpTime grows by 0.25 a second and is multiplied by 0.2, so the glide's share per frame rises
// by 0.05 a second and reaches 1 after 20 s.
constexpr float kAutoScrollRate = 0.25f;
constexpr float kAutoScrollGain = 0.2f;

// Gives null both for an index outside the list and for an empty reference, so callers can pass
// truck - 1 into a list that is too short and need only one check.
template <class T>
T* element(const std::vector<core::Ref<T>>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}

void setActive(const core::Ref<core::Object>& o, bool active)
{
    if (core::Object* p = o.get())
        p->setActive(active);
}

} // namespace

// Ties each field and operation to a string name. DeActivateSponge is also called by its string
// from spongeCollider, so the two spellings must stay equal. PartMatch is not registered and can
// only be called from code.
void AssemblyManager::describe(reflect::Type<AssemblyManager>& t)
{
    t.field("HomeBtn", &AssemblyManager::HomeBtn)
        .field("HomeBtnPos", &AssemblyManager::HomeBtnPos)
        .field("PartsScroller", &AssemblyManager::PartsScroller)
        .field("PartsScrollers", &AssemblyManager::PartsScrollers)
        .field("ShaddedParts", &AssemblyManager::ShaddedParts)
        .field("ShaddedParts1", &AssemblyManager::ShaddedParts1)
        .field("ShaddedParts2", &AssemblyManager::ShaddedParts2)
        .field("ShaddedParts3", &AssemblyManager::ShaddedParts3)
        .field("ShaddedParts4", &AssemblyManager::ShaddedParts4)
        .field("ShaddedParts5", &AssemblyManager::ShaddedParts5)
        .field("ShaddedParts6", &AssemblyManager::ShaddedParts6)
        .field("ShaddedParts7", &AssemblyManager::ShaddedParts7)
        .field("ShaddedParts8", &AssemblyManager::ShaddedParts8)
        .field("ShaddedParts9", &AssemblyManager::ShaddedParts9)
        .field("ShaddedParts10", &AssemblyManager::ShaddedParts10)
        .field("ShaddedParts11", &AssemblyManager::ShaddedParts11)
        .field("ShaddedParts12", &AssemblyManager::ShaddedParts12)
        .field("ShaddedParts13", &AssemblyManager::ShaddedParts13)
        .field("ShaddedParts14", &AssemblyManager::ShaddedParts14)
        .field("ShaddedParts15", &AssemblyManager::ShaddedParts15)
        .field("ShaddedParts16", &AssemblyManager::ShaddedParts16)
        .field("ShaddedParts17", &AssemblyManager::ShaddedParts17)
        .field("ShaddedParts18", &AssemblyManager::ShaddedParts18)
        .field("ShaddedParts19", &AssemblyManager::ShaddedParts19)
        .field("ShaddedParts20", &AssemblyManager::ShaddedParts20)
        .field("PartEffect", &AssemblyManager::PartEffect)
        .field("TruckLooks", &AssemblyManager::TruckLooks)
        .field("Smoke", &AssemblyManager::Smoke)
        .field("AssembledTruck", &AssemblyManager::AssembledTruck)
        .field("Base", &AssemblyManager::Base)
        .field("BlackLayer", &AssemblyManager::BlackLayer)
        .field("Sponge", &AssemblyManager::Sponge)
        .field("SoapTool", &AssemblyManager::SoapTool)
        .field("StatusSlider", &AssemblyManager::StatusSlider)
        .field("NextBtn2", &AssemblyManager::NextBtn2)
        .field("PetrolMachine", &AssemblyManager::PetrolMachine)
        .field("TankiMask", &AssemblyManager::TankiMask)
        .field("PetrolTool", &AssemblyManager::PetrolTool)
        .field("MachinePos", &AssemblyManager::MachinePos)
        .field("WaterTool", &AssemblyManager::WaterTool)
        .field("FuelAdded", &AssemblyManager::FuelAdded)
        .field("HandSign", &AssemblyManager::HandSign)
        .field("Next3", &AssemblyManager::Next3)
        .field("Pipe", &AssemblyManager::Pipe)
        .field("Needle", &AssemblyManager::Needle)
        .op("HighLightPart", &AssemblyManager::HighLightPart)
        .op("HidePart", &AssemblyManager::HidePart)
        .op("Home", &AssemblyManager::Home)
        .op("ClickNext1", &AssemblyManager::ClickNext1)
        .op("Dnext", &AssemblyManager::Dnext)
        .op("SoapCounter", &AssemblyManager::SoapCounter)
        .op("spongeCollider", &AssemblyManager::spongeCollider)
        .op("DeActivateSponge", &AssemblyManager::DeActivateSponge)
        .op("WaterCounter", &AssemblyManager::WaterCounter)
        .op("ClickNext2", &AssemblyManager::ClickNext2)
        .op("PetrolCollider", &AssemblyManager::PetrolCollider)
        .op("MachineClick", &AssemblyManager::MachineClick)
        .op("LoadNextLevel", &AssemblyManager::LoadNextLevel);
}

// Turns the truck's number, counted from 1, into its own outline list, or null outside 1 to
// kTruckCount. The pointer leads into this component, so it must not outlive it. A new truck needs
// a field, an entry here in the right place and a higher kTruckCount.
AssemblyManager::ObjectList* AssemblyManager::partsOfTruck(int truck)
{
    ObjectList* lists[kTruckCount] = {&ShaddedParts1,  &ShaddedParts2,  &ShaddedParts3,  &ShaddedParts4,
                                      &ShaddedParts5,  &ShaddedParts6,  &ShaddedParts7,  &ShaddedParts8,
                                      &ShaddedParts9,  &ShaddedParts10, &ShaddedParts11, &ShaddedParts12,
                                      &ShaddedParts13, &ShaddedParts14, &ShaddedParts15, &ShaddedParts16,
                                      &ShaddedParts17, &ShaddedParts18, &ShaddedParts19, &ShaddedParts20};
    return truck >= 1 && truck <= kTruckCount ? lists[truck - 1] : nullptr;
}

// Settles which truck is shown before anything else looks it up: the outlines, smoke, look and
// icon list below all depend on truck_, and so do chosenTruck and remainingIcons in the later
// stages.
void AssemblyManager::awake()
{
    Instance = this;
    if (core::Object* black = BlackLayer.get())
        garage::fade(*black, 0, 1);

    // "TruckNumber" is 0 until a truck is chosen (a fresh install, a garage opened directly): rather than
    // reach outside every per-truck list, the garage then shows truck 1.
    const int stored = prefs::store().getInt("TruckNumber");
    truck_ = stored;
    if (stored < 1 || stored > kTruckCount) {
        truck_ = 1;
        core::log("TruckAssembling: TruckNumber ", stored, " is not a truck (1 to ", kTruckCount, "); showing truck 1");
    }
    const int t = truck_;

    // ShaddedParts becomes the working list for the chosen truck. The copy holds references to the
    // same outline objects, and its size is the number of parts that AssignSprite waits for.
    if (ObjectList* parts = partsOfTruck(t))
        ShaddedParts = *parts;

    // The limit must match the length of kSmokePositions; truck 6 reads entry 5, the last one.
    if (t <= 6)
        if (core::Object* smoke = Smoke.get()) {
            smoke->transform().setPosition(kSmokePositions[t - 1]);
            smoke->transform().setRotation(core::Quat::identity());
        }

    // All looks are hidden first so that only the chosen one is left showing. It is kept in
    // TruckLook because AssignSprite hides it when the truck is built.
    for (const auto& look : TruckLooks)
        setActive(look, false);
    TruckLook = element(TruckLooks, t - 1);
    setActive(TruckLook, true);

    // Hides lists only as far as the shorter of the two arrays reaches; a list beyond that keeps
    // the state the scene gave it, unless it is the chosen one.
    const int n = std::min(static_cast<int>(TruckLooks.size()), static_cast<int>(PartsScrollers.size()));
    for (int i = 0; i < n; ++i)
        if (ui::ScrollRect* list = element(PartsScrollers, i))
            list->object().setActive(false);
    if (ui::ScrollRect* chosen = element(PartsScrollers, t - 1)) {
        chosen->object().setActive(true);
        PartsScroller = chosen;
        // The scrollbar is found by place, not by name: first child of the list, then first child
        // of that. remainingIcons takes the second child of the same viewport, so the order of
        // these children in the scene must not change.
        core::Object* viewport = chosen->object().child(0);
        core::Object* bar = viewport ? viewport->child(0) : nullptr;
        sb = bar ? bar->getComponent<ui::Scrollbar>() : nullptr;
        // Puts the bar at the start, from where lateUpdate glides it to 1.
        if (ui::Scrollbar* s = sb.get())
            s->setValue(0);
    }
}

// Brings the home button in and sets the length of the washing stages.
void AssemblyManager::start()
{
    if (HomeBtn && HomeBtnPos)
        tween::moveTo(*HomeBtn, HomeBtnPos->transform().position(), 0.5f).ease(tween::Ease::easeOutBounce);
    // The washing steps add 1 / WaterLength to the bar, and the field is 0 until this line, so it
    // must be set before the first of them.
    WaterLength = kWaterLength;
#if TY_GARAGE_ADS
    if (auto* ads = services::AdmobAds::Instance.get())
        ads->showInterStetialAds();
#endif
}

void AssemblyManager::lateUpdate()
{
    // The list glides from its start to its end; lerpTime is never reset, so after 20 s it is held there.
    ui::Scrollbar* s = sb.get();
    // Without a scrollbar there is nothing to glide, and lerpTime then stands still.
    if (!s || s->value() > 1)
        return;
    lerpTime += core::time().deltaTime * kAutoScrollRate;
    const float value = s->value();
    // Moves the bar by a share of the way that is left. At 10 s lerpTime is 2.5 and the share 0.5,
    // so a bar at 0.8 goes to 0.9 in one frame. The cap at 1 keeps it from running past the end.
    s->setValue(value + (1 - value) * std::min(1.0f, lerpTime * kAutoScrollGain));
}

// Shows the outline a dragged part belongs to. Hiding the others first leaves at most one unfitted
// outline visible; an index outside the list just hides them.
void AssemblyManager::HighLightPart(int index)
{
    HidePart();
    if (core::Object* outline = element(ShaddedParts, index))
        outline->setActive(true);
}

// Fitted parts share this list with the empty outlines, and the tag is all that tells them apart
// here.
void AssemblyManager::HidePart()
{
    for (const auto& outline : ShaddedParts)
        if (core::Object* o = outline.get(); o && !o->compareTag("AssembledPart"))
            o->setActive(false);
}

// Fits an icon (obj) into its outline (collision): effects at once, then the icon flies over while
// AssignSprite waits to swap it for the real part. Each call adds one to PartCounter in the end,
// so it must be called once for each part.
void AssemblyManager::PartMatch(core::Object* obj, core::Object* collision)
{
    if (!obj || !collision)
        return;
    // Taken once so that the effect and the icon go to the same point.
    const core::Vec3 slot = collision->transform().position();
    if (anim::ParticleSystem* effect = PartEffect.get()) {
        effect->transform().setPosition(slot);
        effect->play();
    }
    if (SoundManager* sounds = SoundManager::Instance.get(); sounds && sounds->AssembledSound)
        sounds->AssembledSound->play();
    collision->setTag("AssembledPart"); // from now on highlighting never hides it
    // Started without waiting, so it runs beside the two tweens below. They take 0.5 s and it
    // waits 0.51, so at normal game speed the icon has landed before it is destroyed.
    AssignSprite(obj, collision);
    tween::moveTo(*obj, slot, 0.5f).ease(tween::Ease::linear);
    tween::scaleTo(*obj, collision->transform().localScale(), 0.5f).ease(tween::Ease::easeOutBounce);
}

// Finishes one fitted part and, after the last, ends the assembly stage. The handles are taken by
// value because the routine goes on after PartMatch has returned, when either object may have
// gone.
routine::Routine AssemblyManager::AssignSprite(core::Ref<core::Object> icon, core::Ref<core::Object> outline)
{
    co_await routine::realSeconds(0.51);
    // An error in here is logged and goes no further, so the part is still counted below and one
    // badly set-up part can't keep the truck from being finished.
    try {
        auto* image = icon->getComponent<ui::Image>();
        auto* renderer = outline->getComponent<render::SpriteRenderer>();
        if (!image || !renderer)
            throw std::runtime_error("the icon has no image or the outline no sprite renderer");
        // From here the outline itself shows the part, in the picture the icon had.
        renderer->sprite = image->sprite;
        for (core::Object* child : outline->children())
            if (child->compareTag("dust"))
                child->setActive(true); // the fitted part comes with dirt for the wash
    } catch (const std::exception& e) {
        core::log("AssemblyManager.AssignSprite: ", e.what());
    }
    // Destroyed only after its picture has been handed over.
    if (core::Object* o = icon.get())
        core::destroy(*o);
    PartCounter += 1;
    // With eight outlines the first seven parts stop here and the eighth goes on. Parts may be
    // fitted in any order, as only the count matters.
    if (PartCounter < static_cast<int>(ShaddedParts.size()))
        co_return;

    if (SoundManager* sounds = SoundManager::Instance.get(); sounds && sounds->TruckStart)
        sounds->TruckStart->play();
    setActive(TruckLook, false);
    setActive(Smoke, false);
    // Relative to where the panel stands, so each such move pushes it another 10 units to the
    // left.
    if (core::Object* panel = partsPanel())
        tween::moveTo(*panel, panel->transform().position() + kPanelOut, 0.5f).ease(tween::Ease::linear);
    if (core::Object* home = HomeBtn.get())
        ui::focus::offer(home->child(2)); // built: the next control, for the keyboard
    BaseLower();
}

// Lowers the base after a pause of 2 s. The target is absolute, so it ends at the same place
// although both AssignSprite and Dnext start this routine.
routine::Routine AssemblyManager::BaseLower()
{
    co_await routine::seconds(2);
    if (core::Object* base = Base.get())
        tween::moveTo(*base, kBaseDown, 2).ease(tween::Ease::linear);
    // Only keeps the routine alive until the 2 s move is over; nothing comes after it.
    co_await routine::seconds(2.1);
}

void AssemblyManager::Home() { core::loadScene("Selection"); }

// Leaves assembly for the wash: the engine sound that AssignSprite started is stopped, and
// NextScene does the change behind the dark layer.
void AssemblyManager::ClickNext1()
{
    if (SoundManager* sounds = SoundManager::Instance.get(); sounds && sounds->TruckStart)
        sounds->TruckStart->stop();
    NextScene();
}

// Completes the truck with the parts not yet fitted and clears the assembly stage away. It is both
// an operation of its own and a step of NextScene. Copying the parts a second time only writes the
// same pictures again.
void AssemblyManager::Dnext()
{
    copyRemainingParts();
    for (const auto& look : TruckLooks)
        setActive(look, false);
    if (core::Object* panel = partsPanel())
        tween::moveTo(*panel, panel->transform().position() + kPanelOut, 0.5f).ease(tween::Ease::linear);
    if (core::Object* home = HomeBtn.get())
        if (core::Object* badge = home->child(3))
            badge->setActive(true);
    BaseLower();
}

// Reached through the first list, so it is null when that entry is empty, whichever truck is
// shown.
core::Object* AssemblyManager::partsPanel() const
{
    ui::ScrollRect* first = element(PartsScrollers, 0);
    return first ? first->object().parent() : nullptr;
}

// Null when the scene has fewer assembled trucks than truck_, so callers check it.
core::Object* AssemblyManager::chosenTruck() const { return element(AssembledTruck, truck_ - 1); }

// The holder of the icons not yet fitted, found as the second child of the chosen list's viewport;
// the first is the scrollbar.
core::Object* AssemblyManager::remainingIcons() const
{
    ui::ScrollRect* list = element(PartsScrollers, truck_ - 1);
    core::Object* viewport = list ? list->object().child(0) : nullptr;
    return viewport ? viewport->child(1) : nullptr;
}

void AssemblyManager::copyRemainingParts()
{
    // Each icon still in the list lends its picture to the slot of the same name. (Going by position
    // would give the wrong slot once an earlier part has been fitted and its icon is gone.)
    core::Object* icons = remainingIcons();
    core::Object* truck = chosenTruck();
    if (!icons || !truck)
        return;
    for (core::Object* icon : icons->children()) {
        int index = 0;
        // A destroyed icon can still be among the children for a while and must not lend its
        // picture. An icon whose name gives no part index is passed over as well.
        if (icon->destroying() || !garage::parsePartIndex(icon->name(), index))
            continue;
        // The number in the name is the slot's place among the truck's children, so those children
        // must keep their order.
        core::Object* slot = truck->child(index);
        auto* image = icon->getComponent<ui::Image>();
        auto* renderer = slot ? slot->getComponent<render::SpriteRenderer>() : nullptr;
        if (!image || !renderer)
            continue;
        // Only the picture is lent: the icon stays in the list, PartCounter doesn't move and no
        // dirt is switched on, unlike in AssignSprite.
        renderer->sprite = image->sprite;
        slot->setActive(true);
    }
}

} // namespace game
