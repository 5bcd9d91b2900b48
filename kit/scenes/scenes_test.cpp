// The activity sequencer's grade flags, drag and pop-ups; the home screen's locks, stars and reset.
#include <gtest/gtest.h>

#include "kit/scenes/home_manager.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/menu_manager.h"
#include "kit/scenes/scene_activity.h"
#include "kit/scenes/test_support.h"
#include "platform/anim/particle_system.h"
#include "platform/ui/canvas_group.h"
#include "services/common/exit_panel.h"

namespace kit::scenes {
namespace {

using testing::KitTest;

// Lies outside the grades and differs from the bad grades under test (7 and -3), so a case can
// tell "no key stored" from "a wrong grade stored".
constexpr int kNoGrade = -99;

// The flag strings hold one character per grade, grade 0 first. An empty "before" string means the
// key is not written at all, which is how the fresh case gets a store without flags.
struct FinishCase {
    const char* name;
    int grade; // kNoGrade: no "Grade" key
    const char* levelBefore;
    const char* finBefore;
    const char* levelAfter;
    const char* finAfter;
};

class FinishTest : public KitTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishTest, LastStepOfTheFinalSceneRecordsTheGrade)
{
    const FinishCase& c = GetParam();
    if (c.grade != kNoGrade)
        store().setInt(keys::kGrade, c.grade);
    if (*c.levelBefore)
        store().setString(keys::kLevel, c.levelBefore);
    if (*c.finBefore)
        store().setString(keys::kLevelFin, c.finBefore);
    // The button starts hidden, so finding it active later proves that finishing the level showed
    // it.
    core::Object& next = make("Next");
    next.setActive(false);
    auto* a = make("Activity").addComponent<SceneActivity>();
    a->isFinalLevel = true;
    a->nextBtn = &next;
    frames(1);
    a->GotoNextstep(); // no step objects: the first report finishes the level
    EXPECT_TRUE(next.activeSelf());
    // The fallback "unset" can never equal an expected flag string, so a key that was not written
    // fails the check instead of passing by accident.
    EXPECT_EQ(store().getString(keys::kLevel, "unset"), std::string(c.levelAfter));
    EXPECT_EQ(store().getString(keys::kLevelFin, "unset"), std::string(c.finAfter));
}

// Finishing grade g sets flag g in the finished string and flag g + 1 in the level string. For
// shortFlags, grade 1 with "1" and "1" is first padded to "1000" each, then becomes "1010" and
// "1100". Grade 3 has no next grade, so its level string stays "1111". No stored grade counts as
// 0, while 7 and -3 leave both strings untouched.
INSTANTIATE_TEST_SUITE_P(Grades, FinishTest,
                         ::testing::Values(FinishCase{"fresh", kNoGrade, "", "", "1100", "1000"},
                                           FinishCase{"grade3", 3, "1111", "1110", "1111", "1111"},
                                           FinishCase{"shortFlags", 1, "1", "1", "1010", "1100"},
                                           FinishCase{"gradeTooHigh", 7, "1000", "0000", "1000", "0000"},
                                           FinishCase{"gradeNegative", -3, "1000", "0000", "1000", "0000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// isFinalLevel keeps its default of false, so the level still finishes on the first report but
// neither flag string may appear in the store.
TEST_F(KitTest, NotTheFinalSceneWritesNoKeys)
{
    auto* a = make("Activity").addComponent<SceneActivity>();
    frames(1);
    a->GotoNextstep();
    EXPECT_FALSE(store().hasKey(keys::kLevel));
    EXPECT_FALSE(store().hasKey(keys::kLevelFin));
}

// With no grade stored the scene falls back to grade 0, so of the two pop-ups only the first stays
// up after start.
TEST_F(KitTest, FreshStoreStartPopupIsGradeZeroAndShortListsAreSkipped)
{
    core::Object& p0 = make("P0");
    core::Object& p1 = make("P1");
    auto* a = make("Activity").addComponent<SceneActivity>();
    a->popups = {&p0, &p1};
    frames(1);
    EXPECT_TRUE(p0.activeSelf());
    EXPECT_FALSE(p1.activeSelf());
    // Steps past the pop-up list and activities past the wired list are logged, not read.
    a->stepCount = 5;
    // Step 5 lies past the two pop-ups and no activities are wired, so each call has to log
    // exactly one line and return.
    a->ShowPopup();
    a->GotoActivity();
    EXPECT_EQ(logged("has no pop-up for step 5"), 1);
    EXPECT_EQ(logged("has no activity 0"), 1);
}

// The hit test is strict: the distance has to be less than hitValue. With the target at x = 3 and
// hitValue 1, a drop at x = 2 is 1 away and misses, while one at x = 2.5 is 0.5 away and hits.
TEST_F(KitTest, DropAtExactlyTheThresholdMissesAndBothPutTheObjectBack)
{
    core::Object& target = make("Target", {3, 0, 0});
    core::Object& part = make("Part", {0, 0, 0});
    auto* a = make("Activity").addComponent<SceneActivity>();
    a->hitValue = 1;
    a->dragEndObj = &target;
    frames(1);

    a->BeginDrag(&part);
    part.transform().setPosition({2, 0, 0}); // exactly hitValue away
    a->EndDrag();
    EXPECT_TRUE(part.activeSelf());
    // A miss leaves the part visible and returns it to x = 0, where BeginDrag picked it up, so the
    // second drag starts from the same place.
    EXPECT_FLOAT_EQ(part.transform().position().x, 0);

    a->BeginDrag(&part);
    part.transform().setPosition({2.5f, 0, 0});
    a->EndDrag();
    // A hit hides the part, yet its position still goes back to the start, so it would reappear
    // there if shown again.
    EXPECT_FALSE(part.activeSelf());
    EXPECT_FLOAT_EQ(part.transform().position().x, 0);
}

// curObj is the lock on the drag: the first BeginDrag takes it, later ones are ignored while it is
// held, and only the release of that same object frees it.
TEST_F(KitTest, ASecondFingerDoesNotTakeOverTheDrag)
{
    core::Object& target = make("Target", {3, 0, 0});
    core::Object& first = make("First", {0, 0, 0});
    core::Object& second = make("Second", {0, 1, 0});
    auto* a = make("Activity").addComponent<SceneActivity>();
    a->dragEndObj = &target;
    frames(1);
    a->BeginDrag(&first);
    a->BeginDrag(&second);
    EXPECT_EQ(a->curObj.get(), &first);
    a->EndDragOf(&second); // the other finger's release ends nothing
    EXPECT_EQ(a->curObj.get(), &first);
    // First still lies 3 units from the target, beyond the default hitValue of 1, so this release
    // is a miss; a miss has to free the drag as well.
    a->EndDragOf(&first);
    EXPECT_EQ(a->curObj.get(), nullptr);
    a->BeginDrag(&second); // free again
    EXPECT_EQ(a->curObj.get(), &second);
}

TEST_F(KitTest, HideThenShowComesBackAtItsOwnScale)
{
    core::Object& star = make("Star");
    star.transform().setLocalScale({0.6f, 0.6f, 0.6f});
    auto* a = make("Activity").addComponent<SceneActivity>();
    frames(1);
    a->HideObj(&star);
    seconds(1.2f);
    // The wait outlasts the hide, which ends at scale 0. If ShowObj took its goal from the scale
    // found now, the star would stay at 0, so the 0.6 has to come from what was remembered before
    // the hide.
    EXPECT_NEAR(star.transform().localScale().x, 0, 1e-4);
    a->ShowObj(&star);
    seconds(1.2f);
    EXPECT_NEAR(star.transform().localScale().x, 0.6f, 1e-3);
}

// The coins, track and volume keys stand for data that other parts of the app keep in the same
// store; a reset that cleared the whole store would fail here.
TEST_F(KitTest, ResetDeletesOnlyTheKitsKeys)
{
    store().setInt("TotalCoins", 1500);
    store().setInt("trackNumber", 4);
    store().setFloat("BGMVolume", 0.5f);
    // Each reset key is written first, so its absence afterwards shows a deletion and not a key
    // that never existed.
    for (std::string_view k : keys::kResetKeys)
        store().setString(k, "1");
    auto* h = make("Home").addComponent<HomeManager>();
    frames(1);
    h->ResetAndLoadMenu();
    for (std::string_view k : keys::kResetKeys)
        EXPECT_FALSE(store().hasKey(k)) << k;
    EXPECT_EQ(store().getInt("TotalCoins"), 1500);
    EXPECT_EQ(store().getInt("trackNumber"), 4);
    EXPECT_FLOAT_EQ(store().getFloat("BGMVolume"), 0.5f);
}

// open[i] is the expected state of grade i, checked twice: its lock is hidden and its button takes
// touches, or the reverse. star0 tells whether the star of grade 0 shows, which follows the
// finished flags and not the level flags.
struct LockCase {
    const char* name;
    const char* level;
    const char* fin;
    bool open[4];
    bool star0;
};

class HomeLockTest : public KitTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(HomeLockTest, GradesOpenFromTheFlags)
{
    const LockCase& c = GetParam();
    if (*c.level)
        store().setString(keys::kLevel, c.level);
    if (*c.fin)
        store().setString(keys::kLevelFin, c.fin);
    auto* h = make("Home").addComponent<HomeManager>();
    std::vector<core::Object*> locks, buttons;
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(&make("Grade" + std::to_string(i)));
        locks.push_back(&make("Lock" + std::to_string(i)));
        h->btns.emplace_back(buttons.back());
        h->locks.emplace_back(locks.back());
    }
    core::Object& star = make("Star0");
    // Hidden beforehand, so only the home screen's own start can make the star visible.
    star.setActive(false);
    h->showGroup0 = {&star};
    frames(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(locks[static_cast<std::size_t>(i)]->activeSelf(), !c.open[i]) << "grade " << i;
        EXPECT_EQ(ui::touchEnabled(*buttons[static_cast<std::size_t>(i)]), c.open[i]) << "grade " << i;
    }
    EXPECT_EQ(star.activeSelf(), c.star0);
}

// Grade 0 is open even without stored flags. The short "1" reads as "1000", so nothing else opens.
// The long "10101" counts only up to its fourth character, so grades 0 and 2 open and the fifth
// flag is ignored.
INSTANTIATE_TEST_SUITE_P(Flags, HomeLockTest,
                         ::testing::Values(LockCase{"fresh", "", "", {true, false, false, false}, false},
                                           LockCase{"gradeZeroDone", "1100", "1000", {true, true, false, false}, true},
                                           LockCase{"short", "1", "", {true, false, false, false}, false},
                                           LockCase{"long", "10101", "00000", {true, false, true, false}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, HomeGradeButtonsOutsideTheGradesAreIgnored)
{
    auto* h = make("Home").addComponent<HomeManager>();
    frames(1);
    // 4 and -1 sit just outside the valid grades 0 to 3 on either side; neither may store a grade,
    // since the next scene would read it.
    h->LoadScene(4);
    h->LoadScene(-1);
    EXPECT_FALSE(store().hasKey(keys::kGrade));
    h->LoadScene(2);
    EXPECT_EQ(store().getInt(keys::kGrade), 2);
}

TEST_F(KitTest, TermsNoticeShowsOnTheFirstVisitOnly)
{
    // Both visits share one store but build a new home screen, so only the stored key can carry
    // the fact that the notice was shown.
    for (int visit = 0; visit < 2; ++visit) {
        core::Object& piece = make("Piece");
        core::Object& terms = make("Terms");
        auto* h = make("Home").addComponent<HomeManager>();
        h->moveObjs = {&piece};
        h->nextMoveObjDelayies = {0.1f};
        h->animTimes = {0.1f};
        h->termsPanel = &terms;
        // Half a second covers the single piece's 0.1 delay and 0.1 animation, after which the
        // notice is decided.
        seconds(0.5f);
        EXPECT_EQ(terms.activeSelf(), visit == 0) << "visit " << visit;
        EXPECT_EQ(store().getInt(keys::kTerm), 1);
    }
}

TEST_F(KitTest, HomeSparklesHoldWhileTheNoticeOrTheExitDialogIsUp)
{
    core::Object& piece = make("Piece");
    core::Object& terms = make("Terms");
    core::Object& sparkles = make("Sparkles");
    core::Object& one = make("Sparkle0");
    one.setParent(&sparkles);
    auto* p = one.addComponent<anim::ParticleSystem>();
    // With no play on awake, no loop and no steady rate, particles can only come from the burst of
    // 6 that an explicit play sets off. A count above 0 therefore means the home screen started
    // the system.
    p->playOnAwake = false;
    p->looping = false;
    p->rateOverTime = 0;
    p->bursts = {{0, 6}};
    p->startLifetime = {1, 1};
    core::Object& exit = make("ExitPanel");
    auto* panel = exit.addComponent<services::common::ExitPanel>();
    core::Object& dialog = make("Dialog");
    dialog.setParent(&exit);
    panel->No(); // parked off the screen
    auto* h = make("Home").addComponent<HomeManager>();
    h->particleP = &sparkles;
    h->moveObjs = {&piece};
    h->nextMoveObjDelayies = {0.1f};
    h->animTimes = {0.1f};
    h->termsPanel = &terms; // the first visit shows the notice
    seconds(1.5f);
    ASSERT_TRUE(terms.activeSelf());
    EXPECT_EQ(p->particleCount(), 0) << "no sparkle over the notice";
    terms.setActive(false);
    seconds(0.5f);
    EXPECT_GT(p->particleCount(), 0) << "the sparkles shine again";
    panel->Open();
    frames(1);
    // The sparkles were started at most half a second ago and live for 1 second, so they could not
    // have run out by now. A count of 0 after one frame means they were cleared, not just stopped.
    EXPECT_EQ(p->particleCount(), 0) << "the sparkles in flight go when the exit dialog opens";
    // A further second without particles shows that the home screen does not restart them while
    // the dialog stays open.
    seconds(1);
    EXPECT_EQ(p->particleCount(), 0);
    panel->No();
    seconds(0.5f);
    EXPECT_GT(p->particleCount(), 0);
}

// "1100" opens buttons 0 and 1 and leaves button 2 locked, so three buttons give exactly one
// "False" line.
TEST_F(KitTest, MenuLogsFalseOncePerLockedButton)
{
    store().setString(keys::kLevel, "1100");
    auto* m = make("Menu").addComponent<MenuManager>();
    m->isAnimationOn = false;
    for (int i = 0; i < 3; ++i) {
        m->btns.emplace_back(&make("B" + std::to_string(i)));
        m->locks.emplace_back(&make("L" + std::to_string(i)));
    }
    frames(1);
    EXPECT_EQ(logged("False"), 1);
    EXPECT_FALSE(ui::touchEnabled(*m->btns[2]));
    EXPECT_TRUE(ui::touchEnabled(*m->btns[1]));
}

} // namespace
} // namespace kit::scenes
