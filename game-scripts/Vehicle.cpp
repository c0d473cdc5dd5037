#include "game-scripts/Vehicle.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game-scripts/Global.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_LoadoutCheck.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

// Whole numbers in the log lines round half to even.
std::string Whole(float value) {
    const float rounded = std::nearbyint(value);
    // Past the integer's range (or not a number) the cast would be undefined.
    if (!(std::abs(rounded) < 9e18f)) return fmt::format("{:.0f}", rounded);
    return fmt::format("{}", static_cast<long long>(rounded));
}

std::string TwoDecimals(float value) {
    return fmt::format("{:.2f}", value);
}

// What a road car can physically have. Wider than the garage's sliders, so no tuning the garage
// makes is refused; a value outside (or not finite) would drive the car off the physics' map.
// The figures a stored loadout holds too take the loadout check's bounds, so the two agree.
using Range = VELK_LoadoutCheck::Range;
constexpr Range kMassRange{300.0f, 10000.0f};  // kg
constexpr Range kPowerRange{10.0f, 3000.0f};   // N·m
constexpr Range kSteeringRange{0.0f, 1.0f};
constexpr Range kGripRange{0.1f, 3.0f};
constexpr Range kSpringRange = VELK_LoadoutCheck::kSpring;
constexpr Range kShiftDelayRange{0.0f, 2.0f};  // s
constexpr Range kFinalDriveRange{0.5f, 10.0f};
constexpr Range kCamberRange = VELK_LoadoutCheck::kCamber;
constexpr Range kTravelRange = VELK_LoadoutCheck::kTravel;
constexpr Range kOffsetRange{-0.5f, 0.5f};  // m

const SaveManager::VehicleInfo* CatalogueEntry(std::int32_t id) {
    Global* global = Global::Instance();
    const ::VehicleCustomization* customization =
        global ? global->VehicleCustomization.get() : nullptr;
    if (!customization) return nullptr;
    for (const SaveManager::VehicleInfo& entry : customization->Vehicles)
        if (entry.index == id) return &entry;
    return nullptr;
}

// A record's figures checked before they reach the parts: one outside its range is replaced by
// the catalogue's (in the record too, so the garage shows and the next save stores what the car
// has); without a catalogue entry the part keeps its own value.
class RecordCheck {
public:
    explicit RecordCheck(const SaveManager::VehicleInfo& record)
        : record_(record), entry_(CatalogueEntry(record.index)) {}

    const SaveManager::VehicleInfo* Entry() const { return entry_; }

    // False when the value is refused and nothing may replace it.
    bool Accept(const char* field, float& value, Range range, const float* catalogue) const {
        if (VELK_LoadoutCheck::Within(value, range)) return true;
        const std::string vehicle = entry_ ? fmt::format("{} ({})", record_.index, entry_->Pathf)
                                           : std::to_string(record_.index);
        if (catalogue) {
            engine::Log::Warning(
                fmt::format("Vehicle {}: {} {} is outside {} to {}; the catalogue's {} is used.",
                            vehicle, field, value, range.low, range.high, *catalogue));
            value = *catalogue;
            return true;
        }
        engine::Log::Warning(fmt::format(
            "Vehicle {}: {} {} is outside {} to {}; the vehicle keeps its own (no catalogue "
            "entry).",
            vehicle, field, value, range.low, range.high));
        return false;
    }

    bool Accept(const char* field, float SaveManager::VehicleInfo::*member, Range range,
                SaveManager::VehicleInfo& record) const {
        return Accept(field, record.*member, range, entry_ ? &(entry_->*member) : nullptr);
    }

private:
    const SaveManager::VehicleInfo& record_;
    const SaveManager::VehicleInfo* entry_;
};

const char* CornerName(int corner) {
    static constexpr const char* kNames[] = {"front-left", "front-right", "rear-left",
                                             "rear-right"};
    return kNames[corner];
}

}  // namespace

void Vehicle::OnCreate() {
    velkVehicleController = GetComponent<VELK_CarController>();
    if (!velkVehicleController)
        engine::LogError(*this, "VELK_CarController component not found on the vehicle.");
}

VELK_CarController* Vehicle::Controller() {
    if (!velkVehicleController) velkVehicleController = GetComponent<VELK_CarController>();
    return velkVehicleController.Get();
}

void Vehicle::MissingPart(const std::string& part) {
    engine::LogError(*this, part + " not found on the vehicle " + object().Name() + ".");
}

