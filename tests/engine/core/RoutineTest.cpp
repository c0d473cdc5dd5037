#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tasks/AwaitTask.h"
#include "engine/tasks/TaskPool.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::SceneObject;

class Walker : public engine::Component {
public:
    std::vector<std::string> trace;

    engine::Routine Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            trace.push_back("tick" + std::to_string(i));
            co_await engine::NextFrame();
        }
        trace.push_back("done");
    }
    engine::Routine Waits() {
        trace.push_back("begin");
        co_await engine::Seconds(1.0);
        trace.push_back("1s@" + std::to_string(engine::Time::FrameCount()));
        co_await engine::RealSeconds(1.0);
        trace.push_back("real@" + std::to_string(engine::Time::FrameCount()));
    }
    engine::Routine Inner() {
        trace.push_back("inner");
        co_await engine::NextFrame();
        trace.push_back("inner-done");
    }
    engine::Routine Outer() {
        co_await Inner();
        trace.push_back("outer-done");
    }
    engine::Routine Phases() {
        co_await engine::EndOfFrame();
        trace.push_back("end " + std::to_string(frameNotes));
        co_await engine::NextPhysicsStep();
        trace.push_back("step " + std::to_string(engine::Time::InPhysicsStep()));
    }
    engine::Routine AwaitWork(engine::Task<int> task) {
        co_await engine::AwaitTask(task);
        trace.push_back("task " + std::to_string(task.Result()));
    }
    void OnFrame() override { ++frameNotes; }
    int frameNotes = 0;
};

class Routines : public testing_support::EngineTest {
protected:
    Walker* Make(const char* name = "W") {
        return SceneObject::Create(name)->AddComponent<Walker>();
    }
};

TEST_F(Routines, StartRunsToTheFirstWaitThenOneStepPerFrame) {
    Walker* w = Make();
    w->StartRoutine(w->Ticks(2));
    EXPECT_EQ(w->trace, (std::vector<std::string>{"tick0"}));
    Tick();
    Tick();
    EXPECT_EQ(w->trace, (std::vector<std::string>{"tick0", "tick1", "done"}));
    EXPECT_EQ(rt().RoutineCount(), 0u);
}

TEST_F(Routines, StopOnDeactivationAndDestroyButNotOnDisable) {
    Walker* a = Make("A");
    a->StartRoutine(a->Ticks(10));
    a->SetEnabled(false);
    Tick(2);
    EXPECT_EQ(a->trace.size(), 3u) << "a disabled component keeps its routines";

    a->object().SetActive(false);
    a->object().SetActive(true);
    Tick(3);
    EXPECT_EQ(a->trace.size(), 3u) << "deactivation stopped it for good";

    Walker* b = Make("B");
    b->StartRoutine(b->Ticks(10));
    engine::Destroy(&b->object());
    Tick();
    EXPECT_EQ(rt().RoutineCount(), 0u);

    // Starting on an inactive object logs and starts nothing.
    a->object().SetActive(false);
    a->StartRoutine(a->Ticks(1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Coroutine couldn't be started because the game object 'A' is inactive!"),
              1);
    EXPECT_EQ(a->trace.size(), 3u);
}

TEST_F(Routines, ScaledSecondsRealSecondsNestedAndPhases) {
    engine::Time::SetTimeScale(0.5f);
    Walker* w = Make();
    w->StartRoutine(w->Waits());
    Tick(119, 1.0f / 60.0f);  // 0.99 scaled seconds
    EXPECT_EQ(w->trace.size(), 1u);
    Tick();
    ASSERT_EQ(w->trace.size(), 2u);
    EXPECT_EQ(w->trace[1], "1s@120");
    Tick(60, 1.0f / 60.0f);
    ASSERT_EQ(w->trace.size(), 3u);
    EXPECT_EQ(w->trace[2], "real@180");
    engine::Time::SetTimeScale(1.0f);

    Walker* n = Make("N");
    n->StartRoutine(n->Outer());
    EXPECT_EQ(n->trace, (std::vector<std::string>{"inner"}));
    Tick();
    EXPECT_EQ(n->trace, (std::vector<std::string>{"inner", "inner-done", "outer-done"}));

    Walker* p = Make("P");
    p->StartRoutine(p->Phases());
    Tick(2, 0.02f);
    // End of frame comes after this frame's OnFrame; the physics wait resumes inside the next step.
    EXPECT_EQ(p->trace, (std::vector<std::string>{"end 1", "step 1"}));
}

TEST_F(Routines, AwaitedTaskResumesOnTheMainThreadAfterItRan) {
    Walker* w = Make();
    auto task = engine::TaskPool::Run([](engine::CancellationToken) { return 42; });
    w->StartRoutine(w->AwaitWork(task));
    Tick();
    EXPECT_TRUE(w->trace.empty()) << "manual executor: nothing ran yet";
    engine::TaskPool::RunManual();
    Tick();
    EXPECT_EQ(w->trace, (std::vector<std::string>{"task 42"}));

    // A routine stopped while its task runs is not resumed.
    Walker* gone = Make("Gone");
    auto later = engine::TaskPool::Run([](engine::CancellationToken) { return 1; });
    gone->StartRoutine(gone->AwaitWork(later));
    gone->object().SetActive(false);
    engine::TaskPool::RunManual();
    Tick();
    EXPECT_TRUE(gone->trace.empty());
}

class Caller : public engine::Component {
public:
    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("Ping", &Caller::Ping);
        t.Add("Add", &Caller::Add);
        t.Add("Tally", &Caller::Tally);
    }
    void Tally() { total += 1.0f; }
    void Ping() { ++pings; }
    void Add(float v) { total += v; }
    int pings = 0;
    float total = 0;
};

