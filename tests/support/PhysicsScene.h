#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/physics/Contact.h"
#include "tests/support/EngineTest.h"

namespace testing_support {

// Small physics scenes: a static ground box whose top face is at y = 0 (unless told otherwise),
// dynamic boxes, and a recorder of contact and trigger hooks.
class PhysicsScene {
public:
    static engine::SceneObject* Ground(const engine::Vector3& size = {100.0f, 1.0f, 100.0f},
                                       float topY = 0.0f, const std::string& name = "ground");
    static engine::SceneObject* DynamicBox(const engine::Vector3& position,
                                           const engine::Vector3& size = {1.0f, 1.0f, 1.0f},
                                           float mass = 1.0f, const std::string& name = "box");
    // A box collider without a body (static), as a trigger when asked.
    static engine::SceneObject* StaticBox(const engine::Vector3& position,
                                          const engine::Vector3& size, bool trigger = false,
                                          const std::string& name = "static");
};

// Every contact and trigger hook that reaches its object, in order.
struct HookRecord {
    std::string hook;         // "ContactBegin", "TriggerStay", ...
    std::string other;        // the other collider's object
    engine::Contact contact;  // for contact hooks (pointers valid only during the hook)
    long long frame = 0;
};

class HookRecorder : public engine::Component {
public:
    std::vector<HookRecord> records;

    int Count(const std::string& hook) const;
    const HookRecord* First(const std::string& hook) const;
    void Clear() { records.clear(); }

    void OnContactBegin(const engine::Contact& c) override { Add("ContactBegin", c); }
    void OnContactStay(const engine::Contact& c) override { Add("ContactStay", c); }
    void OnContactEnd(const engine::Contact& c) override { Add("ContactEnd", c); }
    void OnTriggerEnter(engine::Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Add("TriggerExit", other); }

private:
    void Add(const char* hook, const engine::Contact& c);
    void Add(const char* hook, engine::Collider& other);
};

// One physics step per Tick.
class PhysicsTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;
    void Step(int steps = 1) { Tick(steps, kStep); }
};

}  // namespace testing_support
