/*
 * Checks the particle simulation by its counts, positions and collected sprites, without
 * rendering. Systems are built fully configured before they wake, then advanced in frames or
 * filled by direct emission. Emission from bursts and the rate happens when a frame steps the
 * system, so tests that count it run one first, while direct emission shows at once. Game-time
 * scale and the random generator are shared by the whole process, so tests that depend on them set
 * them explicitly.
 */
#include <gtest/gtest.h>

#include "platform/anim/particle_system.h"
#include "platform/anim/test_support.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/reflect/call.h"

using namespace anim;
using anim::testing::AnimFixture;
using anim::testing::read;

namespace {

struct ParticleTest : AnimFixture {
    // Points at the object made last; a further make() replaces it.
    core::Object* emitter = nullptr;
    // A system set up before it wakes, as a scene file does; `setup` fills its fields.
    template <class Fn>
    ParticleSystem& make(Fn setup)
    {
        engine.world().beginBatch();
        emitter = &engine.world().createObject("PartEffect");
        auto* ps = emitter->addComponent<ParticleSystem>();
        // With no rate and a long lifetime, counts change through what the test sets up itself.
        // `setup` runs afterwards, so it can override both.
        ps->rateOverTime = 0;
        ps->startLifetime = {10, 10};
        setup(*ps);
        engine.world().endBatch();
        return *ps;
    }
};

} // namespace

TEST_F(ParticleTest, BurstsFireAtTheirTimesAndTheCycleEnds)
{
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 1;
        p.bursts = {{0, 30}, {0.5f, 10}};
    });
    EXPECT_TRUE(ps.isPlaying()) << "playOnAwake";
    // Waking starts the cycle but spawns nothing; the first step fires the burst at 0.
    engine.frame(1.0f / 60);
    EXPECT_EQ(ps.particleCount(), 30);
    // The cycle stands at about 0.47 s, just short of the second burst. The next run takes it to
    // about 0.57 s, past 0.5.
    run(0.45f);
    EXPECT_EQ(ps.particleCount(), 30);
    run(0.1f);
    EXPECT_EQ(ps.particleCount(), 40);
    run(0.6f);
    EXPECT_FALSE(ps.isPlaying()) << "a one-time cycle of 1 s is over";
    // The particles live 10 s, so the system counts as alive after its emission has ended.
    EXPECT_TRUE(ps.isAlive());
    EXPECT_EQ(ps.particleCount(), 40);
}

TEST_F(ParticleTest, LoopingRepeatsBurstsEachCycle)
{
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.duration = 0.5f;
        p.bursts = {{0, 4}};
    });
    run(1.2f); // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(ps.particleCount(), 12);
}

TEST_F(ParticleTest, RateEmitsPerSecondOfGameTime)
{
    ParticleSystem& ps = make([](ParticleSystem& p) {
        // Longer than the whole test, so no cycle ends while the rate is measured.
        p.duration = 10;
        p.rateOverTime = 20;
    });
    run(1.0f);
    // The tolerance of 1 allows for a particle that is still a fraction in the carry when the run
    // stops.
    EXPECT_NEAR(ps.particleCount(), 20, 1);
    core::time().timeScale = 0;
    run(1.0f);
    EXPECT_NEAR(ps.particleCount(), 20, 1) << "paused game time emits nothing";
    // The third run then adds another 20 to the 20 already there, which shows that the pause left
    // no backlog.
    core::time().timeScale = 1;
    run(1.0f);
    EXPECT_NEAR(ps.particleCount(), 40, 1);
}

TEST_F(ParticleTest, ParticlesExpireAtTheEndOfTheirLifetime)
{
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.1f;
        p.startLifetime = {0.3f, 0.5f};
        p.bursts = {{0, 50}};
    });
    // The burst is spawned after the ageing part of the step, so the particles are at age 0 here.
    // The runs below bring them to about 0.25 s, under the shortest lifetime, and then to 0.55 s,
    // over the longest.
    engine.frame(1.0f / 60);
    EXPECT_EQ(ps.particleCount(), 50);
    run(0.25f);
    EXPECT_EQ(ps.particleCount(), 50) << "none is older than 0.3 s yet";
    run(0.3f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticleTest, GravityPullsParticlesDown)
{
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.simulationSpace = SimulationSpace::World;
        p.shape = EmitShape::Point;
        p.startSpeed = {0, 0};
        p.gravity = {0, -10};
        p.bursts = {{0, 3}};
    });
    // The system is already playing but has not stepped, so the burst still spawns at this
    // position.
    emitter->transform().setPosition({2, 1, 0});
    engine.frame(1.0f / 60);
    run(1.0f);
    ASSERT_EQ(ps.particleCount(), 3);
    for (const Particle& p : ps.particles()) {
        EXPECT_FLOAT_EQ(p.position.x, 2);
        // The step-by-step fall comes to about 5.08 units, which the tolerance of 0.1 covers.
        EXPECT_NEAR(p.position.y, 1 - 5.0f, 0.1f) << "half g t squared after 1 s";
        EXPECT_NEAR(p.velocity.y, -10, 0.01f);
    }
}

