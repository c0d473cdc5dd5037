#include "vehicle-framework/addons/VELK_Particles.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

void SetEmission(engine::ParticleSystem& system, bool on) {
    system.emission.enabled = on;
}

// A copy of the template under `parent`, keeping the world pose it was made at, with its
// emission off; none when the template builds no particle system.
engine::ParticleSystem* MakeEffect(const engine::Template& effect, const engine::Vector3& position,
                                   const engine::Quaternion& rotation, engine::Transform& parent) {
    engine::SceneObject* copy = engine::Instantiate(effect, position, rotation);
    if (!copy) return nullptr;
    copy->transform().SetParent(&parent, true);
    engine::ParticleSystem* system = copy->GetComponent<engine::ParticleSystem>();
    if (system) SetEmission(*system, false);
    return system;
}

}  // namespace

void VELK_Particles::WheelParticles::EnableParticleByIndex(int index) {
    for (std::size_t j = 0; j < allWheelParticles.size(); ++j) {
        if (engine::ParticleSystem* system = allWheelParticles[j].Get();
            system && static_cast<int>(j) != index)
            SetEmission(*system, false);
    }
    if (index >= 0 && index < static_cast<int>(allWheelParticles.size())) {
        if (engine::ParticleSystem* system = allWheelParticles[index].Get())
            SetEmission(*system, true);
    }
}

void VELK_Particles::WheelParticles::DisableParticles() {
    for (const engine::Ref<engine::ParticleSystem>& ref : allWheelParticles) {
        if (engine::ParticleSystem* system = ref.Get()) SetEmission(*system, false);
    }
}

void VELK_Particles::RegisterPart(VELK_CarController& carController) {
    carController.SetParticles(this);
}

void VELK_Particles::OnStart() {
    VELK_Component::OnStart();
    VELK_CarController* car = CarController();
    if (!car) return;
    engine::Transform& self = transform();
    const engine::Quaternion identity = engine::IdentityRotation();

    auto pool = [&](const std::shared_ptr<engine::Template>& prefab,
                    std::vector<engine::Ref<engine::ParticleSystem>>& list) {
        if (!prefab || !list.empty()) return;
        for (int i = 0; i < maximumContactSparkle; ++i)
            list.emplace_back(MakeEffect(*prefab, self.Position(), identity, self));
    };
    pool(contactSparklePrefab, contactSparkeList);
    pool(scratchSparklePrefab, scratchSparkeList);

    const std::vector<engine::Ref<VELK_WheelCollider>>& wheels = car->AllWheelColliders();
    if (wheelSparklePrefab && wheelSparkleList.empty()) {
        for (const engine::Ref<VELK_WheelCollider>& ref : wheels) {
            VELK_WheelCollider* wheel = ref.Get();
            wheelSparkleList.emplace_back(wheel ? MakeEffect(*wheelSparklePrefab,
                                                             wheel->transform().Position(),
                                                             identity, wheel->transform())
                                                : nullptr);
        }
    }

    wheelParticles.clear();
    const std::shared_ptr<VELK_GroundMaterials>& grounds = VELKGroundMaterials();
    for (const engine::Ref<VELK_WheelCollider>& ref : wheels) {
        WheelParticles record;
        record.wheelCollider = ref;
        VELK_WheelCollider* wheel = ref.Get();
        if (grounds && wheel) {
            for (const VELK_GroundMaterials::GroundMaterialFrictions& ground : grounds->frictions) {
                engine::ParticleSystem* system = nullptr;
                if (ground.groundParticles) {
                    system = MakeEffect(*ground.groundParticles, self.Position(), self.Rotation(),
                                        wheel->transform());
                    if (system) {
                        system->transform().SetLocalPosition(engine::Vector3(0.0f));
                        system->transform().SetLocalRotation(identity);
                    }
                }
                record.allWheelParticles.emplace_back(system);
            }
        }
        wheelParticles.push_back(std::move(record));
    }
}

