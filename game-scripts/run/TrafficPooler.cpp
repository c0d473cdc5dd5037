#include "game-scripts/run/TrafficPooler.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/KX_TrafficCar.h"

namespace {

constexpr float kBehind = 15.0f;
constexpr float kAhead = 325.0f;
constexpr int kPlaceMin = 100;
constexpr int kPlaceMaxExclusive = 300;

}  // namespace

void TrafficPooler::Init() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        engine::LogError(*this, "TrafficPooler found no main camera; the traffic stays put.");
    reference = camera ? &camera->transform() : nullptr;
    CreateTraffic();
}

void TrafficPooler::CreateTraffic() {
    for (const TrafficCars& entry : trafficCars) {
        if (!entry.trafficCar) continue;
        for (std::int32_t i = 0; i < entry.frequence; ++i) {
            engine::SceneObject* copy = engine::Instantiate(*entry.trafficCar);
            if (!copy) continue;
            KX_TrafficCar* car = copy->GetComponent<KX_TrafficCar>();
            if (!car) {
                engine::LogError(*this, "Traffic template " + entry.trafficCar->name +
                                            " has no KX_TrafficCar; left out of the pool.");
                engine::Destroy(copy);
                break;
            }
            _trafficCars.emplace_back(car);
            copy->SetActive(false);
        }
    }
}

void TrafficPooler::OnFrame() {
    AnimateTraffic();
}

void TrafficPooler::AnimateTraffic() {
    if (!reference) return;
    const float cameraZ = reference->Position().z;
    for (const engine::Ref<KX_TrafficCar>& car : _trafficCars) {
        if (!car) continue;
        const float carZ = car->transform().Position().z;
        if (cameraZ - carZ > kBehind || carZ - cameraZ > kAhead) ReAlignTraffic(*car);
    }
}

void TrafficPooler::ReAlignTraffic(KX_TrafficCar& car) {
    if (lines.empty() || !reference) {
        engine::LogError(*this, "TrafficPooler has no lane markers.");
        return;
    }
    engine::SceneObject& object = car.object();
    if (!object.ActiveSelf()) object.SetActive(true);

    engine::Random& random = engine::Random::Global();
    const int lane = random.Range(0, static_cast<int>(lines.size()));
    car.currentLine = lane;
    const engine::Transform* marker = lines[static_cast<std::size_t>(lane)].Get();
    engine::Transform& t = car.transform();
    const float x = marker ? marker->Position().x : t.Position().x;
    const float ahead = static_cast<float>(random.Range(kPlaceMin, kPlaceMaxExclusive));
    t.SetPosition(engine::Vector3(x, t.Position().y, reference->Position().z + ahead));

    const GameManager* run = GameManager::Existing();
    const GameManager::Mode mode = run ? run->mode : GameManager::Mode::OneWay;
    if (mode == GameManager::Mode::OneWay)
        t.SetRotation(engine::IdentityRotation());
    else if (mode == GameManager::Mode::TwoWay)
        t.SetRotation(x > 0.0f ? engine::IdentityRotation()
                               : engine::AngleAxis(180.0f, engine::Vector3(0.0f, 1.0f, 0.0f)));
    object.SendMessage("OnReAligned");
}

void TrafficPooler::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(reference);
    for (engine::Ref<engine::Transform>& line : lines) map.Remap(line);
}
