#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace testing_support {

// A floating vehicle (no gravity) of a tonne with an add-on holder and wheel parts; each wheel
// has a model unless told otherwise.
class AddonFixture : public VehicleFixture {
protected:
    struct WheelSheet {
        std::string name;
        engine::Vector3 position;
        bool withModel = true;
    };

    static engine::SceneObject* At(engine::SceneObject& parent, const std::string& name,
                                   engine::Vector3 position = engine::Vector3(0.0f)) {
        engine::SceneObject* child = Child(parent, name);
        child->transform().SetLocalPosition(position);
        return child;
    }

    // `build` adds more under the root and the holder before the batch wakes.
    template <class Build>
    VELK_CarController* MakeAddonCar(const std::vector<WheelSheet>& wheelSheets, Build&& build) {
        wheels.clear();
        VELK_CarController* made = MakeVehicle("Car", [&](engine::SceneObject& root) {
            addons = At(root, "Addons")->AddComponent<VELK_OtherAddons>();
            for (const WheelSheet& sheet : wheelSheets) {
                engine::SceneObject* object = At(root, sheet.name, sheet.position);
                auto* collider = object->AddComponent<engine::WheelCollider>();
                collider->wheelDampingRate = 0.0f;
                auto* part = object->AddComponent<VELK_WheelCollider>();
                if (sheet.withModel)
                    part->wheelModel =
                        &At(root, sheet.name + "_Model", sheet.position)->transform();
                wheels.push_back(part);
            }
            build(root, *addons);
        });
        made->Rigid()->SetMass(1000.0f);
        made->Rigid()->SetUseGravity(false);
        return made;
    }

    static std::vector<WheelSheet> FourWheels() {
        return {{"Wheel_FL", {-0.8f, 0.0f, 1.3f}},
                {"Wheel_FR", {0.8f, 0.0f, 1.3f}},
                {"Wheel_RL", {-0.8f, 0.0f, -1.3f}},
                {"Wheel_RR", {0.8f, 0.0f, -1.3f}}};
    }

    VELK_OtherAddons* addons = nullptr;
    std::vector<VELK_WheelCollider*> wheels;
};

}  // namespace testing_support