VELK_WheelCollider* Vehicle::WheelPart(Corner corner) {
    VELK_CarController* car = Controller();
    if (!car) return nullptr;
    const bool front = corner == Corner::FrontLeft || corner == Corner::FrontRight;
    VELK_Axle* axle = front ? car->FrontAxle() : car->RearAxle();
    if (!axle) {
        MissingPart(front ? "Front axle" : "Rear axle");
        return nullptr;
    }
    const bool left = corner == Corner::FrontLeft || corner == Corner::RearLeft;
    VELK_WheelCollider* wheel =
        left ? axle->leftWheelCollider.Get() : axle->rightWheelCollider.Get();
    if (!wheel) {
        MissingPart(std::string(CornerName(static_cast<int>(corner))) + " VELK_WheelCollider");
        return nullptr;
    }
    return wheel;
}

engine::WheelCollider* Vehicle::WheelColliderOf(Corner corner) {
    VELK_WheelCollider* wheel = WheelPart(corner);
    if (!wheel) return nullptr;
    engine::WheelCollider* collider = wheel->WheelCollider();
    if (!collider)
        MissingPart(std::string(CornerName(static_cast<int>(corner))) + " wheel collider");
    return collider;
}

void Vehicle::SetVehicleInfo(std::shared_ptr<SaveManager::VehicleInfo> info) {
    if (!info) {
        engine::LogError(*this, "VehicleInfo is null.");
        return;
    }
    VehicleInfo = std::move(info);
    SaveManager::VehicleInfo& record = *VehicleInfo;

    Global* global = Global::Instance();
    const ::VehicleCustomization* customization =
        global ? global->VehicleCustomization.get() : nullptr;
    const std::size_t paletteSize = customization ? customization->colors.size() : 0;
    if (record.color < 0 || static_cast<std::size_t>(record.color) >= paletteSize) {
        // Painting with a colour from outside the palette would read past it.
        engine::LogError(
            *this, "Colour " + std::to_string(record.color) + " is outside the paint palette (" +
                       std::to_string(paletteSize) + " colours); the paint is left as it is.");
    } else {
        ChangePaintColor(customization->colors[static_cast<std::size_t>(record.color)]);
    }

    using Info = SaveManager::VehicleInfo;
    const RecordCheck check(record);
    if (const std::shared_ptr<SaveManager::SuspensionData>& data = record.SuspensionData) {
        using Data = SaveManager::SuspensionData;
        const Data* stock = check.Entry() ? check.Entry()->SuspensionData.get() : nullptr;
        struct Geometry {
            const char* name;
            float Data::*member;
            Range range;
        };
        static constexpr Geometry kGeometry[] = {
            {"frontCampber", &Data::frontCampber, kCamberRange},
            {"rearCampber", &Data::rearCampber, kCamberRange},
            {"frontHeight", &Data::frontHeight, kTravelRange},
            {"rearHeight", &Data::rearHeight, kTravelRange},
            {"frontOffset", &Data::frontOffset, kOffsetRange},
            {"rearOffset", &Data::rearOffset, kOffsetRange},
        };
        bool accepted = true;
        for (const Geometry& figure : kGeometry)
            accepted &= check.Accept(figure.name, (*data).*figure.member, figure.range,
                                     stock ? &(stock->*figure.member) : nullptr);
        // The geometry goes on as a whole: half of it from the template would be a car no one
        // tuned.
        if (accepted) LoadSuspensionData();
    }
    if (check.Accept("Grip", &Info::Grip, kGripRange, record)) UpdateGrip(record.Grip);
    if (check.Accept("Power", &Info::Power, kPowerRange, record)) UpdatePower(record.Power);
    if (check.Accept("Steering", &Info::Steering, kSteeringRange, record))
        UpdateSteering(record.Steering);
    if (check.Accept("Mass", &Info::Mass, kMassRange, record)) UpdateMass(record.Mass);
    if (check.Accept("Suspension", &Info::Suspension, kSpringRange, record))
        UpdateSuspension(record.Suspension);
    if (check.Accept("GearShiftDelay", &Info::GearShiftDelay, kShiftDelayRange, record))
        UpdateGearShiftDelay(record.GearShiftDelay);
    if (check.Accept("FinalGearRario", &Info::FinalGearRario, kFinalDriveRange, record))
        UpdateFinalGearRatio(record.FinalGearRario);
}

