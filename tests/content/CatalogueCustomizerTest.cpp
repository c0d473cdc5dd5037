// A catalogue car's customizer against the game's vehicle record and the behavior preset: the
// loadout has the last word, and it outlives a restart of the game.
#include <gtest/gtest.h>

#include "content/Assets.h"
#include "content/Catalogue.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Slider.h"
#include "game-scripts/Global.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/VehicleCustomization.h"
#include "game-scripts/VehicleSpawner.h"
#include "tests/support/BoxCar.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_Particles.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_CustomizationManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_NeonManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_PaintManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Spoiler.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SpoilerManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_UpgradeManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_WheelManager.h"
#include "vehicle-framework/ui/VELK_ColorPickerBySliders.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::Preferences;

// The sport coupé.
constexpr int kCoupe = 1;
constexpr const char* kCoupeKey = "SportCoupe";

class CatalogueCustomizer : public testing_support::ReferenceCarFixture {
protected:
    void SetUp() override {
        ReferenceCarFixture::SetUp();
        PrepareScene();
    }
    void PrepareScene() {
        Global::Instance()->VehicleCustomization =
            engine::Resources::Load<VehicleCustomization>(content::kVehicleCustomizationName);
        spawnPoint = engine::SceneObject::Create("SpawnPoint");
    }
    // As the run does: the owned copy of the catalogue entry, spawned and its record applied.
    static const SaveManager::VehicleInfo& Catalogued() {
        return Global::Instance()->VehicleCustomization->Vehicles[kCoupe];
    }
    VELK_CarController* Spawn() {
        auto record = std::make_shared<SaveManager::VehicleInfo>(Catalogued());
        Vehicle* vehicle = VehicleSpawner::Spawn(record, spawnPoint->transform());
        return vehicle ? vehicle->velkVehicleController.Get() : nullptr;
    }
    // The game restarts: the preferences are written at quit and read by the next run.
    void Restart() {
        runtime_.reset();
        engine::RuntimeOptions options;
        options.threadedTasks = false;
        runtime_ = std::make_unique<engine::Runtime>(options);
        content::RegisterAssets();
        testing_support::BoxCar::CreateGround();
        PrepareScene();
    }

    engine::SceneObject* spawnPoint = nullptr;
};

