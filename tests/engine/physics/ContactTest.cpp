/*
 * Steps small scenes through the physics engine and checks what the contact hooks report and how
 * the bodies move as a result. The tests build objects through PhysicsScene, advance time with
 * Step, then read the records a HookRecorder gathered or the bodies' transforms and velocities. A
 * recorder has to be on its object before the step that makes a contact, because the begin event
 * comes once. Fifty steps make one second, which is where the expected distances come from. The
 * material-combining test needs no scene and calls its function directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "tests/support/PhysicsScene.h"

namespace {

using engine::BoxCollider;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;
using testing_support::HookRecorder;
using testing_support::PhysicsScene;

// Keeps the body's velocity as the step starts (the physics-step hooks run before it).
struct VelocityProbe : engine::Component {
    Vector3 atStepStart{0.0f};
    // Overwritten in each step, so after Step returns it holds the velocity that step started
    // from, not the one it ended with. It needs a Rigidbody on the same object.
    void OnPhysicsStep() override { atStepStart = GetComponent<Rigidbody>()->velocity(); }
};

class Contacts : public testing_support::PhysicsTest {};

TEST_F(Contacts, DroppedBoxRestsWithoutJitterAndItsFirstContactCarriesMassTimesSpeed) {
    PhysicsScene::Ground();
    SceneObject* box = PhysicsScene::DynamicBox({0.0f, 2.0f, 0.0f}, Vector3(1.0f), 2.0f);
    auto* recorder = box->AddComponent<HookRecorder>();
    auto* probe = box->AddComponent<VelocityProbe>();
    Vector3 speedBeforeTouch{0.0f};
    for (int i = 0; i < 100 && recorder->Count("ContactBegin") == 0; ++i) {
        Step();
        // Skipped on the step that touches, so this keeps the start velocity of the last step
        // without contact, while the probe already holds that of the contact step.
        if (recorder->Count("ContactBegin") == 0) speedBeforeTouch = probe->atStepStart;
    }
    const testing_support::HookRecord* begin = recorder->First("ContactBegin");
    ASSERT_NE(begin, nullptr);
    // The step that made the contact started from the velocity the probe saw in its hook.
    const float speed = -probe->atStepStart.y;
    EXPECT_GT(speed, 4.0f);
    EXPECT_GT(-speedBeforeTouch.y, 0.0f);
    EXPECT_NEAR(begin->contact.relativeVelocity.y, speed, 1e-4f);
    // Stopping 2 kg falling at `speed` (and the step's gravity) takes about m·Δv, upwards.
    const float expected = 2.0f * (speed + 9.81f * kStep);
    // At 5.4 m/s this is 2 · (5.4 + 0.196) ≈ 11.2 N·s, with about 1.7 either way.
    EXPECT_NEAR(begin->contact.impulse.y, expected, 0.15f * expected);
    EXPECT_NEAR(begin->contact.impulse.x, 0.0f, 1e-3f);
    ASSERT_FALSE(begin->contact.contacts.empty());
    EXPECT_NEAR(begin->contact.contacts.front().normal.y, 1.0f, 1e-4f);
    EXPECT_LE(begin->contact.contacts.front().separation, 0.0f);
    EXPECT_EQ(begin->contact.otherObject->Name(), "ground");

    Step(100);  // settle
    const Vector3 settled = box->transform().Position();
    EXPECT_NEAR(settled.y, 0.5f, 0.02f);
    float drift = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Step();
        // Keeps the largest distance from the settled spot, so a shake that swings out and comes
        // back still counts.
        drift = std::max(drift, glm::length(box->transform().Position() - settled));
    }
    EXPECT_LT(drift, 1e-3f);
    EXPECT_LT(glm::length(box->GetComponent<Rigidbody>()->velocity()), 0.02f);
}

TEST_F(Contacts, RelativeVelocityIsTakenBeforeTheStepThatBouncedTheBody) {
    engine::Physics::SetGravity(Vector3(0.0f));
    SceneObject* wall = PhysicsScene::StaticBox({0.0f, 0.0f, 5.0f}, {10.0f, 10.0f, 1.0f});
    auto bouncy = std::make_shared<engine::PhysicsMaterial>();
    bouncy->bounciness = 1.0f;
    // Maximum makes the pair's bounciness at least the wall's 1, whatever the car's collider has;
    // averaging with a lower value would weaken the bounce.
    bouncy->bounceCombine = engine::PhysicsMaterialCombine::Maximum;
    wall->GetComponent<BoxCollider>()->sharedMaterial = bouncy;
    // The car's nose is 4 m from the wall's face (z = 0.5 to 4.5), about 20 steps at 10 m/s. Its
    // momentum is 1000 · 10 = 10000 N·s, so an impulse beyond that figure shows the wall did more
    // than stop it; a full bounce comes near 20000.
    SceneObject* car = PhysicsScene::DynamicBox({0.0f, 0.0f, 0.0f}, Vector3(1.0f), 1000.0f, "car");
    auto* recorder = car->AddComponent<HookRecorder>();
    auto* wallRecorder = wall->AddComponent<HookRecorder>();
    car->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 10.0f});
    for (int i = 0; i < 100 && recorder->Count("ContactBegin") == 0; ++i) Step();
    const testing_support::HookRecord* begin = recorder->First("ContactBegin");
    ASSERT_NE(begin, nullptr);
    // The bounce already turned the car round; the contact still reports the approach.
    EXPECT_LT(car->GetComponent<Rigidbody>()->velocity().z, -5.0f);
    // The value is the other side's velocity less one's own: the car gets 0 − 10 = −10, the wall
    // 10 − 0 = 10.
    EXPECT_NEAR(begin->contact.relativeVelocity.z, -10.0f, 0.01f);
    EXPECT_NEAR(wallRecorder->First("ContactBegin")->contact.relativeVelocity.z, 10.0f, 0.01f);
    // Both sides see the same impulse, each pushed away from the other.
    EXPECT_LT(begin->contact.impulse.z, -10000.0f);
    EXPECT_NEAR(wallRecorder->First("ContactBegin")->contact.impulse.z, -begin->contact.impulse.z,
                1e-2f);
    EXPECT_EQ(wallRecorder->First("ContactBegin")->contact.rigidbody,
              car->GetComponent<Rigidbody>());
}

TEST_F(Contacts, BeginStayAndEndComeOncePerPairInColliderOrder) {
    SceneObject* ground = PhysicsScene::Ground();
    auto* recorder = ground->AddComponent<HookRecorder>();
    // At y = 0.5 the undersides lie right on the ground, so all three pairs begin in the first
    // step and the counts below can be exact.
    SceneObject* a = PhysicsScene::DynamicBox({-3.0f, 0.5f, 0.0f}, Vector3(1.0f), 1.0f, "a");
    SceneObject* b = PhysicsScene::DynamicBox({0.0f, 0.5f, 0.0f}, Vector3(1.0f), 1.0f, "b");
    SceneObject* c = PhysicsScene::DynamicBox({3.0f, 0.5f, 0.0f}, Vector3(1.0f), 1.0f, "c");
    (void)a;
    (void)c;
    Step(10);
    ASSERT_EQ(recorder->Count("ContactBegin"), 3);
    // Three begins in step one, then three stays in each of the nine steps left: 3 · 9 = 27.
    EXPECT_EQ(recorder->Count("ContactStay"), 27);
    // Within a step, pairs come sorted by the objects' ids: a, b, c.
    std::vector<std::string> lastStep;
    // These are the three stays of step ten. The assertion above guarantees at least three
    // records, so the unsigned subtraction can't wrap.
    for (std::size_t i = recorder->records.size() - 3; i < recorder->records.size(); ++i)
        lastStep.push_back(recorder->records[i].other);
    EXPECT_EQ(lastStep, (std::vector<std::string>{"a", "b", "c"}));

    recorder->Clear();
    b->transform().SetPosition({0.0f, 20.0f, 0.0f});  // teleport away
    Step();
    EXPECT_EQ(recorder->Count("ContactEnd"), 1);
    EXPECT_EQ(recorder->First("ContactEnd")->other, "b");
    EXPECT_TRUE(recorder->First("ContactEnd")->contact.contacts.empty());
    EXPECT_EQ(recorder->Count("ContactStay"), 2);
    // In these six steps b falls only about 7 cm from y = 20, so it can't reach the ground and
    // begin a new contact.
    Step(5);
    EXPECT_EQ(recorder->Count("ContactEnd"), 1);
    EXPECT_EQ(recorder->Count("ContactBegin"), 0);
}

struct Throwing : engine::Component {
    // The exception has to be caught where the engine calls its hooks, or it would leave Step and
    // fail the test.
    void OnContactBegin(const engine::Contact&) override { throw std::runtime_error("boom"); }
};

TEST_F(Contacts, HooksReachDisabledComponentsOfTheBodyAndColliderObjectsWhileActive) {
    PhysicsScene::Ground();
    // The body on the parent, its collider on a child: both objects hear about the contact.
    SceneObject* car = SceneObject::Create("car");
    car->transform().SetPosition({0.0f, 1.0f, 0.0f});
    car->AddComponent<Rigidbody>();
    SceneObject* shell = SceneObject::Create("shell");
    shell->transform().SetParent(&car->transform(), false);
    shell->AddComponent<BoxCollider>();
    auto* onBody = car->AddComponent<HookRecorder>();
    auto* onCollider = shell->AddComponent<HookRecorder>();
    // Disabled before the first step, so whatever it records shows that contact hooks ignore the
    // enabled flag.
    onBody->SetEnabled(false);
    car->AddComponent<Throwing>();
    SceneObject* parked = PhysicsScene::DynamicBox({5.0f, 0.5f, 0.0f}, Vector3(1.0f), 1.0f);
    auto* onParked = parked->AddComponent<HookRecorder>();
    Step(60);
    EXPECT_EQ(onBody->Count("ContactBegin"), 1);
    EXPECT_EQ(onCollider->Count("ContactBegin"), 1);
    EXPECT_EQ(onCollider->First("ContactBegin")->contact.contacts.front().thisCollider,
              shell->GetComponent<BoxCollider>());
    // A throwing hook is logged and disabled; the others still ran.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_GT(onBody->Count("ContactStay"), 10);

    parked->SetActive(false);
    // Cleared after the switch, so the empty list speaks for the five steps that follow. Unlike a
    // disabled component, one on an inactive object hears nothing.
    onParked->Clear();
    Step(5);
    EXPECT_TRUE(onParked->records.empty());
}

TEST_F(Contacts, LayersLeftOutOfTheMatrixOrExcludedPassThrough) {
    // Each row parts its pair in one way; the first sets no flag and is the control that must
    // land.
    struct Case {
        const char* name;
        bool ignoreInMatrix;
        bool boxExcludesGround;
        bool groundExcludesBox;
        bool fallsThrough;
    };
    const Case cases[] = {
        {"touching", false, false, false, false},
        {"matrix", true, false, false, true},
        {"box excludes", false, true, false, true},
        {"ground excludes", false, false, true, true},
    };
    std::vector<SceneObject*> boxes;
    int i = 0;
    for (const Case& c : cases) {
        // Side by side, each pair on layers of its own.
        const int boxLayer = 8 + i, groundLayer = 16 + i;
        // Row 2, for example, uses layers 10 and 18. Separate layers keep one row's matrix entry
        // or mask from parting another row's pair, and the 10 m spacing leaves 6 m between the 4 m
        // wide slabs.
        SceneObject* ground = PhysicsScene::StaticBox({10.0f * i, -0.5f, 0.0f}, {4, 1, 4});
        ground->SetLayer(groundLayer);
        SceneObject* box = PhysicsScene::DynamicBox({10.0f * i, 1.0f, 0.0f});
        box->SetLayer(boxLayer);
        if (c.ignoreInMatrix) engine::Physics::IgnoreLayerCollision(boxLayer, groundLayer);
        // A mask carries one bit per layer, and excluding from one side is enough: the last two
        // rows try each side alone.
        if (c.boxExcludesGround)
            box->GetComponent<BoxCollider>()->excludeLayers = 1u << groundLayer;
        if (c.groundExcludesBox)
            ground->GetComponent<BoxCollider>()->excludeLayers = 1u << boxLayer;
        boxes.push_back(box);
        ++i;
    }
    // In 1.5 s a free fall covers 0.5 · 9.81 · 1.5² ≈ 11 m, from y = 1 to about −10 and so past
    // the −5 mark.
    Step(75);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const float y = boxes[k]->transform().Position().y;
        if (cases[k].fallsThrough)
            EXPECT_LT(y, -5.0f);
        else
            EXPECT_NEAR(y, 0.5f, 0.02f);
    }
    // Row 1 set the pair as (9, 17); asking in both orders shows that the matrix is symmetric, and
    // row 0's pair stays untouched.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8 + 1, 16 + 1));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(16 + 1, 8 + 1));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 16));
}

TEST_F(Contacts, CollidersOfOneBodyNeverTouchAndEachReportsItsOwnContacts) {
    engine::Physics::SetGravity(Vector3(0.0f));
    // Two overlapping children of one body, one of them resting against a static block.
    SceneObject* body = SceneObject::Create("body");
    body->AddComponent<Rigidbody>();
    SceneObject* left = SceneObject::Create("left");
    left->transform().SetParent(&body->transform(), false);
    // With one-metre boxes the left spans x = −0.9 to 0.1 and the right −0.1 to 0.9, so a 0.2 m
    // overlap would show at once if colliders of one body could collide.
    left->transform().SetLocalPosition({-0.4f, 0.0f, 0.0f});
    left->AddComponent<BoxCollider>();
    SceneObject* right = SceneObject::Create("right");
    right->transform().SetParent(&body->transform(), false);
    right->transform().SetLocalPosition({0.4f, 0.0f, 0.0f});
    right->AddComponent<BoxCollider>();
    auto* onRight = right->AddComponent<HookRecorder>();
    auto* onLeft = left->AddComponent<HookRecorder>();
    // Its near face is at 1.395 − 0.5 = 0.895, 5 mm inside the right box, so they touch from the
    // start without gravity or speed.
    SceneObject* block = PhysicsScene::StaticBox({1.395f, 0.0f, 0.0f}, Vector3(1.0f));
    (void)block;
    Step(5);
    EXPECT_LT(glm::length(body->transform().Position()), 0.02f);
    ASSERT_GE(onRight->Count("ContactBegin"), 1);
    EXPECT_EQ(onRight->First("ContactBegin")->other, "static");
    for (const auto& p : onRight->First("ContactBegin")->contact.contacts)
        EXPECT_EQ(p.thisCollider, right->GetComponent<BoxCollider>());
    // The left collider hears only about its own touches (through its object): none.
    EXPECT_EQ(onLeft->Count("ContactBegin"), 0);
}

TEST_F(Contacts, BodiesSlideOverTheInternalEdgesOfATriangleMeshWithoutTripping) {
    // A flat 40 m x 40 m grid of 1 m quads as one triangle mesh.
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    const int n = 40;
    // Vertices go row by row, 41 to a row, so the one at (x, z) has index z · 41 + x; the grid is
    // centred on the origin.
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) vertices.push_back({x - 20.0f, 0.0f, z - 20.0f});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const int i = z * (n + 1) + x;
            // The first quad gives 0, 41, 1 and 1, 41, 42. Both triangles wind the same way, the
            // cross product of their edges pointing to +y; reversing one would turn its normal
            // down.
            triangles.insert(triangles.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
        }
    ASSERT_TRUE(mesh->SetVertices(vertices));
    ASSERT_TRUE(mesh->SetTriangles(triangles));
    SceneObject* road = SceneObject::Create("road");
    road->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
    auto ice = std::make_shared<engine::PhysicsMaterial>();
    ice->staticFriction = ice->dynamicFriction = 0.0f;
    ice->frictionCombine = engine::PhysicsMaterialCombine::Minimum;
    SceneObject* box = PhysicsScene::DynamicBox({-15.0f, 0.25f, -15.3f}, {1.0f, 0.5f, 1.0f});
    box->GetComponent<BoxCollider>()->sharedMaterial = ice;
    SceneObject* ball = SceneObject::Create("ball");
    ball->transform().SetPosition({-15.0f, 0.5f, 5.3f});
    ball->AddComponent<engine::SphereCollider>()->sharedMaterial = ice;
    ball->AddComponent<Rigidbody>();
    Step(10);
    // Launched after settling, so landing bumps don't count. The slanted path crosses the quads'
    // sides and diagonals; two seconds of it cover 16 m in x and 12 m in z, which keeps both
    // bodies on the mesh and some 20 m apart.
    for (SceneObject* o : {box, ball})
        o->GetComponent<Rigidbody>()->SetVelocity({8.0f, 0.0f, 6.0f});
    float boxBump = 0.0f, boxSpin = 0.0f, ballBump = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Step();
        auto* rb = box->GetComponent<Rigidbody>();
        boxBump = std::max(boxBump, rb->velocity().y);
        boxSpin = std::max(boxSpin, glm::length(rb->angularVelocity()));
        ballBump = std::max(ballBump, ball->GetComponent<Rigidbody>()->velocity().y);
    }
    // Unsmoothed, the box trips on an edge and tumbles (over 1 m/s up, 5 rad/s); a box on a
    // mesh still rocks a little, which is why roads are built of boxes.
    EXPECT_LT(boxBump, 0.25f);
    EXPECT_LT(boxSpin, 1.0f);
    EXPECT_LT(ballBump, 0.05f);
    // An unhindered box gets to x ≈ 1, so this loose bound catches one that snagged, not one that
    // lost a little speed.
    EXPECT_GT(box->transform().Position().x, -5.0f);
}

// The inputs 0.2 and 0.8 give a different result under each mode (average 0.5, minimum 0.2,
// product 0.16, maximum 0.8), so the number tells which mode was applied. The rows put Minimum
// above Average, Multiply above Minimum, and Maximum above both Average and Minimum.
TEST(PhysicsMaterialCombine, TheStrongerModeWins) {
    using M = engine::PhysicsMaterialCombine;
    struct Case {
        M a, b;
        float expected;
    };
    const Case cases[] = {
        {M::Average, M::Average, 0.5f},   {M::Average, M::Minimum, 0.2f},
        {M::Multiply, M::Minimum, 0.16f}, {M::Maximum, M::Average, 0.8f},
        {M::Minimum, M::Maximum, 0.8f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(engine::PhysicsMaterial::Combine(0.2f, c.a, 0.8f, c.b), c.expected);
}

TEST_F(Contacts, FrictionOfTheMaterialsDecidesHowFarABoxSlides) {
    SceneObject* ground = PhysicsScene::Ground();
    auto ice = std::make_shared<engine::PhysicsMaterial>();
    ice->staticFriction = ice->dynamicFriction = 0.0f;
    ice->frictionCombine = engine::PhysicsMaterialCombine::Minimum;
    auto rubber = std::make_shared<engine::PhysicsMaterial>();
    rubber->staticFriction = rubber->dynamicFriction = 1.0f;
    rubber->frictionCombine = engine::PhysicsMaterialCombine::Maximum;
    (void)ground;
    // Flat boxes: a cube at µ = 1 would tip over its front edge.
    const Vector3 flat(2.0f, 0.4f, 2.0f);
    // Friction acts 0.2 m below the centre, while the front edge is 1 m ahead of it, so even at µ
    // = 1 the box stays flat.
    SceneObject* slippery = PhysicsScene::DynamicBox({0.0f, 0.2f, 0.0f}, flat);
    slippery->GetComponent<BoxCollider>()->sharedMaterial = ice;
    SceneObject* grippy = PhysicsScene::DynamicBox({0.0f, 0.2f, 10.0f}, flat);
    grippy->GetComponent<BoxCollider>()->sharedMaterial = rubber;
    Step(10);
    slippery->GetComponent<Rigidbody>()->SetVelocity({5.0f, 0.0f, 0.0f});
    grippy->GetComponent<Rigidbody>()->SetVelocity({5.0f, 0.0f, 0.0f});
    // Rubber slows at about 9.81 m/s² and needs 5 / 9.81 ≈ 0.51 s to stop, half of the time given.
    Step(50);
    // One second: ice keeps its speed; rubber (µ = 1) stops within v²/(2µg) ≈ 1.3 m.
    EXPECT_NEAR(slippery->transform().Position().x, 5.0f, 0.2f);
    EXPECT_NEAR(grippy->transform().Position().x, 25.0f / (2.0f * 9.81f), 0.25f);
    EXPECT_LT(std::abs(grippy->GetComponent<Rigidbody>()->velocity().x), 0.05f);
}

}  // namespace