void Vehicle::ChangePaintColor(const engine::Color& color) {
    for (const engine::Ref<engine::MeshRenderer>& renderer : paintRenderers) {
        if (!renderer) continue;
        engine::LogInfo(*this, "ChangeColor");
        engine::Renderer::MaterialList materials = renderer->materials();
        // "_Color" is also the main colour.
        for (const std::shared_ptr<engine::Material>& material : materials)
            if (material) material->SetColor(engine::Material::kMainColor, color);
        renderer->SetMaterials(std::move(materials));
    }
}

void Vehicle::LoadSuspensionData() {
    if (!VehicleInfo) return;
    // A record saved without suspension data keeps the template's geometry: zeros would take
    // the suspension travel away.
    const std::shared_ptr<SaveManager::SuspensionData>& data = VehicleInfo->SuspensionData;
    if (!data) return;
    SetFrontSuspensionHeight(data->frontHeight);
    SetRearSuspensionHeight(data->rearHeight);
    SetFrontSuspensionOffset(-data->frontOffset);
    SetRearSuspensionOffset(-data->rearOffset);
    SetWheelFrontTilt(data->frontCampber);
    SetWheelBackTilt(data->rearCampber);
}

void Vehicle::SaveSuspensionData() {
    if (!VehicleInfo) return;
    if (!VehicleInfo->SuspensionData)
        VehicleInfo->SuspensionData = std::make_shared<SaveManager::SuspensionData>();
    SaveManager::SuspensionData& data = *VehicleInfo->SuspensionData;
    if (VELK_WheelCollider* frontLeft = WheelPart(Corner::FrontLeft)) {
        data.frontCampber = frontLeft->camber;
        data.frontOffset = frontLeft->offset;
        if (engine::WheelCollider* collider = WheelColliderOf(Corner::FrontLeft))
            data.frontHeight = collider->suspensionDistance;
    }
    if (VELK_WheelCollider* rearLeft = WheelPart(Corner::RearLeft)) {
        data.rearCampber = rearLeft->camber;
        data.rearOffset = rearLeft->offset;
        if (engine::WheelCollider* collider = WheelColliderOf(Corner::RearLeft))
            data.rearHeight = collider->suspensionDistance;
    }
}

void Vehicle::SyncLoadout() {
    if (!VehicleInfo) return;
    VELK_CarController* car = Controller();
    VELK_Customizer* customizer = car ? car->Customizer() : nullptr;
    // Without a customizer the record alone tunes the car.
    if (!customizer) return;
    // The customization manager's own record once it has initialized, so a live car agrees too.
    const std::shared_ptr<VELK_CustomizationData>& tuning =
        customizer->GetLoadout().customizationData;
    if (!tuning) return;
    if (const std::shared_ptr<SaveManager::SuspensionData>& data = VehicleInfo->SuspensionData) {
        tuning->cambersFront = data->frontCampber;
        tuning->cambersRear = data->rearCampber;
        tuning->suspensionDistanceFront = data->frontHeight;
        tuning->suspensionDistanceRear = data->rearHeight;
    }
    tuning->suspensionSpringForceFront = VehicleInfo->Suspension;
    tuning->suspensionSpringForceRear = VehicleInfo->Suspension;
    if (customizer->autoSave) customizer->Save();
}

void Vehicle::SetOffset(Corner left, Corner right, float offset) {
    for (Corner corner : {left, right})
        if (VELK_WheelCollider* wheel = WheelPart(corner)) wheel->offset = offset;
}

void Vehicle::SetHeight(Corner left, Corner right, float height) {
    for (Corner corner : {left, right})
        if (engine::WheelCollider* collider = WheelColliderOf(corner))
            collider->suspensionDistance = height;
}

void Vehicle::SetCamber(Corner left, Corner right, float angle) {
    for (Corner corner : {left, right})
        if (VELK_WheelCollider* wheel = WheelPart(corner)) wheel->camber = angle;
}

void Vehicle::SetFrontSuspensionOffset(float value) {
    SetOffset(Corner::FrontLeft, Corner::FrontRight, -value);
}

void Vehicle::SetRearSuspensionOffset(float value) {
    SetOffset(Corner::RearLeft, Corner::RearRight, -value);
}

void Vehicle::SetFrontSuspensionHeight(float height) {
    SetHeight(Corner::FrontLeft, Corner::FrontRight, height);
}

void Vehicle::SetRearSuspensionHeight(float height) {
    SetHeight(Corner::RearLeft, Corner::RearRight, height);
}

void Vehicle::SetWheelFrontTilt(float angle) {
    SetCamber(Corner::FrontLeft, Corner::FrontRight, angle);
}

