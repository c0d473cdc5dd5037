#include "vehicle-framework/ui/VELK_CameraCarSelection.h"

#include "engine/core/Time.h"
#include "engine/math/Conventions.h"

void VELK_CameraCarSelection::OnEnable() {
    engine::Transform& t = transform();
    if (target) {
        t.SetPosition(target->Position());
        t.SetPosition(t.Position() + t.Forward() * distance + t.Right() * (distance * 0.5f));
        t.LookAt(*target);
    }
    const engine::Vector3 euler = t.EulerAngles();
    x = euler.y;
    y = euler.x;
}

void VELK_CameraCarSelection::OnAfterFrame() {
    if (!target) return;
    x += speed * 0.5f * engine::Time::DeltaTime();
    y = angle;
    const engine::Quaternion rotation = engine::Euler({angle, x, 0.0f});
    transform().SetPositionAndRotation(
        rotation * engine::Vector3(0.0f, 0.0f, -distance) + target->Position(), rotation);
}
