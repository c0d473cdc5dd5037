#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/core/IVELK_Component.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/customization/IVELK_UpgradeComponent.h"

class VELK_AeroDynamics;
class VELK_Audio;
class VELK_Axle;
class VELK_Axles;
class VELK_CarController;
class VELK_Clutch;
class VELK_Customizer;
class VELK_Damage;
class VELK_Differential;
class VELK_Engine;
class VELK_Gearbox;
class VELK_Input;
class VELK_Lights;
class VELK_Lod;
class VELK_OtherAddons;
class VELK_Particles;
class VELK_Stability;
class VELK_WheelCollider;

// The vehicle's directory of parts, base of the main controller. Each part property returns its
// cache and looks the part up on the vehicle's direct children only when the cache is missing;
// parts placed deeper fill the same caches when they register. At creation every cache is filled
// and every part is handed the controller. The axles by role are refilled on every read.
class VELK_MainComponent : public engine::Component {
public:
    // One main component per object.
    using DisallowMultipleComponent = VELK_MainComponent;

    std::shared_ptr<VELK_Settings> _VELKSettings;
    std::shared_ptr<VELK_GroundMaterials> _VELKGroundMaterials;
    // Every part found at creation.
    std::vector<engine::Ref<IVELK_Component>> components;
    // Every upgrade manager found at creation; initialized after the parts.
    std::vector<engine::Ref<IVELK_UpgradeComponent>> upgradeComponents;
    engine::Ref<VELK_CarController> _carController;
    engine::Ref<engine::Rigidbody> _rigid;
    engine::Ref<VELK_Engine> _engine;
    engine::Ref<VELK_Clutch> _clutch;
    engine::Ref<VELK_Gearbox> _gearbox;
    engine::Ref<VELK_Differential> _differential;
    engine::Ref<VELK_Axles> _axles;
    engine::Ref<VELK_Axle> _axleFront;
    engine::Ref<VELK_Axle> _axleRear;
    std::vector<engine::Ref<VELK_Axle>> _poweredAxles;
    std::vector<engine::Ref<VELK_Axle>> _brakedAxles;
    std::vector<engine::Ref<VELK_Axle>> _steeredAxles;
    std::vector<engine::Ref<VELK_Axle>> _handbrakedAxles;
    engine::Ref<VELK_AeroDynamics> _aero;
    engine::Ref<VELK_Audio> _audio;
    engine::Ref<VELK_Lights> _lights;
    engine::Ref<VELK_Damage> _damage;
    engine::Ref<VELK_Particles> _particles;
    engine::Ref<VELK_Stability> _stability;
    engine::Ref<VELK_Input> _inputs;
    engine::Ref<VELK_OtherAddons> _otherAddons;
    std::vector<engine::Ref<VELK_WheelCollider>> _allWheelColliders;
    engine::Ref<VELK_Lod> _LOD;
    engine::Ref<VELK_Customizer> _customizer;

    const std::shared_ptr<VELK_Settings>& VELKSettings();
    void SetVELKSettings(std::shared_ptr<VELK_Settings> settings);
    const std::shared_ptr<VELK_GroundMaterials>& VELKGroundMaterials();
    void SetVELKGroundMaterials(std::shared_ptr<VELK_GroundMaterials> groundMaterials);

    // The controller on this object.
    VELK_CarController* CarController();
    void SetCarController(VELK_CarController* carController);
    // The body on this object.
    engine::Rigidbody* Rigid();
    void SetRigid(engine::Rigidbody* rigid);
    VELK_Engine* Engine();
    void SetEngine(VELK_Engine* engine);
    VELK_Clutch* Clutch();
    void SetClutch(VELK_Clutch* clutch);
    VELK_Gearbox* Gearbox();
    void SetGearbox(VELK_Gearbox* gearbox);
    VELK_Differential* Differential();
    void SetDifferential(VELK_Differential* differential);
    VELK_Axles* AxleManager();
    void SetAxleManager(VELK_Axles* axles);
    VELK_Stability* Stability();
    void SetStability(VELK_Stability* stability);
    VELK_AeroDynamics* AeroDynamics();
    void SetAeroDynamics(VELK_AeroDynamics* aero);
    VELK_Input* Inputs();
    void SetInputs(VELK_Input* inputs);
    VELK_Audio* Audio();
    void SetAudio(VELK_Audio* audio);
    VELK_Lights* Lights();
    void SetLights(VELK_Lights* lights);
    VELK_Damage* Damage();
    void SetDamage(VELK_Damage* damage);
    VELK_Particles* Particles();
    void SetParticles(VELK_Particles* particles);
    VELK_OtherAddons* OtherAddonsManager();
    void SetOtherAddonsManager(VELK_OtherAddons* otherAddons);
    VELK_Lod* LOD();
    void SetLOD(VELK_Lod* lod);
    VELK_Customizer* Customizer();
    void SetCustomizer(VELK_Customizer* customizer);

    // Every wheel part on the vehicle, inactive ones included, in hierarchy order; looked up
    // again while the list is empty.
    const std::vector<engine::Ref<VELK_WheelCollider>>& AllWheelColliders();
    void SetAllWheelColliders(std::vector<engine::Ref<VELK_WheelCollider>> wheels);

    // The axles whose left wheel sits furthest forward and furthest back (the later axle on a
    // tie); none with fewer than two axles. Worked out on every read.
    VELK_Axle* FrontAxle();
    VELK_Axle* RearAxle();

    // The axles of the holder's list with the role set, in list order; destroyed ones are
    // skipped. Every read refills and returns the same kept list; without a holder, or with an
    // empty list, it keeps what it held.
    const std::vector<engine::Ref<VELK_Axle>>& PoweredAxles();
    const std::vector<engine::Ref<VELK_Axle>>& BrakedAxles();
    const std::vector<engine::Ref<VELK_Axle>>& SteeredAxles();
    const std::vector<engine::Ref<VELK_Axle>>& HandbrakedAxles();

    // Fills every cache and initializes every part of the vehicle; runs at creation.
    void GetAllComponents();
    // Puts the controller's run-time values back to rest; the controller calls it when enabled.
    void ResetVehicle();

    void OnCreate() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // Structure version at which each lookup last found nothing (VELK_PartLookup).
    struct AbsentAt {
        std::uint64_t rigid = 0, engine = 0, clutch = 0, gearbox = 0, differential = 0, axles = 0,
                      stability = 0, aero = 0, inputs = 0, otherAddons = 0, wheels = 0, audio = 0,
                      lights = 0, lod = 0, customizer = 0, damage = 0, particles = 0;
    };

    const std::vector<engine::Ref<VELK_Axle>>& AxlesWithRole(
        std::vector<engine::Ref<VELK_Axle>>& kept, bool VELK_Axle::*role);

    AbsentAt absentAt_;
};