TEST_F(ParticleTest, StopEndsEmissionWhileParticlesLiveOut)
{
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.rateOverTime = 30;
        p.startLifetime = {1, 1};
    });
    run(0.5f);
    // About 15 particles: 30 a second for half a second.
    const int before = ps.particleCount();
    EXPECT_GT(before, 10);
    EXPECT_TRUE(reflect::call(ps, "Stop"));
    EXPECT_FALSE(ps.isPlaying());
    // The oldest are now about 0.9 s old, still inside their 1 s lifetime. The 0.7 s run below
    // takes even the youngest past it.
    run(0.4f);
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LE(ps.particleCount(), before) << "nothing new after stop";
    run(0.7f);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.play();
    run(0.5f);
    EXPECT_GT(ps.particleCount(), 10) << "play starts again";
    ps.clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, EmitCapAndDeactivation)
{
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.maxParticles = 100;
    });
    EXPECT_TRUE(reflect::call(ps, "Emit", 3));
    EXPECT_EQ(ps.particleCount(), 3);
    // Three are alive, so 97 of the 500 fit under the cap.
    ps.emit(500);
    EXPECT_EQ(ps.particleCount(), 100);
    emitter->setActive(false);
    EXPECT_EQ(ps.particleCount(), 0) << "hiding the object clears it";
    // Changing the field does not start anything by itself; it is read when the object is
    // activated again.
    ps.playOnAwake = true;
    emitter->setActive(true);
    EXPECT_TRUE(ps.isPlaying()) << "showing it plays again";
}

TEST_F(ParticleTest, SeededRandomRepeatsExactly)
{
    auto positions = [this] {
        // Seeding inside the lambda gives both calls the same sequence from its start.
        core::random().setSeed(7);
        ParticleSystem& ps = make([](ParticleSystem& p) {
            p.playOnAwake = false;
            p.shape = EmitShape::Circle;
            p.startSpeed = {1, 3};
        });
        ps.emit(5);
        std::vector<core::Vec3> out;
        // The sum folds the radius, the direction and the speed into one value, so a difference in
        // one of these draws shows in the comparison.
        for (const Particle& p : ps.particles())
            out.push_back(p.position + p.velocity);
        return out;
    };
    const auto first = positions();
    EXPECT_EQ(first, positions());
    ASSERT_EQ(first.size(), 5u);
    EXPECT_NE(first[0], first[1]) << "each particle draws its own values";
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticles)
{
    struct Case {
        EmitShape shape;
        bool (*ok)(const Particle&);
        const char* what;
    };
    const Case cases[] = {
        {EmitShape::Point, [](const Particle& p) { return p.position.length() < 1e-6f; }, "at the origin"},
        {EmitShape::Circle,
         [](const Particle& p) { return p.position.length() <= 0.5f + 1e-5f && dot(p.position, p.velocity) >= -1e-5f; },
         "inside the radius, moving outwards"},
        {EmitShape::Cone,
         [](const Particle& p) {
             // A velocity within 25 degrees of up has a y part of at least cos(25) times its
             // length. The limits 0.5 and 25 are the defaults of `radius` and `angle`, which this
             // case leaves unchanged.
             return std::abs(p.position.x) <= 0.5f && p.position.y == 0 &&
                    p.velocity.y >= std::cos(25 * core::kDegToRad) * p.velocity.length() - 1e-4f;
         },
         "on the base, within 25 degrees of up"},
        {EmitShape::Box,
         [](const Particle& p) {
             return std::abs(p.position.x) <= 1 && std::abs(p.position.y) <= 0.25f && p.velocity.x == 0;
         },
         "inside the 2 x 0.5 box, moving up"},
    };
    for (const Case& c : cases) {
        ParticleSystem& ps = make([&](ParticleSystem& p) {
            p.playOnAwake = false;
            p.shape = c.shape;
            p.boxSize = {2, 0.5f};
        });
        // Many random draws per shape make a particle outside the limits likely to appear; 200 is
        // well below the default cap of 1000.
        ps.emit(200);
        for (const Particle& p : ps.particles())
            ASSERT_TRUE(c.ok(p)) << c.what << ": " << p.position.x << "," << p.position.y;
    }
}

