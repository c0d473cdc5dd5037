#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::SceneObject;

std::vector<std::string> g_events;

template <int Order>
class Hooked : public engine::Component {
public:
    static constexpr int ExecutionOrder = Order;
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override {
        if (logFrames) Note("frame");
    }
    void OnPhysicsStep() override {
        if (logFrames) Note("step");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    bool logFrames = false;

private:
    void Note(const char* what) {
        g_events.push_back(std::string(what) + " " + name() + std::to_string(Order));
    }
};
using Early = Hooked<-10>;
using Normal = Hooked<0>;
using Late = Hooked<10>;

class HookOrder : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
        rt().RegisterScene(0, "Hierarchy", [] {
            // A(Late, Normal) -> B(Early, Normal), C inactive (Normal)
            SceneObject* a = SceneObject::Create("A");
            a->AddComponent<Late>();
            a->AddComponent<Normal>();
            SceneObject* b = SceneObject::Create("B");
            b->transform().SetParent(&a->transform());
            b->AddComponent<Early>();
            b->AddComponent<Normal>();
            SceneObject* c = SceneObject::Create("C");
            c->transform().SetParent(&a->transform());
            c->AddComponent<Normal>();
            c->SetActive(false);
        });
        rt().RegisterScene(1, "Empty",
                           [] { SceneObject::Create("Lonely")->AddComponent<Normal>(); });
    }
    SceneObject* Find(const std::string& name) {
        for (SceneObject* root : rt().AllRoots()) {
            if (root->Name() == name) return root;
            for (auto* t : root->GetComponentsInChildren<engine::Component>(true))
                if (t->name() == name) return &t->object();
        }
        return nullptr;
    }
};

TEST_F(HookOrder, EveryHookFollowsExecutionOrderThenHierarchyThenAddOrder) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    const std::vector<Step> steps = {
        {"scene load wakes the batch: create and enable back to back",
         [&] {
             rt().LoadScene("Hierarchy");
             Tick();
         },
         {"create B-10", "enable B-10", "create A0", "enable A0", "create B0", "enable B0",
          "create A10", "enable A10"}},
        {"starts come before the first frame, in the same order",
         [&] { Tick(); },
         {"start B-10", "start A0", "start B0", "start A10"}},
        {"activating a subtree creates and enables it",
         [&] {
             Find("C")->SetActive(true);
             Tick();
         },
         {"create C0", "enable C0", "start C0"}},
        {"deactivating the root disables all, in hook order",
         [&] { Find("A")->SetActive(false); },
         {"disable B-10", "disable A0", "disable B0", "disable C0", "disable A10"}},
        {"reactivation enables again without a second create or start",
         [&] {
             Find("A")->SetActive(true);
             Tick();
         },
         {"enable B-10", "enable A0", "enable B0", "enable C0", "enable A10"}},
        {"destroy: all disable hooks, then all destroy hooks, at the end of the frame",
         [&] {
             engine::Destroy(Find("B"));
             g_events.push_back("--");
             Tick();
         },
         {"--", "disable B-10", "disable B0", "destroy B-10", "destroy B0"}},
        {"scene load: old scene disabled then destroyed, then the new one wakes",
         [&] {
             rt().LoadScene(1);
             Tick();
         },
         {"disable A0", "disable C0", "disable A10", "destroy A0", "destroy C0", "destroy A10",
          "create Lonely0", "enable Lonely0"}},
    };
    for (const Step& step : steps) {
        g_events.clear();
        step.act();
        EXPECT_EQ(g_events, step.expected) << step.what;
    }
}

TEST_F(HookOrder, PhysicsStepsAndFramesRunInHookOrder) {
    SceneObject* o = SceneObject::Create("O");
    auto* late = o->AddComponent<Late>();
    auto* early = o->AddComponent<Early>();
    late->logFrames = early->logFrames = true;
    g_events.clear();
    Tick(1, 0.02f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"start O-10", "start O10", "step O-10",
                                                  "step O10", "frame O-10", "frame O10"}));
}

int g_toggleDisables = 0;

class Toggle : public engine::Component {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override {
        ++disables;
        ++g_toggleDisables;
    }
    void OnFrame() override {
        if (throwInFrame) throw std::runtime_error("frame failed");
        ++frames;
    }
    int enables = 0, disables = 0, frames = 0;
    bool throwInFrame = false;
};

TEST_F(HookOrder, EnableRules) {
    SceneObject* o = SceneObject::Create("O");
    auto* t = o->AddComponent<Toggle>();
    EXPECT_EQ(t->enables, 1);
    t->SetEnabled(true);  // same value: nothing
    EXPECT_EQ(t->enables, 1);
    t->SetEnabled(false);
    t->SetEnabled(false);
    EXPECT_EQ(t->disables, 1);

    // A component whose enable hook never ran gets no disable hook, not even when destroyed.
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    auto* never = hidden->AddComponent<Toggle>();
    never->SetEnabled(false);
    never->SetEnabled(true);
    EXPECT_EQ(never->enables + never->disables, 0);
    engine::Destroy(hidden);
    const int disablesBefore = g_toggleDisables;
    Tick();
    EXPECT_EQ(g_toggleDisables, disablesBefore);
}

TEST_F(HookOrder, ThrowingHookIsLoggedAndDisablesItsComponent) {
    SceneObject* o = SceneObject::Create("O");
    auto* t = o->AddComponent<Toggle>();
    Tick();
    t->throwInFrame = true;
    Tick(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "frame failed"), 1);
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(t->disables, 1);
    EXPECT_EQ(t->frames, 1);
}

TEST_F(HookOrder, RefsGoMissingWhenDestroyedAtTheEndOfTheFrame) {
    SceneObject* o = SceneObject::Create("O");
    engine::Ref<Toggle> ref = o->AddComponent<Toggle>();
    engine::Ref<SceneObject> objRef = o;
    engine::Ref<engine::Transform> tRef = &o->transform();
    engine::Ref<Toggle> unset;
    EXPECT_TRUE(unset.IsMissing());
    engine::Destroy(o, 0.5f);
    Tick(20);
    EXPECT_TRUE(ref && objRef && tRef);
    Tick(20);
    EXPECT_TRUE(ref.IsMissing());
    EXPECT_TRUE(objRef.IsMissing());
    EXPECT_TRUE(tRef.IsMissing());
}

}  // namespace
