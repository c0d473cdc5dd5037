#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "game-scripts/Global.h"
#include "game-scripts/SaveManager.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::SaveStore;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveFileOrder : public testing_support::EngineTest {};

// The file lists each record's properties in the order written, and reads by name whatever the
// order.
TEST_F(SaveFileOrder, PropertiesAreWrittenInTheirOrderAndReadByName) {
    SaveStore::Reset();
    auto catalogue = std::make_shared<VehicleCustomization>();
    SaveManager::VehicleInfo entry;
    entry.Pathf = "Vehicles/CityHatch";
    entry.SuspensionData = std::make_shared<SaveManager::SuspensionData>();
    entry.Power = 250.0f;
    catalogue->Vehicles.push_back(entry);
    engine::SceneObject::Create("Global")->AddComponent<Global>()->VehicleCustomization = catalogue;
    SaveManager* save = engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    ASSERT_EQ(save->Vehicles.size(), 1u);

    // Floats always carry a fraction, so they read back as floats.
    const std::string expected =
        R"({"Progression":{"selectedVehicle":0,"money":0.0,"xp":0.0},)"
        R"("Vehicles":[{"color":0,"Pathf":"Vehicles/CityHatch","index":0,"Speed":0.0,)"
        R"("Acceleration":0.0,"SuspensionData":{"frontCampber":0.0,"rearCampber":0.0,)"
        R"("frontHeight":0.0,"rearHeight":0.0,"frontOffset":0.0,"rearOffset":0.0},)"
        R"("Power":250.0,"Steering":0.0,"Grip":0.0,"Mass":0.0,"Suspension":0.0,)"
        R"("GearShiftDelay":0.0,"FinalGearRario":0.0}]})"
        "\n";
    EXPECT_EQ(ReadFile(dataFolder.Path() / "save.json"), expected);

    // A file of the earlier, alphabetical form loads field for field.
    std::ofstream(dataFolder.Path() / "save.json", std::ios::binary)
        << R"({"Progression":{"money":182,"selectedVehicle":0,"xp":18.2},)"
           R"("Vehicles":[{"Acceleration":0,"FinalGearRario":3.5,"Pathf":"Vehicles/CityHatch",)"
           R"("SuspensionData":{"rearOffset":-0.25},"color":2,"index":0}]})";
    SaveStore::Reset();
    const auto progression = SaveStore::Load("Progression", SaveManager::Progression{});
    EXPECT_EQ(progression.money, 182.0f);
    EXPECT_EQ(progression.xp, 18.2f);
    const auto vehicles =
        SaveStore::Load("Vehicles", std::vector<std::shared_ptr<SaveManager::VehicleInfo>>{});
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0]->color, 2);
    EXPECT_EQ(vehicles[0]->FinalGearRario, 3.5f);
    ASSERT_TRUE(vehicles[0]->SuspensionData);
    EXPECT_EQ(vehicles[0]->SuspensionData->rearOffset, -0.25f);
}

}  // namespace
