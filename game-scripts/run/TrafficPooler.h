#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "vehicle-framework/core/VELK_Singleton.h"

class KX_TrafficCar;

// A fixed set of traffic cars made once per run; every frame each car that has fallen more than
// 15 behind or run more than 325 ahead of the camera is placed again 100 to 299 ahead of it in a
// random lane, facing by the run's mode.
class TrafficPooler : public VELK_Singleton<TrafficPooler> {
public:
    struct TrafficCars {
        // Carries a KX_TrafficCar.
        std::shared_ptr<engine::Template> trafficCar;
        // Copies the pool holds.
        std::int32_t frequence = 1;
    };

    // The main camera's transform.
    engine::Ref<engine::Transform> reference;
    // Lane markers in order across the road (ascending x); a lane's centre is its marker's x.
    std::vector<engine::Ref<engine::Transform>> lines;
    std::vector<TrafficCars> trafficCars;
    // In creation order.
    std::vector<engine::Ref<KX_TrafficCar>> _trafficCars;

    void Init();
    void CreateTraffic();
    void AnimateTraffic();
    void ReAlignTraffic(KX_TrafficCar& car);

    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