class OtherReceiver : public engine::Component {
public:
    static void DeclareMethods(engine::MethodTable& t) { t.Add("Ping", &OtherReceiver::Ping); }
    void Ping() { ++pings; }
    int pings = 0;
};

TEST_F(Routines, TimedCallsRunInScaledTimeAndDieWithTheObject) {
    Caller* c = SceneObject::Create("C")->AddComponent<Caller>();
    c->Invoke("Ping", 0.5f);
    c->InvokeRepeating("Tally", 0.0f, 0.25f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    RunFor(1.0f);
    EXPECT_EQ(c->pings, 1);
    EXPECT_FALSE(c->IsInvoking("Ping"));
    EXPECT_TRUE(c->IsInvoking());
    const int repeats = static_cast<int>(c->total);
    EXPECT_GE(repeats, 4);
    EXPECT_LE(repeats, 5);
    c->CancelInvoke("Tally");
    RunFor(1.0f);
    EXPECT_EQ(static_cast<int>(c->total), repeats);

    c->Invoke("Ping", 0.1f);
    engine::Destroy(&c->object());
    RunFor(0.5f);  // the object is gone; nothing runs, nothing crashes

    Caller* d = SceneObject::Create("D")->AddComponent<Caller>();
    d->Invoke("Missing", 0.0f);
    EXPECT_EQ(log.CountContaining("Missing couldn't be called"), 1);
}

TEST_F(Routines, MessagesBindingsAndEvents) {
    SceneObject* o = SceneObject::Create("O");
    Caller* a = o->AddComponent<Caller>();
    OtherReceiver* b = o->AddComponent<OtherReceiver>();
    b->SetEnabled(false);
    o->SendMessage("Ping");
    EXPECT_EQ(a->pings + b->pings, 2) << "every component that has it, enabled or not";
    o->SendMessage("Nobody");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SendMessage Nobody has no receiver!"), 1);

    engine::Binding binding;
    binding.Add(a, "Add", 2.0f);
    SceneObject* gone = SceneObject::Create("Gone");
    binding.Add(gone->AddComponent<Caller>(), "Ping");
    binding.Add(a, "Add");
    EXPECT_EQ(binding.Count(), 3);
    engine::Destroy(gone);
    Tick();
    binding.Invoke(3.0f);  // constant 2, skipped target, then the dynamic 3
    EXPECT_FLOAT_EQ(a->total, 5.0f);

    // A misspelled name is told when the binding is made, and never again however often the
    // binding is called; an argument that does not fit is told at its first call only.
    log.Clear();
    engine::Binding misspelled;
    misspelled.Add(a, "Pnig");
    misspelled.Add(a, "Add", std::string("two"));
    for (int i = 0; i < 300; ++i) misspelled.Invoke();
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Binding names Pnig, which O (Caller) does not declare; the binding will "
                        "not call it."),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Binding could not call Add on O (Caller)"), 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);

    engine::Event<int> ev;
    ev.Raise(1);  // no handlers: nothing
    std::vector<int> seen;
    engine::Subscription second;
    engine::Subscription first = ev.Subscribe([&](int v) {
        seen.push_back(v);
        second.Reset();  // a handler may unsubscribe another while the raise runs
        if (v == 1) (void)ev.Subscribe([&](int) { seen.push_back(-1); });
    });
    second = ev.Subscribe([&](int v) { seen.push_back(v * 10); });
    ev.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 10}))
        << "snapshot: the removed still runs in this raise, the added waits";
    ev.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2})) << "the removed is gone from the next raise";
    first.Reset();
    ev.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2})) << "a token's subscription ends with it";
}

}  // namespace