void VELK_Particles::OnFrame() {
    VELK_CarController* car = CarController();
    if (!car) return;
    if (!wheelSparkleList.empty()) {
        const std::vector<engine::Ref<VELK_WheelCollider>>& wheels = car->AllWheelColliders();
        for (std::size_t i = 0; i < wheels.size() && i < wheelSparkleList.size(); ++i) {
            engine::ParticleSystem* sparks = wheelSparkleList[i].Get();
            VELK_WheelCollider* wheel = wheels[i].Get();
            if (!sparks || !wheel) continue;
            const engine::WheelCollider* collider = wheel->WheelCollider();
            const bool emit = collider && collider->enabled() && wheel->deflated &&
                              std::abs(collider->rpm()) >= 250.0f;
            if (sparks->emission.enabled != emit) SetEmission(*sparks, emit);
        }
    }
    for (WheelParticles& record : wheelParticles) {
        VELK_WheelCollider* wheel = record.wheelCollider.Get();
        const engine::WheelCollider* collider = wheel ? wheel->WheelCollider() : nullptr;
        if (collider && collider->enabled() && wheel->isSkidding)
            record.EnableParticleByIndex(wheel->groundIndex);
        else
            record.DisableParticles();
    }
}

void VELK_Particles::OnCollision(const engine::Contact& collision) {
    if (!enabled() || collision.contacts.empty()) return;
    if (glm::length(collision.relativeVelocity) < 5.0f) return;
    for (const engine::Ref<engine::ParticleSystem>& ref : contactSparkeList) {
        engine::ParticleSystem* spark = ref.Get();
        if (!spark || spark->isPlaying()) continue;
        spark->transform().SetPosition(collision.contacts.front().point);
        spark->emission.rateOverTimeMultiplier = glm::length(collision.impulse) / 500.0f;
        SetEmission(*spark, true);
        spark->Play();
        return;
    }
}

void VELK_Particles::OnCollisionStay(const engine::Contact& collision) {
    if (!enabled() || collision.contacts.empty()) return;
    const float speed = glm::length(collision.relativeVelocity);
    if (speed < 2.0f) {
        for (const engine::Ref<engine::ParticleSystem>& ref : scratchSparkeList) {
            if (engine::ParticleSystem* scratch = ref.Get()) SetEmission(*scratch, false);
        }
        return;
    }
    const engine::SceneObject* other = collision.otherObject;
    if (!other || !(collisionFilter & (std::uint32_t{1} << other->Layer()))) return;
    for (std::size_t k = 0; k < collision.contacts.size() && k < scratchSparkeList.size(); ++k) {
        engine::ParticleSystem* scratch = scratchSparkeList[k].Get();
        if (!scratch || scratch->isPlaying()) continue;
        scratch->transform().SetPosition(collision.contacts[k].point);
        SetEmission(*scratch, true);
        scratch->emission.rateOverTimeMultiplier = speed;
        scratch->Play();
    }
}

void VELK_Particles::OnCollisionExit(const engine::Contact&) {
    if (enabled()) StopScratches();
}

void VELK_Particles::StopScratches() {
    for (const engine::Ref<engine::ParticleSystem>& ref : scratchSparkeList) {
        if (engine::ParticleSystem* scratch = ref.Get()) {
            SetEmission(*scratch, true);
            scratch->Stop();
        }
    }
}

void VELK_Particles::OnDisable() {
    VELK_Component::OnDisable();
    for (WheelParticles& record : wheelParticles) record.DisableParticles();
    for (const engine::Ref<engine::ParticleSystem>& ref : wheelSparkleList)
        if (engine::ParticleSystem* sparks = ref.Get()) SetEmission(*sparks, false);
    StopScratches();
}

void VELK_Particles::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    for (auto* list : {&contactSparkeList, &scratchSparkeList, &wheelSparkleList})
        for (engine::Ref<engine::ParticleSystem>& ref : *list) map.Remap(ref);
    for (WheelParticles& record : wheelParticles) {
        map.Remap(record.wheelCollider);
        for (engine::Ref<engine::ParticleSystem>& ref : record.allWheelParticles) map.Remap(ref);
    }
}
