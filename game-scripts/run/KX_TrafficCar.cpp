#include "game-scripts/run/KX_TrafficCar.h"

#include <bit>
#include <cmath>
#include <functional>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/TrafficPooler.h"
#include "vehicle-framework/core/VELK_AudioSource.h"

namespace {

constexpr float kDefaultGap = 50.0f;
constexpr float kSpawnProtection = 0.5f;
constexpr float kLaneMargin = 0.5f;
constexpr float kLaneChangeYaw = 5.0f;
constexpr const char* kVolumeLayer = "TrafficCarVolume";

const GameManager* Run() {
    return GameManager::Existing();
}

GameManager::Mode RunMode() {
    const GameManager* run = Run();
    return run ? run->mode : GameManager::Mode::OneWay;
}

// Shortest-path normalised interpolation of two rotations.
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    t = engine::Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

void ForEachActive(engine::Transform& t, const std::function<void(engine::SceneObject&)>& visit) {
    if (!t.object().ActiveInHierarchy()) return;
    visit(t.object());
    for (engine::Transform* child : t.Children()) ForEachActive(*child, visit);
}

}  // namespace

void KX_TrafficCar::DeclareMethods(engine::MethodTable& table) {
    table.Add("OnReAligned", &KX_TrafficCar::OnReAligned);
    table.Add("SpeedUp", &KX_TrafficCar::SpeedUp);
    table.Add("ChangeLines", &KX_TrafficCar::ChangeLines);
}

TrafficPooler* KX_TrafficCar::KX_TrafficPooling() {
    if (!KX_TrafficPoolingInstance) KX_TrafficPoolingInstance = TrafficPooler::Instance();
    return KX_TrafficPoolingInstance.Get();
}

float KX_TrafficCar::DesiredSpeedFor(float gap, float topSpeed) {
    const float t = engine::Clamp01((gap - 10.0f) / 50.0f);
    return engine::Clamp(topSpeed * t, 0.0f, topSpeed);
}

engine::Vector3 KX_TrafficCar::SlerpVector(engine::Vector3 from, engine::Vector3 to, float t) {
    t = engine::Clamp01(t);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < 1e-6f || toLength < 1e-6f) return engine::Lerp(from, to, t);
    const engine::Vector3 a = from / fromLength;
    const engine::Vector3 b = to / toLength;
    const float angle = std::acos(engine::Clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float length = engine::Lerp(fromLength, toLength, t);
    if (angle < 1e-6f) return a * length;
    engine::Vector3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any axis across them turns one onto the other.
        axis = glm::cross(a, engine::Vector3(0.0f, 1.0f, 0.0f));
        if (glm::length(axis) < 1e-6f) axis = glm::cross(a, engine::Vector3(1.0f, 0.0f, 0.0f));
    }
    return glm::angleAxis(angle * t, glm::normalize(axis)) * a * length;
}

void KX_TrafficCar::OnCreate() {
    rigid = GetComponent<engine::Rigidbody>();
    if (rigid) {
        rigid->drag = 1.0f;
        rigid->angularDrag = 4.0f;
        rigid->maxAngularVelocity = 2.5f;
    }
    // Cheap lamps: many cars are on screen at once.
    for (engine::Light* light : GetComponentsInChildren<engine::Light>(false)) {
        light->renderMode = engine::LightRenderMode::ForceVertex;
        light->cullingMask = 0;
    }
    distance = kDefaultGap;
    if (!bodyCollider) bodyCollider = GetComponentInChildren<engine::BoxCollider>(true);
    BuildTriggerVolume();

    const GameManager* run = Run();
    headlightsOn = run && (run->dayOrNight == GameManager::DayOrNight::Night ||
                           run->dayOrNight == GameManager::DayOrNight::Rainy);

    engineSoundSource = VELK_AudioSource::NewAudioSource(&object(), "Engine Sound", 2.0f, 5.0f,
                                                         1.0f, engineSound, true, true, false);
    if (engineSoundSource) engineSoundSource->pitch = 1.5f;

    if (rigid)
        rigid->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                              engine::RigidbodyConstraints::FreezeRotationX |
                              engine::RigidbodyConstraints::FreezeRotationZ);
    _maximumSpeed = maximumSpeed;
    PutOnLayers();
}