void Vehicle::SetWheelBackTilt(float angle) {
    SetCamber(Corner::RearLeft, Corner::RearRight, angle);
}

void Vehicle::UpdateGrip(float value) {
    if (engine::WheelCollider* frontLeft = WheelColliderOf(Corner::FrontLeft)) {
        engine::WheelFrictionCurve curve = frontLeft->forwardFriction;
        curve.extremumValue = value;
        curve.asymptoteValue = 0.8f * value;
        std::vector<engine::WheelCollider*> colliders{frontLeft};
        for (Corner corner : {Corner::FrontRight, Corner::RearLeft, Corner::RearRight})
            colliders.push_back(WheelColliderOf(corner));
        for (engine::WheelCollider* collider : colliders)
            if (collider) collider->forwardFriction = curve;
        for (engine::WheelCollider* collider : colliders)
            if (collider) collider->sidewaysFriction = curve;
        engine::LogInfo(*this, "Сцепление: " + TwoDecimals(value));
    }
}

void Vehicle::UpdatePower(float value) {
    VELK_CarController* car = Controller();
    if (!car) return;
    VELK_Engine* enginePart = car->Engine();
    if (!enginePart) return MissingPart("VELK_Engine");
    enginePart->maximumTorqueAsNM = value;
    engine::LogInfo(*this, "Мощность: " + Whole(value) + " Нм");
}

void Vehicle::UpdateSteering(float value) {
    VELK_CarController* car = Controller();
    if (!car) return;
    VELK_Stability* stability = car->Stability();
    if (!stability) return MissingPart("VELK_Stability");
    stability->steerHelperStrength = value;
    engine::LogInfo(*this, "Управляемость: " + TwoDecimals(value));
}

void Vehicle::UpdateMass(float value) {
    VELK_CarController* car = Controller();
    if (!car) return;
    engine::Rigidbody* rigid = car->Rigid();
    if (!rigid) return MissingPart("Rigidbody");
    rigid->SetMass(value);
    engine::LogInfo(*this, "Масса: " + Whole(value) + " кг");
}

void Vehicle::UpdateSuspension(float value) {
    if (engine::WheelCollider* frontLeft = WheelColliderOf(Corner::FrontLeft)) {
        engine::JointSpring spring = frontLeft->suspensionSpring;
        spring.spring = value;
        frontLeft->suspensionSpring = spring;
        for (Corner corner : {Corner::FrontRight, Corner::RearLeft, Corner::RearRight})
            if (engine::WheelCollider* collider = WheelColliderOf(corner))
                collider->suspensionSpring = spring;
        engine::LogInfo(*this, "Подвеска: " + Whole(value));
    }
}

void Vehicle::UpdateGearShiftDelay(float value) {
    VELK_CarController* car = Controller();
    if (!car) return;
    if (VELK_Gearbox* gearbox = car->Gearbox())
        gearbox->shiftingTime = value;
    else
        MissingPart("VELK_Gearbox");
}

void Vehicle::UpdateFinalGearRatio(float value) {
    VELK_CarController* car = Controller();
    if (!car) return;
    if (VELK_Differential* differential = car->Differential())
        differential->finalDriveRatio = value;
    else
        MissingPart("VELK_Differential");
}

void Vehicle::ChangeWheel(std::int32_t rim) {
    Global* global = Global::Instance();
    const ::VehicleCustomization* customization =
        global ? global->VehicleCustomization.get() : nullptr;
    const std::size_t rimCount = customization ? customization->rims.size() : 0;
    if (rim < 0 || static_cast<std::size_t>(rim) >= rimCount || !customization->rims[rim]) {
        engine::LogError(*this, "Invalid rim index " + std::to_string(rim) + ".");
        return;
    }
    const engine::Template& source = *customization->rims[static_cast<std::size_t>(rim)];
    for (const engine::Ref<engine::Transform>& holder : wheels) {
        if (!holder) continue;
        if (holder->ChildCount() > 0) engine::Destroy(&holder->GetChild(0)->object());
        // Under the holder the template's rotation and scale are local; it sits on the origin.
        engine::SceneObject* fitted = engine::Instantiate(source, holder.Get());
        if (fitted) fitted->transform().SetLocalPosition(engine::Vector3(0.0f));
    }
}

void Vehicle::RemapReferences(const engine::ReferenceMap& map) {
    for (engine::Ref<engine::MeshRenderer>& renderer : paintRenderers) map.Remap(renderer);
    for (engine::Ref<engine::Transform>& holder : wheels) map.Remap(holder);
    map.Remap(velkVehicleController);
}
