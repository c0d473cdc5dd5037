#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace engine_test_types {
struct Namespaced : engine::Component {};
}  // namespace engine_test_types

namespace {

using engine::SceneObject;
using engine::Vector3;

struct Tagged : engine::Component {
    int tag = 0;
};
struct SpecialTagged : Tagged {};
struct Other : engine::Component {};

// Links to a sibling inside its own hierarchy and to something outside it.
struct Linker : engine::Component {
    engine::Ref<Tagged> inside;
    engine::Ref<Tagged> outside;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(inside); }
};

class SceneGraph : public testing_support::EngineTest {
protected:
    // root(Tagged 1) -> a(SpecialTagged 2) -> a1(Tagged 3)
    //              -> b inactive (Tagged 4) -> b1 (Tagged 5)
    //              -> c (Other)
    void Build() {
        root = SceneObject::Create("root");
        root->AddComponent<Tagged>()->tag = 1;
        a = Child(root, "a");
        a->AddComponent<SpecialTagged>()->tag = 2;
        a1 = Child(a, "a1");
        a1->AddComponent<Tagged>()->tag = 3;
        b = Child(root, "b");
        b->AddComponent<Tagged>()->tag = 4;
        b1 = Child(b, "b1");
        b1->AddComponent<Tagged>()->tag = 5;
        b->SetActive(false);
        c = Child(root, "c");
        c->AddComponent<Other>();
    }
    SceneObject* Child(SceneObject* parent, const char* name) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        return o;
    }
    static std::vector<int> Tags(const std::vector<Tagged*>& parts) {
        std::vector<int> out;
        for (auto* p : parts) out.push_back(p->tag);
        return out;
    }
    SceneObject *root = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr, *b1 = nullptr,
                *c = nullptr;
};

