#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/Assets.h"
#include "content/Catalogue.h"
#include "content/Maps.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game-scripts/MapsContainer.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/VehicleCustomization.h"
#include "game-scripts/VehicleSpawner.h"
#include "tests/support/EngineTest.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Exterior_Cameras.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

// What the game's scripts rely on in the authored data.
namespace {

class GameData : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterAssets();
    }
};

TEST_F(GameData, CatalogueCarsAreDrivableTemplatesWithWhatTheGameFits) {
    auto customization =
        engine::Resources::Load<VehicleCustomization>(content::kVehicleCustomizationName);
    ASSERT_NE(customization, nullptr);
    EXPECT_GE(customization->colors.size(), 6u);
    ASSERT_FALSE(customization->rims.empty());
    ASSERT_GE(customization->Vehicles.size(), 3u);

    for (std::size_t i = 0; i < customization->Vehicles.size(); ++i) {
        const SaveManager::VehicleInfo& entry = customization->Vehicles[i];
        SCOPED_TRACE(entry.Pathf);
        EXPECT_EQ(entry.index, static_cast<int>(i)) << "index equals position";
        ASSERT_TRUE(VehicleSpawner::IsSafePath(entry.Pathf));
        ASSERT_NE(entry.SuspensionData, nullptr);
        EXPECT_NEAR(entry.SuspensionData->frontHeight, 0.2f, 0.03f);
        EXPECT_NEAR(entry.SuspensionData->rearHeight, 0.2f, 0.03f);
        EXPECT_GT(entry.Mass, 900.0f);
        EXPECT_GT(entry.Power, 100.0f);

        auto source = engine::Resources::Load<engine::Template>(entry.Pathf);
        ASSERT_NE(source, nullptr);
        engine::SceneObject* car = engine::Instantiate(*source);
        auto* vehicle = car->GetComponent<Vehicle>();
        ASSERT_NE(vehicle, nullptr);
        auto* controller = car->GetComponent<VELK_CarController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_FALSE(vehicle->paintRenderers.empty());
        for (const auto& renderer : vehicle->paintRenderers) EXPECT_TRUE(renderer);
        ASSERT_EQ(vehicle->wheels.size(), 4u);
        for (const auto& holder : vehicle->wheels) EXPECT_EQ(holder->ChildCount(), 1) << "one rim";
        VELK_Exterior_Cameras* mounts = controller->OtherAddonsManager()->ExteriorCameras();
        ASSERT_NE(mounts, nullptr);
        EXPECT_NE(mounts->HoodCamera(), nullptr);
        EXPECT_NE(mounts->WheelCamera(), nullptr);
        // The template is what its record says.
        EXPECT_EQ(controller->Rigid()->mass(), entry.Mass);
        engine::Destroy(car);
    }
}

TEST_F(GameData, EveryMapVariantNamesARunScene) {
    auto maps = engine::Resources::Load<MapsContainer>(content::kMapsContainerName);
    ASSERT_NE(maps, nullptr);
    ASSERT_GE(maps->Maps.size(), 2u);
    const int runScenes[] = {content::kHighwayDayScene, content::kHighwayNightScene,
                             content::kCoastRoadDayScene, content::kCoastRoadRainScene};
    for (const MapsContainer::Map& map : maps->Maps) {
        SCOPED_TRACE(map.Name);
        EXPECT_NE(map.Sprite, nullptr);
        ASSERT_GE(map.Variants.size(), 2u);
        for (const MapsContainer::MapVariant& variant : map.Variants)
            EXPECT_NE(std::find(std::begin(runScenes), std::end(runScenes), variant.Scene),
                      std::end(runScenes))
                << variant.Name;
    }
}

}  // namespace
