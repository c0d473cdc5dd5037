#include "tests/support/BoxCar.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"

namespace testing_support {

using engine::Vector3;

namespace {

constexpr float kBodyHalfHeight = 0.3f;
// The wheel origins sit at the bottom corners of the box, inset from its sides and ends.
constexpr float kTrackHalf = 0.8f;
constexpr float kAxleFromCentre = 1.4f;
// The ground: 4 km along z, 100 m across, centred on the origin.
constexpr int kGroundTiles = 40;
constexpr float kTileLength = 100.0f;
constexpr float kTileWidth = 100.0f;

bool Includes(Wheels which, int wheel) {
    return which == Wheels::All || (which == Wheels::Front) == (wheel < 2);
}

}  // namespace

engine::SceneObject* BoxCar::CreateGround(float slopeDegrees) {
    // Flush tiles rather than one huge box: ray casts against a convex shape lose precision with
    // its size, and a kilometre-long box is well past that.
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    for (int i = 0; i < kGroundTiles; ++i) {
        engine::SceneObject* tile = engine::SceneObject::Create("GroundTile");
        tile->transform().SetParent(&ground->transform(), false);
        tile->transform().SetLocalPosition(Vector3(
            0.0f, -1.0f, (static_cast<float>(i) - 0.5f * (kGroundTiles - 1)) * kTileLength));
        tile->AddComponent<engine::BoxCollider>()->SetSize(Vector3(kTileWidth, 2.0f, kTileLength));
    }
    ground->transform().SetRotation(engine::Euler(Vector3(slopeDegrees, 0.0f, 0.0f)));
    return ground;
}

BoxCar::BoxCar(Vector3 position, float slopeDegrees, const char* name) {
    object = engine::SceneObject::Create(name);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(1.8f, 2.0f * kBodyHalfHeight, 4.2f));
    const float rest = kBodyHalfHeight + kTravel * 0.5f + kRadius;
    const engine::Quaternion tilt = engine::Euler(Vector3(slopeDegrees, 0.0f, 0.0f));
    object->transform().SetPositionAndRotation(tilt * (position + Vector3(0.0f, rest, 0.0f)), tilt);
    body = object->AddComponent<engine::Rigidbody>();
    body->SetMass(kMass);
    // A car's weight sits low; at the box's middle the car would roll over before its tyres slid.
    body->SetCenterOfMass(Vector3(0.0f, -kBodyHalfHeight, 0.0f));
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* w = engine::SceneObject::Create(names[i]);
        w->transform().SetParent(&object->transform(), false);
        w->transform().SetLocalPosition(Vector3(i % 2 == 0 ? -kTrackHalf : kTrackHalf,
                                                -kBodyHalfHeight,
                                                i < 2 ? kAxleFromCentre : -kAxleFromCentre));
        engine::WheelCollider* wheel = w->AddComponent<engine::WheelCollider>();
        wheel->radius = kRadius;
        wheel->suspensionDistance = kTravel;
        wheel->suspensionSpring = {kSpring, kDamper, 0.5f};
        wheels[static_cast<std::size_t>(i)] = wheel;
    }
}

void BoxCar::SetMotorTorque(float torque, Wheels which) {
    for (int i = 0; i < 4; ++i) {
        if (Includes(which, i)) wheels[static_cast<std::size_t>(i)]->motorTorque = torque;
    }
}

void BoxCar::SetBrakeTorque(float torque, Wheels which) {
    for (int i = 0; i < 4; ++i) {
        if (Includes(which, i)) wheels[static_cast<std::size_t>(i)]->brakeTorque = torque;
    }
}

void BoxCar::SetSteerAngle(float degrees, Wheels which) {
    for (int i = 0; i < 4; ++i) {
        if (Includes(which, i)) wheels[static_cast<std::size_t>(i)]->steerAngle = degrees;
    }
}

void BoxCar::SetForwardSpeed(float metresPerSecond) {
    body->SetVelocity(object->transform().Forward() * metresPerSecond);
}

Vector3 BoxCar::Position() const {
    return object->transform().Position();
}

float BoxCar::ForwardSpeed() const {
    return glm::dot(body->velocity(), object->transform().Forward());
}

float BoxCar::Heading() const {
    const Vector3 f = object->transform().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

float BoxCar::Travel(int wheel) const {
    const engine::WheelCollider& w = *wheels[static_cast<std::size_t>(wheel)];
    Vector3 position;
    engine::Quaternion rotation;
    w.GetWorldPose(position, rotation);
    return glm::dot(w.transform().TransformPoint(w.center) - position, w.transform().Up());
}

}  // namespace testing_support
