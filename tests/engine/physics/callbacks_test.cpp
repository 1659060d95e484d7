// What contact handlers may do: contacts are delivered after the step, so a handler can
// destroy, move, retag, re-layer, deactivate, spawn, query or load a scene, and the world goes
// on stepping with the rest of its contacts intact. Also who hears a compound's contacts.

#include <functional>

#include "engine/log/log.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

using Reaction = std::function<void(Object& self, Object& other)>;

// Runs its reaction on the first Enter of one kind (solid or trigger).
class Reactor : public Behaviour {
  public:
    Reactor(bool onTrigger, Reaction reaction)
        : onTrigger_(onTrigger), reaction_(std::move(reaction)) {}
    void OnCollisionEnter2D(const CollisionInfo& c) override {
        if (!onTrigger_) Fire(c.other);
    }
    void OnTriggerEnter2D(const TriggerInfo& t) override {
        if (onTrigger_) Fire(t.other);
    }
    bool fired = false;

  private:
    void Fire(const Handle<Object>& other) {
        if (fired || !other) return;
        fired = true;
        reaction_(GetObject(), *other);
    }
    bool onTrigger_;
    Reaction reaction_;
};

constexpr int kBalls = 4;
constexpr int kIgnoredLayer = 3;

struct ReactionCase {
    const char* name;
    Reaction reaction;
    // Checked after the run; `partner` is "floor" or "zone", whichever the reaction fired on.
    std::function<void(PhysicsTest&, const std::string& partner)> check;
};

// The active balls.
std::vector<Object*> Balls(World& world) {
    std::vector<Object*> out;
    for (Object* o : world.Objects())
        if (o->Name().rfind("ball", 0) == 0 && o->ActiveInHierarchy()) out.push_back(o);
    return out;
}

int LiveBalls(World& world) {
    return static_cast<int>(Balls(world).size());
}

