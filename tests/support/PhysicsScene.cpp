#include "tests/support/PhysicsScene.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace testing_support {

using engine::SceneObject;
using engine::Vector3;

SceneObject* PhysicsScene::Ground(const Vector3& size, float topY, const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(Vector3(0.0f, topY - 0.5f * size.y, 0.0f));
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
}

SceneObject* PhysicsScene::DynamicBox(const Vector3& position, const Vector3& size, float mass,
                                      const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(position);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    o->AddComponent<engine::Rigidbody>()->SetMass(mass);
    return o;
}

SceneObject* PhysicsScene::StaticBox(const Vector3& position, const Vector3& size, bool trigger,
                                     const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
}

int HookRecorder::Count(const std::string& hook) const {
    int n = 0;
    for (const HookRecord& r : records) n += r.hook == hook;
    return n;
}

const HookRecord* HookRecorder::First(const std::string& hook) const {
    for (const HookRecord& r : records)
        if (r.hook == hook) return &r;
    return nullptr;
}

void HookRecorder::Add(const char* hook, const engine::Contact& c) {
    HookRecord r;
    r.hook = hook;
    r.other = c.collider ? c.collider->object().Name() : "";
    r.contact = c;
    r.frame = engine::Time::FrameCount();
    records.push_back(std::move(r));
}

void HookRecorder::Add(const char* hook, engine::Collider& other) {
    HookRecord r;
    r.hook = hook;
    r.other = other.object().Name();
    r.frame = engine::Time::FrameCount();
    records.push_back(std::move(r));
}

}  // namespace testing_support