TEST_F(ParticleTest, SpritesFollowLocalSpaceAndFadeAndShrinkOverLife)
{
    ParticleSystem& local = make([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.shape = EmitShape::Point;
        p.startSpeed = {0, 0};
        p.startSize = {0.4f, 0.4f};
        p.startLifetime = {1, 1};
        p.sizeOverLife = {1, 0};
        p.endColor = {1, 1, 1, 0};
    });
    // Kept because the next make() points `emitter` at the second object.
    core::Object* localObject = emitter;
    ParticleSystem& world = make([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.simulationSpace = SimulationSpace::World;
        p.shape = EmitShape::Point;
        p.startSpeed = {0, 0};
    });
    local.emit(1);
    world.emit(1);
    run(0.5f);
    // Both emitters move after the particles were emitted, and no frame follows. The difference
    // below therefore comes from how collectSprites treats the two spaces.
    localObject->transform().setPosition({3, 0, 0});
    emitter->transform().setPosition({3, 0, 0});
    std::vector<ParticleSprite> l, w;
    local.collectSprites(l);
    world.collectSprites(w);
    ASSERT_EQ(l.size(), 1u);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_FLOAT_EQ(l[0].worldPosition.x, 3) << "local-space particles move with their emitter";
    EXPECT_FLOAT_EQ(w[0].worldPosition.x, 0) << "world-space particles stay where they were emitted";
    EXPECT_NEAR(l[0].color.a, 0.5f, 0.02f);
    // At half of its 1 s life the size is 0.4 x 0.5 = 0.2, and the alpha is half-way from 1 to 0.
    EXPECT_NEAR(l[0].size, 0.2f, 0.01f);
}

TEST(ParticleCodec, ReadsNamedShapesSpacesBurstsAndSprites)
{
    EXPECT_EQ(read<EmitShape>(R"("circle")"), EmitShape::Circle);
    EXPECT_EQ(read<SimulationSpace>(R"("world")"), SimulationSpace::World);
    const auto bursts = read<std::vector<Burst>>(R"([{"time": 0.5, "count": 12}])");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].count, 12);
    // Sprite names are looked up in this folder, so it must be set before the two sprite reads
    // below.
    render::sprites().setFolder(std::string(TY_SOURCE_DIR) + "/platform/anim/testdata/sprites");
    EXPECT_EQ(read<render::SpriteRef>(R"("arrow_1")")->name(), "arrow_1");
    // One is a string that is not in the table, the other is not a string; both must be refused.
    for (const char* bad : {R"("sphere")", R"(2)"})
        EXPECT_THROW(read<EmitShape>(bad), std::runtime_error) << bad;
    EXPECT_THROW(read<Burst>(R"({"time": 0, "count": -1})"), std::runtime_error);
    EXPECT_THROW(read<render::SpriteRef>(R"("spark_typo")"), std::runtime_error);
}

TEST_F(ParticleTest, PlayedWhilePlayingTheCycleStartsOverAndItsBurstsFireAgain)
{
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 1;
        p.bursts = {{0, 5}};
    });
    engine.frame(1.0f / 60);
    ASSERT_EQ(ps.particleCount(), 5);
    run(0.3f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(reflect::call(ps, "Play")); // a second coin while the first burst is still going
    engine.frame(1.0f / 60);
    // Restarting keeps the particles in flight: 5 from the first burst and 5 from the second.
    EXPECT_EQ(ps.particleCount(), 10) << "the burst at 0 fires again; the first five live on";
    EXPECT_LT(ps.time(), 0.1f);
    // The new cycle is at about 0.82 s. The old one would have ended by now, at about 1.13 s since
    // it began, so still playing proves the restart.
    run(0.8f);
    EXPECT_TRUE(ps.isPlaying()) << "the new cycle runs its whole second";
    run(0.3f);
    EXPECT_FALSE(ps.isPlaying());
}