TEST_F(CatalogueCustomizer, TheLoadoutHasTheLastWordOverTheRecordAndThePreset) {
    // The arcade preset lifts the traction helper to at least 0.5.
    VELK_Settings::Instance()->behaviorSelectedIndex = 2;
    VELK_CustomizationLoadout stored;
    stored.engineLevel = 5;
    stored.speedLevel = 5;
    stored.handlingLevel = 5;
    VELK_CustomizationData& tuning = *stored.customizationData;
    tuning.initialized = true;
    tuning.cambersFront = -3.0f;
    tuning.cambersRear = -2.0f;
    tuning.suspensionDistanceFront = 0.15f;
    tuning.suspensionSpringForceFront = 40000.0f;
    Preferences::SetString(kCoupeKey, engine::ToJson(stored).Value());

    VELK_CarController* car = Spawn();
    ASSERT_TRUE(car);
    ASSERT_TRUE(car->Customizer());
    Step(3);

    // Upgrades count from the record's values, the traction aid's from the preset's.
    EXPECT_NEAR(car->Engine()->maximumTorqueAsNM, Catalogued().Power * 1.2f, 1e-3f);
    EXPECT_NEAR(car->Differential()->finalDriveRatio, Catalogued().FinalGearRario * 0.92f, 1e-4f);
    EXPECT_NEAR(car->Stability()->tractionHelperStrength, 0.5f * 1.2f, 1e-5f);
    // The tuning record over the record's camber, travel and springs.
    VELK_Axle* front = car->FrontAxle();
    for (VELK_WheelCollider* wheel :
         {front->leftWheelCollider.Get(), front->rightWheelCollider.Get()}) {
        EXPECT_FLOAT_EQ(wheel->camber, -3.0f);
        EXPECT_FLOAT_EQ(wheel->WheelCollider()->suspensionDistance, 0.15f);
        EXPECT_FLOAT_EQ(wheel->WheelCollider()->suspensionSpring.spring, 40000.0f);
    }
    EXPECT_FLOAT_EQ(car->RearAxle()->leftWheelCollider->camber, -2.0f);

    // Restoring goes back to what the record and the preset made of the car.
    car->Customizer()->Delete();
    EXPECT_NEAR(car->Engine()->maximumTorqueAsNM, Catalogued().Power, 1e-3f);
    EXPECT_NEAR(car->Stability()->tractionHelperStrength, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(front->leftWheelCollider->camber, Catalogued().SuspensionData->frontCampber);
    EXPECT_FLOAT_EQ(front->leftWheelCollider->WheelCollider()->suspensionDistance,
                    Catalogued().SuspensionData->frontHeight);
}

TEST_F(CatalogueCustomizer, ALoadoutChosenInOneRunIsOnTheCarInTheNext) {
    VELK_CarController* car = Spawn();
    ASSERT_TRUE(car);
    Step(3);
    VELK_Customizer* customizer = car->Customizer();
    customizer->UpgradeManager()->UpgradeEngine();
    customizer->UpgradeManager()->UpgradeEngine();
    customizer->PaintManager()->Paint(engine::Color::Blue());
    customizer->SpoilerManager()->Upgrade(1);
    customizer->WheelManager()->UpdateWheel(1);
    customizer->NeonManager()->Upgrade(customizer->NeonManager()->neons[0]);
    customizer->CustomizationManager()->SetFrontCambers(-2.0f);

    Restart();
    car = Spawn();
    ASSERT_TRUE(car);
    Step(3);
    customizer = car->Customizer();
    EXPECT_NEAR(car->Engine()->maximumTorqueAsNM, Catalogued().Power * 1.08f, 1e-3f);
    EXPECT_EQ(customizer->SpoilerManager()->spoilerIndex, 1);
    EXPECT_TRUE(customizer->SpoilerManager()->spoilers[1]->object().ActiveSelf());
    EXPECT_EQ(customizer->NeonManager()->index, 0);
    EXPECT_EQ(customizer->WheelManager()->wheelIndex, 1);
    EXPECT_FLOAT_EQ(car->FrontAxle()->rightWheelCollider->camber, -2.0f);
    // The body shows the loadout's paint over the record's palette colour.
    const auto* body =
        car->transform().Find("Model")->Find("Body")->object().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(body->sharedMaterial()->color(), engine::Color::Blue());
}

// The start colour of every ground effect of every wheel.
std::vector<engine::Color> SmokeColours(VELK_CarController& car) {
    std::vector<engine::Color> colours;
    for (const VELK_Particles::WheelParticles& wheel : car.Particles()->wheelParticles)
        for (const engine::Ref<engine::ParticleSystem>& smoke : wheel.allWheelParticles)
            colours.push_back(smoke->main.startColor);
    return colours;
}

TEST_F(CatalogueCustomizer, TheSmokePickerRecoloursEveryWheelsSmokeAndTheNextRunKeepsIt) {
    VELK_SceneManager::Instance();
    VELK_CarController* car = Spawn();
    ASSERT_TRUE(car);
    Step(3);
    const std::vector<engine::Color> authored = SmokeColours(*car);
    ASSERT_EQ(authored.size(), 4 * VELK_GroundMaterials::Instance()->frictions.size());
    // The first initialization took the car's own smoke colour into the loadout.
    EXPECT_EQ(car->Customizer()->GetLoadout().customizationData->wheelSmokeColor, authored.front());

    engine::SceneObject* object = engine::SceneObject::Create("SmokePicker");
    object->SetActive(false);
    auto* picker = object->AddComponent<VELK_ColorPickerBySliders>();
    picker->colorType = VELK_ColorPickerBySliders::ColorType::WheelSmoke;
    auto slider = [&](const char* name) {
        engine::SceneObject* child = engine::SceneObject::Create(name);
        child->transform().SetParent(&object->transform(), false);
        return child->AddComponent<engine::Slider>();
    };
    picker->redSlider = slider("R");
    picker->greenSlider = slider("G");
    picker->blueSlider = slider("B");
    object->SetActive(true);
    picker->redSlider->SetValue(1.0f);
    picker->greenSlider->SetValue(0.2f);
    picker->blueSlider->SetValue(0.1f);
    Step();
    const engine::Color picked(1.0f, 0.2f, 0.1f, 1.0f);
    for (const engine::Color& colour : SmokeColours(*car)) EXPECT_EQ(colour, picked);
    EXPECT_EQ(car->Customizer()->GetLoadout().customizationData->wheelSmokeColor, picked);

    Restart();
    VELK_SceneManager::Instance();
    car = Spawn();
    ASSERT_TRUE(car);
    Step(3);
    for (const engine::Color& colour : SmokeColours(*car)) EXPECT_EQ(colour, picked);
    EXPECT_EQ(car->Customizer()->GetLoadout().customizationData->wheelSmokeColor, picked);
}

TEST_F(CatalogueCustomizer, RepairAsksTheDamagePartToMendTheBody) {
    VELK_CarController* car = Spawn();
    ASSERT_TRUE(car);
    Step(3);
    VELK_Damage* damage = car->Damage();
    ASSERT_TRUE(damage);
    engine::Contact contact;
    contact.otherObject = spawnPoint;
    contact.impulse = engine::Vector3(0.0f, 0.0f, -20000.0f);
    contact.contacts.push_back({car->transform().TransformPoint(engine::Vector3(0.0f, 0.6f, 2.3f)),
                                engine::Vector3(0, 0, -1)});
    damage->OnCollision(contact);
    Step();
    const auto& original = damage->originalMeshData.front().meshVerts;
    ASSERT_NE(damage->meshFilters.front()->sharedMesh()->vertices(), original);

    car->Customizer()->CustomizationManager()->Repair();
    EXPECT_TRUE(damage->repairNow);
    Step(100);
    EXPECT_EQ(damage->meshFilters.front()->sharedMesh()->vertices(), original);
}

}  // namespace
