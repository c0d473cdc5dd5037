#include "game-scripts/run/TrafficCarController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void TrafficCarController::OnFrame() {
    engine::Transform& t = transform();
    t.SetPosition(t.Position() + t.Forward() * (speed * engine::Time::DeltaTime()));
}