const ReactionCase kReactions[] = {
    {"DestroysItself", [](Object& self, Object&) { self.GetWorld().Destroy(self); },
     [](PhysicsTest& t, const std::string& partner) {
         EXPECT_EQ(LiveBalls(t.world), 0);
         EXPECT_EQ(t.physics.BodyCount(), 2u);
         int gone = 0;
         for (const auto& e : t.log.entries)
             gone += e.self == partner && (e.what == "exit" || e.what == "trigger-exit") &&
                     !e.otherAlive;
         EXPECT_EQ(gone, kBalls);
     }},
    {"DestroysItselfAtOnce", [](Object& self, Object&) { self.GetWorld().DestroyImmediate(self); },
     [](PhysicsTest& t, const std::string&) {
         EXPECT_EQ(LiveBalls(t.world), 0);
         EXPECT_EQ(t.physics.BodyCount(), 2u);
     }},
    {"DestroysTheOtherAtOnce",
     [](Object&, Object& other) {
         if (!other.IsDestroyed()) other.GetWorld().DestroyImmediate(other);
     },
     [](PhysicsTest& t, const std::string& partner) {
         EXPECT_EQ(t.world.FindObject(partner), nullptr);
         // The first ball there destroyed it and heard its contact end.
         const char* exit = partner == "floor" ? "exit" : "trigger-exit";
         ASSERT_EQ(t.log.Count(exit, "ball0"), 1);
         EXPECT_FALSE(t.log.First(exit, "ball0")->otherAlive);
     }},
    {"MovesItselfUp",
     [](Object& self, Object&) {
         self.GetTransform().SetPosition(self.GetTransform().Position().xy() + Vec2{0, 5});
     },
     [](PhysicsTest& t, const std::string& partner) {
         for (Object* ball : Balls(t.world)) EXPECT_NEAR(PhysicsTest::Pos(ball).y, 0.25f, 0.02f);
         // It left, fell back and met its partner again.
         int enters = 0;
         for (const auto& e : t.log.entries)
             enters += e.self == "ball0" && e.other == partner &&
                       (e.what == "enter" || e.what == "trigger-enter");
         EXPECT_EQ(enters, 2);
     }},
    {"RetagsTheOtherAndRelayersItself",
     [](Object& self, Object& other) {
         other.SetTag("Hot");
         self.SetLayer(kIgnoredLayer);
     },
     [](PhysicsTest& t, const std::string& partner) {
         EXPECT_EQ(t.world.FindWithTag("Hot")->Name(), partner);
         for (Object* ball : Balls(t.world)) EXPECT_LT(PhysicsTest::Pos(ball).y, -2.0f);
     }},
    {"DeactivatesItself", [](Object& self, Object&) { self.SetActive(false); },
     [](PhysicsTest& t, const std::string&) {
         EXPECT_EQ(t.world.FindObject("ball0"), nullptr);  // inactive objects are not found
         EXPECT_EQ(t.physics.ContactCount(), 0u);
     }},
    {"DisablesItsCollider",
     [](Object& self, Object&) { self.GetComponent<Collider2D>()->SetEnabled(false); },
     [](PhysicsTest& t, const std::string&) {
         // No contacts and out of queries (a body left without shapes has no mass, and so
         // Box2D no longer lets gravity move it).
         EXPECT_EQ(t.physics.ContactCount(), 0u);
         for (Object* ball : Balls(t.world))
             for (Collider2D* c : t.physics.OverlapPoint(PhysicsTest::Pos(ball)))
                 EXPECT_NE(&c->GetObject(), ball);
     }},
    {"ClimbsOntoTheOther", [](Object& self, Object& other) { self.SetParent(&other); },
     [](PhysicsTest& t, const std::string& partner) {
         Object* ball = t.world.FindObject("ball0");
         ASSERT_NE(ball, nullptr);
         EXPECT_EQ(ball->Parent()->Name(), partner);
         EXPECT_NEAR(PhysicsTest::Pos(ball).y, 0.25f, 0.02f);
     }},
    {"SpawnsABall",
     [](Object& self, Object&) {
         Object* o = self.GetWorld().CreateObject("spawned");
         o->GetTransform().SetPosition(self.GetTransform().Position().xy() + Vec2{0, 1});
         o->AddComponent<Rigidbody2D>();
         o->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
     },
     [](PhysicsTest& t, const std::string&) {
         EXPECT_EQ(t.world.FindAllWithTag("Untagged").size(), 2u + 2 * kBalls);
         EXPECT_EQ(t.physics.BodyCount(), 2u + 2 * kBalls);
         Object* spawned = t.world.FindObject("spawned");
         ASSERT_NE(spawned, nullptr);
         EXPECT_LT(PhysicsTest::Pos(spawned).y, 1.0f);
     }},
    {"TurnsKinematicAndStops",
     [](Object& self, Object&) {
         auto* body = self.GetComponent<Rigidbody2D>();
         body->SetBodyType(RigidbodyType2D::Kinematic);
         body->SetVelocity({});
     },
     [](PhysicsTest& t, const std::string&) {
         for (Object* ball : Balls(t.world)) EXPECT_GT(PhysicsTest::Pos(ball).y, 0.2f);
     }},
    {"QueriesTheWorld",
     [](Object& self, Object& other) {
         auto* physics = self.GetWorld().GetServices().Get<PhysicsWorld>();
         Vec2 at = self.GetTransform().Position().xy();
         bool seen = false;
         for (Collider2D* c : physics->OverlapCircle(at, 0.4f)) seen |= &c->GetObject() == &other;
         auto hit = physics->Linecast(at, at + Vec2{0, -3});
         if (seen && hit && hit->object) self.SetTag("SawIt");
     },
     [](PhysicsTest& t, const std::string&) {
         EXPECT_EQ(t.world.FindAllWithTag("SawIt").size(), static_cast<size_t>(kBalls));
     }},
    {"LoadsAScene", [](Object& self, Object&) { self.GetWorld().LoadScene("Empty"); },
     [](PhysicsTest& t, const std::string&) {
         EXPECT_EQ(t.world.Objects().size(), 0u);
         EXPECT_EQ(t.physics.BodyCount(), 0u);
         EXPECT_EQ(t.physics.ContactCount(), 0u);
     }},
};

class HandlerReactions : public PhysicsTest,
                         public ::testing::WithParamInterface<std::tuple<ReactionCase, bool>> {};

