#include "vehicle-framework/vehicle/VELK_MainComponent.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_Lod.h"
#include "vehicle-framework/addons/VELK_Particles.h"
#include "vehicle-framework/audio/VELK_Audio.h"
#include "vehicle-framework/core/VELK_PartLookup.h"
#include "vehicle-framework/core/VELK_TryGetComponentInChildren.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/vehicle/VELK_AeroDynamics.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Clutch.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

const std::shared_ptr<VELK_Settings>& VELK_MainComponent::VELKSettings() {
    if (!_VELKSettings) _VELKSettings = VELK_Settings::Instance();
    return _VELKSettings;
}

void VELK_MainComponent::SetVELKSettings(std::shared_ptr<VELK_Settings> settings) {
    _VELKSettings = std::move(settings);
}

const std::shared_ptr<VELK_GroundMaterials>& VELK_MainComponent::VELKGroundMaterials() {
    if (!_VELKGroundMaterials) _VELKGroundMaterials = VELK_GroundMaterials::Instance();
    return _VELKGroundMaterials;
}

void VELK_MainComponent::SetVELKGroundMaterials(
    std::shared_ptr<VELK_GroundMaterials> groundMaterials) {
    _VELKGroundMaterials = std::move(groundMaterials);
}

VELK_CarController* VELK_MainComponent::CarController() {
    if (!_carController) _carController = GetComponent<VELK_CarController>();
    return _carController.Get();
}

void VELK_MainComponent::SetCarController(VELK_CarController* carController) {
    _carController = carController;
}

engine::Rigidbody* VELK_MainComponent::Rigid() {
    return VELK_PartLookup::Cached(_rigid, absentAt_.rigid,
                                   [this] { return GetComponent<engine::Rigidbody>(); });
}

void VELK_MainComponent::SetRigid(engine::Rigidbody* rigid) {
    _rigid = rigid;
}

namespace {

// The cache, looked up on the vehicle's direct children when it reads as missing; an absent
// part is searched for again only after the scene's structure changed.
template <class T>
T* Cached(engine::Ref<T>& cache, std::uint64_t& absentAt, const engine::Transform& vehicle) {
    return VELK_PartLookup::Cached(
        cache, absentAt, [&vehicle] { return VELK_TryGetComponentInChildren::Get<T>(vehicle); });
}

}  // namespace

VELK_Engine* VELK_MainComponent::Engine() {
    return Cached(_engine, absentAt_.engine, transform());
}

void VELK_MainComponent::SetEngine(VELK_Engine* engine) {
    _engine = engine;
}

VELK_Clutch* VELK_MainComponent::Clutch() {
    return Cached(_clutch, absentAt_.clutch, transform());
}

void VELK_MainComponent::SetClutch(VELK_Clutch* clutch) {
    _clutch = clutch;
}

VELK_Gearbox* VELK_MainComponent::Gearbox() {
    return Cached(_gearbox, absentAt_.gearbox, transform());
}

void VELK_MainComponent::SetGearbox(VELK_Gearbox* gearbox) {
    _gearbox = gearbox;
}

VELK_Differential* VELK_MainComponent::Differential() {
    return Cached(_differential, absentAt_.differential, transform());
}

void VELK_MainComponent::SetDifferential(VELK_Differential* differential) {
    _differential = differential;
}

VELK_Axles* VELK_MainComponent::AxleManager() {
    return Cached(_axles, absentAt_.axles, transform());
}

void VELK_MainComponent::SetAxleManager(VELK_Axles* axles) {
    _axles = axles;
}

const std::vector<engine::Ref<VELK_Axle>>& VELK_MainComponent::AxlesWithRole(
    std::vector<engine::Ref<VELK_Axle>>& kept, bool VELK_Axle::*role) {
    VELK_Axles* manager = AxleManager();
    if (!manager) return kept;
    const std::vector<engine::Ref<VELK_Axle>>& axles = manager->Axles();
    if (axles.empty()) return kept;
    kept.clear();
    for (const engine::Ref<VELK_Axle>& axle : axles) {
        if (const VELK_Axle* a = axle.Get(); a && a->*role) kept.push_back(axle);
    }
    return kept;
}