TEST_F(SceneGraph, LookupsFollowPreOrderAndTheInactiveChoice) {
    Build();
    EXPECT_EQ(Tags(root->GetComponentsInChildren<Tagged>(false)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Tags(root->GetComponentsInChildren<Tagged>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(root->GetComponentInChildren<SpecialTagged>()->tag, 2) << "subclass lookup";
    EXPECT_EQ(a->GetComponentInChildren<Tagged>()->tag, 2) << "the object itself first";
    EXPECT_EQ(b1->GetComponentInParent<Tagged>(false)->tag, 1) << "inactive b1 and b are skipped";
    EXPECT_EQ(b1->GetComponentInParent<Tagged>(true)->tag, 5);
    EXPECT_EQ(a1->GetComponentInParent<SpecialTagged>()->tag, 2);
    EXPECT_EQ(Tags(a1->GetComponentsInParent<Tagged>()), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(root->GetComponentInDirectChildren<Tagged>(false)->tag, 2);
    EXPECT_EQ(root->GetComponentInDirectChildren<Other>(false), &*c->GetComponent<Other>());
    EXPECT_EQ(a->GetComponentInDirectChildren<SpecialTagged>(), nullptr)
        << "grandchildren are not searched";
    EXPECT_EQ(Tags(engine::FindObjectsOfType<Tagged>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(engine::FindObjectOfType<Tagged>()->tag, 1);
    root->GetComponent<Tagged>()->SetEnabled(false);
    EXPECT_EQ(engine::FindObjectOfType<Tagged>()->tag, 1) << "disabled components are found";

    EXPECT_EQ(engine::TypeName<Tagged>(), "Tagged");
    EXPECT_EQ(engine::TypeName<engine_test_types::Namespaced>(), "engine_test_types.Namespaced");
    EXPECT_EQ(engine::TypeName<engine::Component>(), "Component");
    EXPECT_EQ(a->GetComponent<SpecialTagged>()->ToString(), "a (SpecialTagged)");
}

// Every change a lookup could see moves the structure version; frames and enabling do not.
TEST_F(SceneGraph, StructureVersionMovesWithEveryChangeALookupCouldSee) {
    Build();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changes;
    };
    SceneObject* extra = nullptr;
    const Step steps[] = {
        {"a frame", [&] { Tick(); }, false},
        {"disabling a component", [&] { root->GetComponent<Tagged>()->SetEnabled(false); }, false},
        {"a new object", [&] { extra = SceneObject::Create("Extra"); }, true},
        {"a new component", [&] { extra->AddComponent<Other>(); }, true},
        {"a new parent", [&] { extra->transform().SetParent(&a->transform(), false); }, true},
        {"deactivating", [&] { extra->SetActive(false); }, true},
        {"a destroyed component",
         [&] {
             engine::Destroy(extra->GetComponent<Other>());
             Tick();
         },
         true},
    };
    for (const Step& step : steps) {
        const std::uint64_t before = engine::Runtime::StructureVersion();
        step.act();
        EXPECT_EQ(engine::Runtime::StructureVersion() != before, step.changes) << step.what;
    }
}

TEST_F(SceneGraph, TransformsConvertWithScaleAndMoveChildrenAtOnce) {
    Build();
    root->transform().SetLocalScale(Vector3(2, 2, 2));
    root->transform().SetPositionAndRotation(Vector3(10, 0, 0), engine::Euler(Vector3(0, 90, 0)));
    a->transform().SetLocalPosition(Vector3(0, 0, 1));
    // Local +z of a yawed-90 parent points along +x; scale 2 doubles the offset.
    const Vector3 p = a->transform().Position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    const Vector3 back = root->transform().InverseTransformPoint(p);
    EXPECT_NEAR(back.z, 1.0f, 1e-4f);
    const auto version = a1->transform().PoseVersion();
    root->transform().SetPosition(Vector3(0, 5, 0));
    EXPECT_NEAR(a1->transform().Position().y, 5.0f, 1e-4f)
        << "children follow a world write at once";
    EXPECT_GT(a1->transform().PoseVersion(), version);

    // Reparenting keeps the world pose unless told otherwise.
    const Vector3 world = a1->transform().Position();
    a1->transform().SetParent(&c->transform(), true);
    EXPECT_NEAR(glm::distance(a1->transform().Position(), world), 0.0f, 1e-4f);
    EXPECT_EQ(c->transform().Find("a1"), &a1->transform());
    EXPECT_EQ(c->transform().GetChild(0), &a1->transform());
}

TEST_F(SceneGraph, InstantiateBuildsPlacesAndWakesAsOneBatch) {
    engine::Template car{"Car", [] {
                             SceneObject* body = SceneObject::Create("Car");
                             body->transform().SetLocalPosition(Vector3(1, 2, 3));
                             SceneObject* wheel = SceneObject::Create("Wheel");
                             wheel->transform().SetParent(&body->transform(), false);
                             auto* link = body->AddComponent<Linker>();
                             link->inside = wheel->AddComponent<Tagged>();
                             return body;
                         }};
    engine::Resources::Register("Cars/Box", std::make_shared<engine::Template>(car));
    EXPECT_EQ(engine::Resources::Load<engine::Template>("Cars/Missing"), nullptr);
    EXPECT_EQ(engine::Resources::Load<Tagged>("Cars/Box"), nullptr) << "wrong type gives none";
    auto tmpl = engine::Resources::Load<engine::Template>("Cars/Box");
    ASSERT_NE(tmpl, nullptr);

    SceneObject* authored = engine::Instantiate(*tmpl);
    EXPECT_EQ(authored->Name(), "Car(Clone)");
    EXPECT_EQ(authored->transform().Position(), Vector3(1, 2, 3));

    SceneObject* holder = SceneObject::Create("Holder");
    holder->transform().SetPosition(Vector3(100, 0, 0));
    SceneObject* underParent = engine::Instantiate(*tmpl, &holder->transform());
    EXPECT_EQ(underParent->transform().LocalPosition(), Vector3(1, 2, 3));

    SceneObject* placed = engine::Instantiate(*tmpl, Vector3(5, 0, 0), engine::IdentityRotation());
    EXPECT_EQ(placed->transform().Position(), Vector3(5, 0, 0));

    // A deep copy remaps references into its own hierarchy and keeps outside ones.
    Linker* original = placed->GetComponent<Linker>();
    Tagged* outsider = SceneObject::Create("Out")->AddComponent<Tagged>();
    original->outside = outsider;
    SceneObject* copy = engine::Instantiate(*placed);
    Linker* copied = copy->GetComponent<Linker>();
    ASSERT_NE(copied, original);
    EXPECT_EQ(copied->inside.Get(),
              copy->transform().Find("Wheel")->object().GetComponent<Tagged>());
    EXPECT_EQ(copied->outside.Get(), outsider);
    EXPECT_TRUE(copied->IsActiveAndEnabled());
}

struct Counter : engine::Component {
    static inline int steps = 0;
    static inline float stepDelta = 0;
    void OnPhysicsStep() override {
        ++steps;
        stepDelta = engine::Time::DeltaTime();
    }
};

TEST_F(SceneGraph, PhysicsStepsFollowScaledTimeAndTheMaximumDelta) {
    Counter::steps = 0;
    SceneObject::Create("C")->AddComponent<Counter>();
    Tick(50, 0.02f);
    EXPECT_EQ(Counter::steps, 50);
    EXPECT_FLOAT_EQ(Counter::stepDelta, 0.02f);
    engine::Time::SetTimeScale(0.5f);
    Tick(50, 0.02f);
    EXPECT_EQ(Counter::steps, 75);
    engine::Time::SetTimeScale(1.0f);
    Counter::steps = 0;
    Tick(1, 5.0f);  // a long hitch: capped by the maximum delta (1/3 s)
    EXPECT_EQ(Counter::steps, 16);
    EXPECT_NEAR(engine::Time::UnscaledDeltaTime(), 1.0f / 3.0f, 1e-6f);
}

TEST_F(SceneGraph, TimeScalesThatWouldStopPhysicsAreRefused) {
    Counter::steps = 0;
    SceneObject::Create("C")->AddComponent<Counter>();
    engine::Time::SetTimeScale(0.5f);
    struct Case {
        float scale;
        const char* warning;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {-0.5f, "-0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        log.Clear();
        engine::Time::SetTimeScale(c.scale);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                            std::string("Time: time scale ") + c.warning +
                                " refused (it must be finite and not negative); kept 0.5"),
                  1);
        EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    }
    log.Clear();
    Tick(50, 0.02f);
    EXPECT_EQ(Counter::steps, 25) << "physics goes on at the kept scale";
    engine::Time::SetTimeScale(0.0f);  // a pause is a scale like any other
    Tick(50, 0.02f);
    EXPECT_EQ(Counter::steps, 25);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

struct Survivor : engine::Component {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

TEST_F(SceneGraph, ASceneUnderATakenNumberOrNameIsRefusedAndTheFirstStays) {
    std::vector<std::string> built;
    ASSERT_TRUE(rt().RegisterScene(0, "Menu", [&] { built.push_back("Menu"); }));
    testing_support::LogCapture log;
    EXPECT_FALSE(rt().RegisterScene(0, "Other", [&] { built.push_back("Other"); }));
    EXPECT_FALSE(rt().RegisterScene(7, "Menu", [&] { built.push_back("Menu at 7"); }));
    EXPECT_EQ(log.CountContaining("build index 0 is taken by \"Menu\""), 1);
    EXPECT_EQ(log.CountContaining("the name is taken by build index 0"), 1);
    EXPECT_EQ(rt().SceneCountInBuild(), 1);
    EXPECT_FALSE(rt().HasScene("Other"));
    rt().LoadScene(0);
    Tick();
    EXPECT_EQ(built, std::vector<std::string>{"Menu"});
}

TEST_F(SceneGraph, SceneLoadsTakeEffectAtTheEndOfTheFrameAndKeepMarkedObjects) {
    std::vector<std::string> built;
    rt().RegisterScene(0, "Menu", [&] {
        built.push_back("Menu");
        SceneObject::Create("MenuThing")->AddComponent<Survivor>();
    });
    rt().RegisterScene(3, "Road", [&] { built.push_back("Road"); });
    std::vector<std::string> changes;
    auto sub = rt().activeSceneChanged.Subscribe([&](engine::SceneInfo from, engine::SceneInfo to) {
        changes.push_back(from.name + ">" + to.name);
    });

    rt().LoadScene("Menu");
    EXPECT_TRUE(built.empty()) << "not before the end of the frame";
    Tick();
    SceneObject* kept = SceneObject::Create("Kept");
    kept->AddComponent<Survivor>();
    kept->KeepAcrossSceneLoads();
    engine::Time::SetTimeScale(0.26f);
    Survivor::destroyed = 0;
    auto op = rt().LoadSceneAsync(3);
    EXPECT_FALSE(op->isDone);
    Tick();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(built, (std::vector<std::string>{"Menu", "Road"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"Untitled>Menu", "Menu>Road"}));
    EXPECT_EQ(Survivor::destroyed, 1);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(rt().ActiveScene().BuildIndex(), 3);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.26f) << "the time scale survives loads";

    rt().LoadScene("Nowhere");
    EXPECT_EQ(log.CountContaining("'Nowhere' couldn't be loaded"), 1);
}

}  // namespace