TEST_P(HandlerReactions, WorldKeepsSteppingSoundly) {
    auto [reaction, onTrigger] = GetParam();
    log::ScopedLogCapture capture;
    world.RegisterScene("Empty", [](World&) {});
    physics.IgnoreLayerCollision(kIgnoredLayer, 0);
    Record(Floor());
    Record(Box("zone", {0, 0.8f}, {10, 1.5f}, true));  // clear of the floor
    for (int i = 0; i < kBalls; ++i) {
        Object* ball = Ball("ball" + std::to_string(i), {-3.0f + 2 * i, 2.0f + 0.5f * i}, 0.25f);
        Record(ball);
        ball->AddComponent<Reactor>(onTrigger, reaction.reaction);
    }
    Steps(150);
    reaction.check(*this, onTrigger ? "zone" : "floor");
    for (const auto& line : capture.Lines()) ADD_FAILURE() << line.text;
}

INSTANTIATE_TEST_SUITE_P(Physics, HandlerReactions,
                         ::testing::Combine(::testing::ValuesIn(kReactions), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_OnTrigger" : "_OnCollision");
                         });

// Destroys at once every ball it stays in contact with.
class Sweeper : public Behaviour {
  public:
    void OnTriggerStay2D(const TriggerInfo& t) override { Sweep(t.other); }
    void OnCollisionStay2D(const CollisionInfo& c) override { Sweep(c.other); }

  private:
    void Sweep(const Handle<Object>& other) {
        if (other && other->Name() == "ball") GetWorld().DestroyImmediate(*other);
    }
};

TEST_F(PhysicsTest, DestroyingAtOnceDuringTheStayPassSkipsNoContact) {
    physics.SetGravity({0, 0});
    Object* zone = Box("zone", {0, 0}, {10, 10}, true);
    zone->AddComponent<Sweeper>();
    Record(zone);
    Object* wall = Box("wall", {0, -1}, {10, 0.2f});
    wall->AddComponent<Sweeper>();
    // Kinematic balls make pairs of our own with the zone, dynamic ones Box2D pairs.
    for (int i = 0; i < 6; ++i) {
        Ball("ball", {-4.0f + 1.5f * i, 1}, 0.2f, RigidbodyType2D::Kinematic);
        Ball("ball", {-4.0f + 1.5f * i, 3}, 0.2f);
        Ball("ball", {-4.0f + 1.5f * i, -0.7f}, 0.2f);  // resting on the wall
    }
    Steps(4);
    EXPECT_EQ(world.FindObject("ball"), nullptr);
    // Every ball and the wall entered; each ball had one Stay, the wall one a step after it.
    EXPECT_EQ(log.Count("trigger-enter", "zone"), 19);
    EXPECT_EQ(log.Count("trigger-stay", "zone"), 18 + 3);
    EXPECT_EQ(log.Count("trigger-exit", "zone"), 18);
    EXPECT_EQ(physics.ContactCount(), 1u);  // the zone and the wall
    EXPECT_EQ(physics.BodyCount(), 2u);
}

class Receivers : public PhysicsTest {};

// A collider on a child of a body reports to the behaviours on its own object and on the body's
// object; moved under another body it reports to that body's behaviours instead.
TEST_F(Receivers, CompoundShapeReportsToItsCurrentBody) {
    Box("wall", {0, 0}, {1, 1});
    Object* first = Ball("first", {-5, 5}, 0.1f, RigidbodyType2D::Kinematic);
    Object* second = Ball("second", {5, 5}, 0.1f, RigidbodyType2D::Kinematic);
    Record(first);
    Record(second);
    Object* part = world.CreateObject("part", first);
    part->GetTransform().SetPosition(Vec2{0, 0});
    part->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    Record(part);
    Steps(3);
    EXPECT_EQ(log.Summary("first"), "trigger-enter trigger-stay");
    EXPECT_EQ(log.Summary("part"), "trigger-enter trigger-stay");
    EXPECT_EQ(log.Summary("second"), "");
    EXPECT_EQ(Shape(part)->AttachedRigidbody(), Body(first));

    part->SetParent(second);
    Steps(1);
    log.Clear();
    Steps(3);
    EXPECT_EQ(Shape(part)->AttachedRigidbody(), Body(second));
    EXPECT_EQ(log.Summary("first"), "");
    EXPECT_EQ(log.Summary("second"), "trigger-stay");
    EXPECT_EQ(log.Summary("part"), "trigger-stay");

    world.Destroy(*first);  // its behaviours must never hear the part again
    Steps(3);
    EXPECT_EQ(log.Count("trigger-stay", "second"), 6);
}

}  // namespace
}  // namespace engine::testing