const std::vector<engine::Ref<VELK_Axle>>& VELK_MainComponent::PoweredAxles() {
    return AxlesWithRole(_poweredAxles, &VELK_Axle::isPower);
}

const std::vector<engine::Ref<VELK_Axle>>& VELK_MainComponent::BrakedAxles() {
    return AxlesWithRole(_brakedAxles, &VELK_Axle::isBrake);
}

const std::vector<engine::Ref<VELK_Axle>>& VELK_MainComponent::SteeredAxles() {
    return AxlesWithRole(_steeredAxles, &VELK_Axle::isSteer);
}

const std::vector<engine::Ref<VELK_Axle>>& VELK_MainComponent::HandbrakedAxles() {
    return AxlesWithRole(_handbrakedAxles, &VELK_Axle::isHandbrake);
}

const std::vector<engine::Ref<VELK_WheelCollider>>& VELK_MainComponent::AllWheelColliders() {
    if (!_allWheelColliders.empty()) return _allWheelColliders;
    // A vehicle without wheels searches again only after the scene's structure changed.
    const std::uint64_t version = engine::Runtime::StructureVersion();
    if (absentAt_.wheels == version) return _allWheelColliders;
    for (VELK_WheelCollider* wheel : GetComponentsInChildren<VELK_WheelCollider>(true))
        _allWheelColliders.emplace_back(wheel);
    if (_allWheelColliders.empty()) absentAt_.wheels = version;
    return _allWheelColliders;
}

void VELK_MainComponent::SetAllWheelColliders(std::vector<engine::Ref<VELK_WheelCollider>> wheels) {
    _allWheelColliders = std::move(wheels);
}

