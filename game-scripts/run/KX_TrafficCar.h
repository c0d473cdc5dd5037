#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"

class TrafficPooler;

// Drives one pooled traffic car by steering its body's velocity rather than simulating wheels:
// it keeps its gap to the car ahead (measured by a trigger volume it builds around itself),
// changes lanes now and then with its indicators on, lights its lamps, spins its wheel models,
// plays its engine loop, and stops with hazard lights when hit until the pool places it again.
class KX_TrafficCar : public engine::Component {
public:
    enum class ChangingLines : std::int32_t { Straight = 0, Right = 1, Left = 2 };
    enum class SignalsOn : std::int32_t { Off = 0, Right = 1, Left = 2, All = 3 };

    engine::Ref<TrafficPooler> KX_TrafficPoolingInstance;
    engine::Ref<engine::Rigidbody> rigid;
    bool immobilized = false;
    // The body box; the first box collider of the car when not set.
    engine::Ref<engine::BoxCollider> bodyCollider;
    engine::Ref<engine::BoxCollider> triggerCollider;
    ChangingLines changingLines = ChangingLines::Straight;
    // Into the pool's lane markers.
    std::int32_t currentLine = 0;
    // m/s for the current placement; authored as the base top speed.
    float maximumSpeed = 10.0f;
    float _maximumSpeed = 10.0f;
    float desiredSpeed = 0.0f;
    // Gap to the traffic car ahead.
    float distance = 0.0f;
    // World heading aimed at while steering.
    engine::Quaternion steeringAngle = engine::IdentityRotation();
    // Spun about their local x.
    std::vector<engine::Ref<engine::Transform>> wheelModels;
    // Degrees, shared by every wheel model.
    float wheelRotation = 0.0f;
    std::vector<engine::Ref<engine::Light>> headLights;
    std::vector<engine::Ref<engine::Light>> brakeLights;
    std::vector<engine::Ref<engine::Light>> signalLights;
    bool headlightsOn = false;
    bool brakingOn = false;
    SignalsOn signalsOn = SignalsOn::Off;
    float signalTimer = 0.0f;
    // Seconds since the last placement.
    float spawnProtection = 0.0f;
    std::shared_ptr<engine::AudioClip> engineSound;
    engine::Ref<engine::AudioSource> engineSoundSource;

    TrafficPooler* KX_TrafficPooling();

    void OnReAligned();
    void SpeedUp();
    void ChangeLines();
    void Lights();
    void Wheels();

    // The speed aimed at for a gap: none at 10 or less, all of it from 60.
    static float DesiredSpeedFor(float gap, float topSpeed);
    // Direction turned spherically, length interpolated linearly; t kept within 0 and 1.
    static engine::Vector3 SlerpVector(engine::Vector3 from, engine::Vector3 to, float t);

    static void DeclareMethods(engine::MethodTable& table);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnContactBegin(const engine::Contact& contact) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void BuildTriggerVolume();
    void PutOnLayers();
    void SteerLaneChange();
};
