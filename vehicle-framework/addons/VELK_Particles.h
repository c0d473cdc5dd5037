#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/Contact.h"
#include "engine/render/ParticleSystem.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_WheelCollider;

// The vehicle's particle effects: pools of contact and scratch sparks, one rim spark effect per
// wheel for a flat tyre turning fast, and per wheel one ground effect per ground material, of
// which only the one under a skidding wheel emits. Every effect is made when the part starts and
// lives on under the part or its wheel.
class VELK_Particles : public VELK_Component {
public:
    // One wheel's ground effects, one per ground-material entry in that order.
    class WheelParticles {
    public:
        engine::Ref<VELK_WheelCollider> wheelCollider;
        std::vector<engine::Ref<engine::ParticleSystem>> allWheelParticles;

        // Only the effect at that index emits.
        void EnableParticleByIndex(int index);
        void DisableParticles();
    };

    std::shared_ptr<engine::Template> contactSparklePrefab;
    std::shared_ptr<engine::Template> scratchSparklePrefab;
    std::shared_ptr<engine::Template> wheelSparklePrefab;
    // Layers whose lasting contacts make scratch sparks.
    std::uint32_t collisionFilter = ~std::uint32_t{0};
    std::vector<engine::Ref<engine::ParticleSystem>> contactSparkeList;
    std::vector<engine::Ref<engine::ParticleSystem>> scratchSparkeList;
    // By wheel index.
    std::vector<engine::Ref<engine::ParticleSystem>> wheelSparkleList;
    std::vector<WheelParticles> wheelParticles;
    int maximumContactSparkle = 5;

    void OnCollision(const engine::Contact& collision);
    void OnCollisionStay(const engine::Contact& collision);
    void OnCollisionExit(const engine::Contact& collision);

    void RegisterPart(VELK_CarController& carController) override;
    void OnStart() override;
    void OnFrame() override;
    // Puts out what the frame and contact hooks would have: a part switched off (the level of
    // detail does it at a distance) leaves no smoke or sparks burning.
    void OnDisable() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void StopScratches();
};