namespace {

// The axle whose left wheel lies furthest along forward (sign +1) or backward (sign -1); on equal
// positions the later one. None without two axles.
VELK_Axle* EndAxle(VELK_Axles* manager, float sign) {
    if (!manager) return nullptr;
    const std::vector<engine::Ref<VELK_Axle>>& axles = manager->Axles();
    if (axles.size() < 2) return nullptr;
    VELK_Axle* best = nullptr;
    float bestZ = 0.0f;
    for (const engine::Ref<VELK_Axle>& listed : axles) {
        VELK_Axle* axle = listed.Get();
        const VELK_WheelCollider* wheel = axle ? axle->leftWheelCollider.Get() : nullptr;
        // Every listed axle needs its left wheel to be placed.
        if (!wheel) continue;
        const float z = sign * wheel->transform().LocalPosition().z;
        if (!best || z >= bestZ) {
            best = axle;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace

VELK_Axle* VELK_MainComponent::FrontAxle() {
    VELK_Axle* front = EndAxle(AxleManager(), 1.0f);
    if (front) _axleFront = front;
    return front;
}

VELK_Axle* VELK_MainComponent::RearAxle() {
    VELK_Axle* rear = EndAxle(AxleManager(), -1.0f);
    if (rear) _axleRear = rear;
    return rear;
}

VELK_Stability* VELK_MainComponent::Stability() {
    return Cached(_stability, absentAt_.stability, transform());
}

void VELK_MainComponent::SetStability(VELK_Stability* stability) {
    _stability = stability;
}

VELK_AeroDynamics* VELK_MainComponent::AeroDynamics() {
    return Cached(_aero, absentAt_.aero, transform());
}

void VELK_MainComponent::SetAeroDynamics(VELK_AeroDynamics* aero) {
    _aero = aero;
}

VELK_Input* VELK_MainComponent::Inputs() {
    return Cached(_inputs, absentAt_.inputs, transform());
}

void VELK_MainComponent::SetInputs(VELK_Input* inputs) {
    _inputs = inputs;
}

VELK_Audio* VELK_MainComponent::Audio() {
    return Cached(_audio, absentAt_.audio, transform());
}

void VELK_MainComponent::SetAudio(VELK_Audio* audio) {
    _audio = audio;
}

VELK_Lights* VELK_MainComponent::Lights() {
    return Cached(_lights, absentAt_.lights, transform());
}

void VELK_MainComponent::SetLights(VELK_Lights* lights) {
    _lights = lights;
}

VELK_Damage* VELK_MainComponent::Damage() {
    return Cached(_damage, absentAt_.damage, transform());
}

void VELK_MainComponent::SetDamage(VELK_Damage* damage) {
    _damage = damage;
}

VELK_Particles* VELK_MainComponent::Particles() {
    return Cached(_particles, absentAt_.particles, transform());
}

void VELK_MainComponent::SetParticles(VELK_Particles* particles) {
    _particles = particles;
}

VELK_OtherAddons* VELK_MainComponent::OtherAddonsManager() {
    return Cached(_otherAddons, absentAt_.otherAddons, transform());
}

void VELK_MainComponent::SetOtherAddonsManager(VELK_OtherAddons* otherAddons) {
    _otherAddons = otherAddons;
}

VELK_Lod* VELK_MainComponent::LOD() {
    return Cached(_LOD, absentAt_.lod, transform());
}

void VELK_MainComponent::SetLOD(VELK_Lod* lod) {
    _LOD = lod;
}

VELK_Customizer* VELK_MainComponent::Customizer() {
    return Cached(_customizer, absentAt_.customizer, transform());
}

void VELK_MainComponent::SetCustomizer(VELK_Customizer* customizer) {
    _customizer = customizer;
}

void VELK_MainComponent::GetAllComponents() {
    _carController = dynamic_cast<VELK_CarController*>(this);

    // Read every cached property once, in this order, so every cache is filled.
    CarController();
    Rigid();
    Engine();
    Clutch();
    Gearbox();
    Differential();
    AxleManager();
    FrontAxle();
    RearAxle();
    AllWheelColliders();
    AeroDynamics();
    Inputs();
    Audio();
    Lights();
    Stability();
    LOD();
    Customizer();
    Damage();
    Particles();
    OtherAddonsManager();
    PoweredAxles();
    BrakedAxles();
    SteeredAxles();
    HandbrakedAxles();

    components.clear();
    for (IVELK_Component* part : GetComponentsInChildren<IVELK_Component>(true))
        components.emplace_back(part);
    upgradeComponents.clear();
    for (IVELK_UpgradeComponent* upgrade : GetComponentsInChildren<IVELK_UpgradeComponent>(true))
        upgradeComponents.emplace_back(upgrade);

    VELK_CarController* controller = CarController();
    for (const engine::Ref<IVELK_Component>& part : components) {
        if (IVELK_Component* p = part.Get()) p->Initialize(controller);
    }
    for (const engine::Ref<IVELK_UpgradeComponent>& upgrade : upgradeComponents) {
        if (IVELK_UpgradeComponent* u = upgrade.Get()) u->Initialize(controller);
    }
}

void VELK_MainComponent::ResetVehicle() {
    VELK_CarController* c = CarController();
    if (!c) return;
    static_cast<VELK_CarControllerRunState&>(*c) = {};
    // The one value that rests elsewhere than it starts.
    c->gearInput_V = 0.0f;
}

void VELK_MainComponent::OnCreate() {
    GetAllComponents();
}

void VELK_MainComponent::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(_carController);
    map.Remap(_rigid);
    map.Remap(_engine);
    map.Remap(_clutch);
    map.Remap(_gearbox);
    map.Remap(_differential);
    map.Remap(_axles);
    map.Remap(_axleFront);
    map.Remap(_axleRear);
    // Found again from the copy's own hierarchy on first read.
    _allWheelColliders.clear();
    for (auto* list : {&_poweredAxles, &_brakedAxles, &_steeredAxles, &_handbrakedAxles})
        for (engine::Ref<VELK_Axle>& axle : *list) map.Remap(axle);
    map.Remap(_aero);
    map.Remap(_audio);
    map.Remap(_lights);
    map.Remap(_damage);
    map.Remap(_particles);
    map.Remap(_stability);
    map.Remap(_inputs);
    map.Remap(_otherAddons);
    map.Remap(_LOD);
    map.Remap(_customizer);
    // Parts are found again from the copy's own hierarchy at its creation.
    components.clear();
    upgradeComponents.clear();
}
