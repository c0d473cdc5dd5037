#include "vehicle-framework/customization/VELK_VehicleUpgrade_WheelManager.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle-framework/core/VELK_GetBounds.h"
#include "vehicle-framework/customization/VELK_ChangableWheels.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

engine::SceneObject* VELK_VehicleUpgrade_WheelManager::DefaultWheelObj() {
    if (defaultWheelObj) return defaultWheelObj.Get();
    VELK_CarController* car = CarController();
    if (!car) return nullptr;
    VELK_WheelCollider* first = car->GetComponentInChildren<VELK_WheelCollider>(false);
    if (!first || !first->wheelModel) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(first->wheelModel->object(), &transform());
    copy->transform().SetLocalPosition(engine::Vector3(0.0f));
    copy->transform().SetLocalRotation(engine::IdentityRotation());
    copy->transform().SetLocalScale(engine::Vector3(1.0f));
    copy->SetActive(false);
    defaultWheelObj = copy;
    return copy;
}

const engine::Template* VELK_VehicleUpgrade_WheelManager::Entry(int index) {
    std::shared_ptr<VELK_ChangableWheels> asset = VELK_ChangableWheels::Instance();
    if (asset && index >= 0 && static_cast<std::size_t>(index) < asset->wheels.size() &&
        asset->wheels[static_cast<std::size_t>(index)].wheel)
        return asset->wheels[static_cast<std::size_t>(index)].wheel.get();
    engine::LogError(
        *this, fmt::format("VELK_ChangableWheels doesn't have that wheelIndex numbered {}", index));
    return nullptr;
}

void VELK_VehicleUpgrade_WheelManager::Initialize() {
    engine::SceneObject* own = DefaultWheelObj();
    VELK_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    std::shared_ptr<VELK_ChangableWheels> asset = VELK_ChangableWheels::Instance();
    wheelIndex = CheckedIndex(loadout->wheel, asset ? asset->wheels.size() : 0, "wheel");
    if (!own) {
        // Nothing to change and nothing to bring back.
        engine::LogWarning(
            *this,
            fmt::format(
                "No wheel part with a wheel model was found on {}; its wheels can't be changed.",
                CarController() ? CarController()->object().Name() : object().Name()));
        return;
    }
    own->SetActive(false);
    if (wheelIndex == -1) return;
    if (const engine::Template* wheel = Entry(wheelIndex)) ChangeWheels(wheel, true);
}

bool VELK_VehicleUpgrade_WheelManager::ChooseWheel(int index) {
    wheelIndex = index;
    if (index == -1) return false;
    const engine::Template* wheel = Entry(index);
    if (!wheel) return false;
    ChangeWheels(wheel, true);
    return true;
}

void VELK_VehicleUpgrade_WheelManager::UpdateWheel(int index) {
    if (ChooseWheel(index)) RefreshAndSave();
}

void VELK_VehicleUpgrade_WheelManager::UpdateWheelWithoutSave(int index) {
    ChooseWheel(index);
}

template <class MakeCopy>
void VELK_VehicleUpgrade_WheelManager::Fit(MakeCopy&& makeCopy, bool applyRadius) {
    VELK_CarController* car = CarController();
    if (!car) return;
    std::vector<Fitted> fitted;
    for (const engine::Ref<VELK_WheelCollider>& listed : car->AllWheelColliders()) {
        VELK_WheelCollider* wheel = listed.Get();
        if (!wheel || !wheel->wheelModel) continue;
        engine::Transform& model = *wheel->wheelModel;
        for (engine::Transform* child : model.Children()) child->object().SetActive(false);
        // The copy this manager made before is superseded: gone, not piled up.
        for (Fitted& old : fitted_)
            if (old.wheel.Get() == wheel && old.copy) engine::Destroy(old.copy.Get());
        engine::SceneObject* copy = makeCopy(*wheel);
        if (!copy) continue;
        copy->transform().SetParent(&model, true);
        copy->transform().SetLocalPosition(engine::Vector3(0.0f));
        copy->transform().SetLocalRotation(engine::IdentityRotation());
        copy->SetActive(true);
        const float radius = applyRadius ? makeCopy.Radius(*copy) : 0.0f;
        if (wheel->transform().LocalPosition().x > 0.0f) {
            engine::Vector3 scale = copy->transform().LocalScale();
            scale.x = -scale.x;
            copy->transform().SetLocalScale(scale);
        }
        if (applyRadius)
            if (engine::WheelCollider* collider = wheel->WheelCollider()) collider->radius = radius;
        fitted.push_back({wheel, copy});
    }
    fitted_ = std::move(fitted);
}

namespace {

// Copies of a live object; its own size gives the radius.
struct ObjectCopies {
    engine::SceneObject& source;
    engine::SceneObject* operator()(VELK_WheelCollider& wheel) const {
        return engine::Instantiate(source, wheel.transform().Position(),
                                   wheel.transform().Rotation());
    }
    float Radius(engine::SceneObject&) const {
        return VELK_GetBounds::MaxBoundsExtent(source.transform());
    }
};

// Copies of a template; the first copy, as made, gives the radius.
struct TemplateCopies {
    const engine::Template& source;
    engine::SceneObject* operator()(VELK_WheelCollider& wheel) const {
        return engine::Instantiate(source, wheel.transform().Position(),
                                   wheel.transform().Rotation());
    }
    float Radius(engine::SceneObject& copy) const {
        return VELK_GetBounds::MaxBoundsExtent(copy.transform());
    }
};

}  // namespace

void VELK_VehicleUpgrade_WheelManager::ChangeWheels(const engine::Template* wheel,
                                                    bool applyRadius) {
    if (!wheel || !wheel->build) return;
    Fit(TemplateCopies{*wheel}, applyRadius);
}

void VELK_VehicleUpgrade_WheelManager::ChangeWheels(engine::SceneObject* wheel, bool applyRadius) {
    if (!wheel || !wheel->ActiveSelf()) return;
    Fit(ObjectCopies{*wheel}, applyRadius);
}

void VELK_VehicleUpgrade_WheelManager::Restore() {
    wheelIndex = 0;
    engine::SceneObject* own = DefaultWheelObj();
    if (!own) {
        std::shared_ptr<VELK_ChangableWheels> asset = VELK_ChangableWheels::Instance();
        if (!asset || asset->wheels.empty() || !asset->wheels.front().wheel) {
            engine::LogError(
                *this,
                "VELK_ChangableWheels has no wheel 0 and the vehicle no wheel of its own to "
                "restore; the wheels stay as they are.");
            return;
        }
        ChangeWheels(asset->wheels.front().wheel.get(), true);
        return;
    }
    own->SetActive(true);
    for (engine::Transform* child : own->transform().Children()) child->object().SetActive(true);
    ChangeWheels(own, true);
    own->SetActive(false);
}

void VELK_VehicleUpgrade_WheelManager::RemapReferences(const engine::ReferenceMap& map) {
    VELK_UpgradeComponent::RemapReferences(map);
    map.Remap(defaultWheelObj);
    fitted_.clear();
}
