#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class PhysicsMaterial;
}  // namespace engine

namespace Tevrin {

class MarvekVehicleController;

// The car body's own friction: slippery underneath, grippier on top, so a car on its roof or
// side scrapes to a stop while ordinary knocks slide.
class CustomBodyFriction : public engine::Component {
public:
    engine::Ref<Tevrin::MarvekVehicleController> MarvekVehicleController;
    engine::Ref<engine::Collider> bodyCollider;
    std::shared_ptr<engine::PhysicsMaterial> bodyFrictionMaterial;
    float LowerBodyFriction = 0.0f;
    float UpperBodyFriction = 0.5f;

    // Both frictions back to the lower body's.
    void resetFrictionMatProperties();

    static void DeclareMethods(engine::MethodTable& table);

    void OnStart() override;
    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactEnd(const engine::Contact& contact) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void SetFriction(float friction);
};

}  // namespace Tevrin