void KX_TrafficCar::BuildTriggerVolume() {
    if (!bodyCollider) {
        engine::LogError(*this, "KX_TrafficCar on " + object().Name() +
                                    " has no box collider to measure the gap with.");
        return;
    }
    engine::Transform& body = bodyCollider->transform();
    engine::SceneObject* volume = engine::SceneObject::Create("TriggerVolume");
    volume->transform().SetPositionAndRotation(bodyCollider->bounds().center, body.Rotation());
    volume->transform().SetParent(&transform(), true);
    volume->transform().SetLocalScale(body.LocalScale());

    auto* trigger = volume->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    const engine::Vector3 size = bodyCollider->size();
    const engine::Vector3 centre = bodyCollider->center();
    trigger->SetSize(size);
    trigger->SetCenter(centre);
    // Half a car wider than the car, from its back to three lengths ahead of its front.
    trigger->SetSize(engine::Vector3(1.5f * size.x, size.y, 4.0f * size.z));
    trigger->SetCenter(engine::Vector3(centre.x, 0.0f, centre.z + 1.5f * size.z));
    triggerCollider = trigger;
}

void KX_TrafficCar::PutOnLayers() {
    const GameManager* run = Run();
    const std::uint32_t mask = run ? run->trafficCarsLayer : 0u;
    if (std::popcount(mask) != 1) {
        engine::LogError(
            *this,
            "trafficCarsLayer must select exactly one layer; the traffic car keeps its layers.");
    } else {
        const int layer = std::countr_zero(mask);
        ForEachActive(transform(), [layer](engine::SceneObject& o) { o.SetLayer(layer); });
    }
    if (!triggerCollider) return;
    const int volumeLayer = engine::Physics::NameToLayer(kVolumeLayer);
    if (volumeLayer < 0) {
        engine::LogError(
            *this,
            "Layer \"TrafficCarVolume\" is not defined; the trigger volume keeps its layer.");
        return;
    }
    triggerCollider->object().SetLayer(volumeLayer);
}

void KX_TrafficCar::OnStart() {
    InvokeRepeating("SpeedUp", 4.0f, 4.0f);
    engine::Random& random = engine::Random::Global();
    const float delay = static_cast<float>(random.Range(15, 45));
    const float period = static_cast<float>(random.Range(15, 45));
    InvokeRepeating("ChangeLines", delay, period);
    auto perVertex = [](std::vector<engine::Ref<engine::Light>>& lights) {
        for (engine::Ref<engine::Light>& light : lights)
            if (light) light->renderMode = engine::LightRenderMode::ForceVertex;
    };
    perVertex(headLights);
    perVertex(brakeLights);
    perVertex(signalLights);
}

void KX_TrafficCar::OnFrame() {
    spawnProtection += engine::Time::DeltaTime();
    Lights();
    Wheels();
}

void KX_TrafficCar::OnTriggerStay(engine::Collider& other) {
    if (other.isTrigger()) return;
    const GameManager* run = Run();
    if (!run) return;
    const int layer = other.object().Layer();
    if (layer < 0 || layer >= 32 || (1u << layer) != run->trafficCarsLayer) return;
    distance = glm::distance(transform().Position(), other.object().transform().Position());
}

void KX_TrafficCar::OnPhysicsStep() {
    if (!rigid) return;
    const float dt = engine::Time::FixedDeltaTime();
    const GameManager::Mode mode = RunMode();

    if (immobilized)
        desiredSpeed = engine::Lerp(desiredSpeed, 0.0f, engine::Clamp01(dt));
    else
        desiredSpeed = DesiredSpeedFor(distance, maximumSpeed);
    brakingOn = distance < kDefaultGap;

    const bool steers = !immobilized && mode != GameManager::Mode::TwoWay;
    engine::Transform& t = transform();
    if (steers) t.SetRotation(Nlerp(t.Rotation(), steeringAngle, 3.0f * dt));

    rigid->SetVelocity(SlerpVector(rigid->velocity(), t.Forward() * desiredSpeed, 3.0f * dt));
    rigid->SetAngularVelocity(
        SlerpVector(rigid->angularVelocity(), engine::Vector3(0.0f), 10.0f * dt));

    if (steers) SteerLaneChange();
}

void KX_TrafficCar::SteerLaneChange() {
    if (changingLines == ChangingLines::Straight) {
        steeringAngle = engine::IdentityRotation();
        return;
    }
    TrafficPooler* pool = KX_TrafficPooling();
    const int lanes = pool ? static_cast<int>(pool->lines.size()) : 0;
    const float x = transform().Position().x;
    const engine::Vector3 up(0.0f, 1.0f, 0.0f);
    auto laneX = [pool](int lane) {
        const engine::Transform* marker = pool->lines[static_cast<std::size_t>(lane)].Get();
        return marker ? marker->Position().x : 0.0f;
    };
    if (changingLines == ChangingLines::Right) {
        if (currentLine < 0 || currentLine + 1 >= lanes) {
            changingLines = ChangingLines::Straight;
            return;
        }
        if (x < laneX(currentLine + 1) - kLaneMargin) {
            steeringAngle = engine::AngleAxis(kLaneChangeYaw, up);
            signalsOn = SignalsOn::Right;
        } else {
            signalsOn = SignalsOn::Off;
            ++currentLine;
            changingLines = ChangingLines::Straight;
        }
        return;
    }
    if (currentLine <= 0 || currentLine >= lanes) {
        changingLines = ChangingLines::Straight;
        return;
    }
    if (x > laneX(currentLine - 1) + kLaneMargin) {
        steeringAngle = engine::AngleAxis(-kLaneChangeYaw, up);
        signalsOn = SignalsOn::Left;
    } else {
        signalsOn = SignalsOn::Off;
        --currentLine;
        changingLines = ChangingLines::Straight;
    }
}

void KX_TrafficCar::SpeedUp() {
    distance = kDefaultGap;
}

void KX_TrafficCar::ChangeLines() {
    if (changingLines != ChangingLines::Straight) return;
    changingLines =
        engine::Random::Global().Range(0, 2) == 0 ? ChangingLines::Left : ChangingLines::Right;
}

void KX_TrafficCar::Lights() {
    const float dt = engine::Time::DeltaTime();
    signalTimer += dt;
    const bool lit = signalTimer < 0.5f;
    for (engine::Ref<engine::Light>& light : signalLights) {
        if (!light) continue;
        if (signalsOn == SignalsOn::Off) {
            light->intensity = 0.0f;
            continue;
        }
        const float side = light->transform().LocalPosition().x;
        const bool ours = signalsOn == SignalsOn::All ||
                          (signalsOn == SignalsOn::Left && side < 0.0f) ||
                          (signalsOn == SignalsOn::Right && side > 0.0f);
        if (ours) light->intensity = lit ? 1.0f : 0.0f;
        if (signalTimer >= 1.0f) signalTimer = 0.0f;
    }
    const float blend = engine::Clamp01(10.0f * dt);
    for (engine::Ref<engine::Light>& light : headLights)
        if (light)
            light->intensity = engine::Lerp(light->intensity, headlightsOn ? 1.0f : 0.0f, blend);
    const float brakeTarget = brakingOn ? 1.0f : (headlightsOn ? 0.3f : 0.0f);
    for (engine::Ref<engine::Light>& light : brakeLights)
        if (light) light->intensity = engine::Lerp(light->intensity, brakeTarget, blend);
}

void KX_TrafficCar::Wheels() {
    const float dt = engine::Time::DeltaTime();
    for (engine::Ref<engine::Transform>& wheel : wheelModels) {
        wheelRotation += desiredSpeed * 20.0f * dt;
        if (wheel)
            wheel->SetLocalRotation(engine::Euler(engine::Vector3(wheelRotation, 0.0f, 0.0f)));
    }
}

void KX_TrafficCar::OnContactBegin(const engine::Contact&) {
    if (immobilized || spawnProtection < kSpawnProtection) return;
    immobilized = true;
    signalsOn = SignalsOn::All;
}

void KX_TrafficCar::OnReAligned() {
    immobilized = false;
    spawnProtection = 0.0f;
    if (rigid) {
        rigid->SetVelocity(engine::Vector3(0.0f));
        rigid->SetAngularVelocity(engine::Vector3(0.0f));
    }
    signalsOn = SignalsOn::Off;
    changingLines = ChangingLines::Straight;
    maximumSpeed = engine::Random::Global().Range(_maximumSpeed, 1.5f * _maximumSpeed);
    distance = kDefaultGap;
}

void KX_TrafficCar::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(rigid);
    map.Remap(bodyCollider);
    map.Remap(triggerCollider);
    map.Remap(engineSoundSource);
    for (auto& wheel : wheelModels) map.Remap(wheel);
    for (auto& light : headLights) map.Remap(light);
    for (auto& light : brakeLights) map.Remap(light);
    for (auto& light : signalLights) map.Remap(light);
}
