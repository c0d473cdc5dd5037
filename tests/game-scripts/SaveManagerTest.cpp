#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SaveStore.h"
#include "game-scripts/Global.h"
#include "game-scripts/SaveManager.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::LogLevel;
using engine::SaveStore;
using Info = SaveManager::VehicleInfo;
using Suspension = SaveManager::SuspensionData;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An entry with every field set apart, so a copy that drops or mixes one shows.
Info Entry(int index) {
    Info entry;
    entry.color = 5;
    entry.Pathf = "Vehicles/Car" + std::to_string(index);
    entry.index = index;
    entry.Speed = 180.0f + index;
    entry.Acceleration = 9.5f - index;
    entry.SuspensionData = std::make_shared<Suspension>(
        Suspension{-1.0f, -0.5f, 0.2f, 0.18f, -0.1f + index * 0.01f, 0.05f});
    entry.Power = 200.0f + index;
    entry.Steering = 0.2f;
    entry.Grip = 1.1f;
    entry.Mass = 1300.0f + index;
    entry.Suspension = 30000.0f;
    entry.GearShiftDelay = 0.25f;
    entry.FinalGearRario = 3.9f;
    return entry;
}

void ExpectSameRecord(const Info& a, const Info& b) {
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.Pathf, b.Pathf);
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.Speed, b.Speed);
    EXPECT_EQ(a.Acceleration, b.Acceleration);
    ASSERT_EQ(a.SuspensionData == nullptr, b.SuspensionData == nullptr);
    if (a.SuspensionData) {
        const Suspension& x = *a.SuspensionData;
        const Suspension& y = *b.SuspensionData;
        EXPECT_EQ(x.frontCampber, y.frontCampber);
        EXPECT_EQ(x.rearCampber, y.rearCampber);
        EXPECT_EQ(x.frontHeight, y.frontHeight);
        EXPECT_EQ(x.rearHeight, y.rearHeight);
        EXPECT_EQ(x.frontOffset, y.frontOffset);
        EXPECT_EQ(x.rearOffset, y.rearOffset);
    }
    EXPECT_EQ(a.Power, b.Power);
    EXPECT_EQ(a.Steering, b.Steering);
    EXPECT_EQ(a.Grip, b.Grip);
    EXPECT_EQ(a.Mass, b.Mass);
    EXPECT_EQ(a.Suspension, b.Suspension);
    EXPECT_EQ(a.GearShiftDelay, b.GearShiftDelay);
    EXPECT_EQ(a.FinalGearRario, b.FinalGearRario);
}

// A scene with a Global holding a catalogue of `entries` vehicles, and an empty save store.
class SaveManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveStore::Reset();
        catalogue = std::make_shared<VehicleCustomization>();
        for (int i = 0; i < 3; ++i) catalogue->Vehicles.push_back(Entry(i));
        engine::SceneObject::Create("Global")->AddComponent<Global>()->VehicleCustomization =
            catalogue;
    }
    void TearDown() override {
        engine::AtomicFile::SetFaultHookForTests(nullptr);
        EngineTest::TearDown();
    }

    // A manager as the next scene makes one: it reads the file afresh.
    SaveManager* NewManager() {
        if (SaveManager* old = SaveManager::Existing()) engine::Destroy(&old->object());
        Tick();
        SaveStore::Reset();
        return engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    }
    std::filesystem::path SaveFile() const { return dataFolder.Path() / "save.json"; }

    std::shared_ptr<VehicleCustomization> catalogue;
};

TEST_F(SaveManagerTest, FirstStartOwnsACopyOfEntryZeroSelectedAndSaved) {
    SaveManager* save = SaveManager::Instance();
    ASSERT_EQ(save->Vehicles.size(), 1u);
    const Info& owned = *save->Vehicles[0];
    Info expected = Entry(0);
    expected.color = 0;
    ExpectSameRecord(owned, expected);
    EXPECT_NE(owned.SuspensionData, catalogue->Vehicles[0].SuspensionData) << "shares nothing";
    EXPECT_EQ(save->PlayerProgression.selectedVehicle, 0);
    EXPECT_EQ(save->PlayerProgression.money, 0.0f);
    EXPECT_EQ(save->PlayerProgression.xp, 0.0f);
    EXPECT_TRUE(SaveStore::HasKey("Progression"));
    EXPECT_TRUE(SaveStore::HasKey("Vehicles"));
    EXPECT_EQ(save->GetSelectedVehicle(), save->Vehicles[0]);
}

TEST_F(SaveManagerTest, EmptyCatalogueOwnsNothingAndWritesNothing) {
    catalogue->Vehicles.clear();
    SaveManager* save = SaveManager::Instance();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid vehicle index."));
    EXPECT_TRUE(save->Vehicles.empty());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(save->GetSelectedVehicle(), nullptr);
}

TEST_F(SaveManagerTest, MoneyIsTakenOnlyWhenItCoversTheAmount) {
    SaveManager* save = SaveManager::Instance();
    std::vector<float> raised;
    engine::Subscription heard =
        save->OnMoneyChanged.Subscribe([&raised](float money) { raised.push_back(money); });

    save->PlayerProgression.money = 100.0f;
    EXPECT_TRUE(save->TakeMoney(100.0f));
    EXPECT_EQ(save->PlayerProgression.money, 0.0f);
    EXPECT_EQ(raised, std::vector<float>{0.0f});
    EXPECT_EQ(NewManager()->PlayerProgression.money, 0.0f) << "saved";

    save = SaveManager::Instance();
    heard = save->OnMoneyChanged.Subscribe([&raised](float money) { raised.push_back(money); });
    save->PlayerProgression.money = 100.0f;
    const std::string before = ReadFile(SaveFile());
    EXPECT_FALSE(save->TakeMoney(100.01f));
    EXPECT_EQ(save->PlayerProgression.money, 100.0f);
    EXPECT_EQ(raised.size(), 1u) << "no event";
    EXPECT_EQ(ReadFile(SaveFile()), before) << "nothing written";
    EXPECT_EQ(log.CountLevel(LogLevel::Error) + log.CountLevel(LogLevel::Warning), 0);

    save->PlayerProgression.xp = 3.0f;
    save->AddXP(12.5f);
    EXPECT_EQ(save->PlayerProgression.xp, 15.5f);
    EXPECT_EQ(NewManager()->PlayerProgression.xp, 15.5f);
}

// Money is a float in the store, exact in whole units only up to 2^24.
TEST_F(SaveManagerTest, StoredMoneyOutsideWholeUnitsIsClampedWithAWarning) {
    struct Case {
        float stored;
        float loaded;
        const char* warning;  // names the stored value; none when it loads as it is
    };
    for (const Case& c : std::vector<Case>{{-5.0f, 0.0f, "Saved money -5 "},
                                           {-0.01f, 0.0f, "Saved money -0.01 "},
                                           {0.0f, 0.0f, nullptr},
                                           {125.5f, 125.5f, nullptr},
                                           {16777216.0f, 16777216.0f, nullptr},
                                           {16777218.0f, 16777216.0f, "Saved money 16777218 "},
                                           {3e38f, 16777216.0f, "Saved money 3e+38 "}}) {
        SCOPED_TRACE(c.stored);
        SaveManager::Progression stored;
        stored.money = c.stored;
        SaveStore::Batch().Put("Progression", stored).Commit();
        log.Clear();
        EXPECT_EQ(NewManager()->PlayerProgression.money, c.loaded);
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_EQ(log.CountContaining(c.warning), 1);
        }
    }
}

TEST_F(SaveManagerTest, EarningsThatWouldPassTheTopAreCappedWithAWarning) {
    struct Case {
        float money;
        float earnings;
        float after;
        bool warned;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 125.0f, 125.0f, false},
                                           {16777000.0f, 216.0f, 16777216.0f, false},
                                           {16777200.0f, 100.0f, 16777216.0f, true},
                                           {16777216.0f, 12.0f, 16777216.0f, true}}) {
        SCOPED_TRACE(c.money);
        SaveManager* save = SaveManager::Instance();
        save->PlayerProgression.money = c.money;
        log.Clear();
        save->AddMoney(c.earnings);
        EXPECT_EQ(save->PlayerProgression.money, c.after);
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), c.warned ? 1 : 0);
    }
}

TEST_F(SaveManagerTest, ObtainingAVehicleTwiceGivesTwoRecordsAndTheFirstIsSelected) {
    SaveManager* save = SaveManager::Instance();
    save->BuyVehicle(2);
    save->BuyVehicle(2);
    ASSERT_EQ(save->Vehicles.size(), 3u);
    EXPECT_EQ(save->Vehicles[1]->index, 2);
    EXPECT_EQ(save->Vehicles[2]->index, 2);
    EXPECT_EQ(save->PlayerProgression.selectedVehicle, 2);
    save->GetSelectedVehicle()->color = 4;
    EXPECT_EQ(save->Vehicles[1]->color, 4);
    EXPECT_EQ(save->Vehicles[2]->color, 0);

    save->BuyVehicle(3);
    save->BuyVehicle(-1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid vehicle index."), 2);
    EXPECT_EQ(save->Vehicles.size(), 3u);
}

TEST_F(SaveManagerTest, StoredListReloadsWithEveryFieldEqual) {
    SaveManager* save = SaveManager::Instance();
    save->Vehicles = {std::make_shared<Info>(Entry(1)), std::make_shared<Info>(Entry(2))};
    // A record saved without suspension data keeps having none.
    save->Vehicles[1]->SuspensionData = nullptr;
    save->PlayerProgression = {2, 1234.5f, 67.25f};
    save->Save();
    const auto saved = save->Vehicles;

    const SaveManager* loaded = NewManager();
    ASSERT_EQ(loaded->Vehicles.size(), 2u);
    ExpectSameRecord(*loaded->Vehicles[0], *saved[0]);
    ExpectSameRecord(*loaded->Vehicles[1], *saved[1]);
    EXPECT_LT(loaded->Vehicles[0]->SuspensionData->frontOffset, 0.0f) << "the wheel part's sign";
    EXPECT_EQ(loaded->PlayerProgression.selectedVehicle, 2);
    EXPECT_EQ(loaded->PlayerProgression.money, 1234.5f);
    EXPECT_EQ(loaded->PlayerProgression.xp, 67.25f);
}

TEST_F(SaveManagerTest, SaveLandsBothKeysTogetherOrLeavesThePreviousSave) {
    SaveManager* save = SaveManager::Instance();
    save->PlayerProgression.money = 50.0f;
    save->Save();
    const std::string before = ReadFile(SaveFile());

    // Obtaining vehicle 2 changes both keys. A write that dies leaves the previous save whole.
    engine::AtomicFile::SetFaultHookForTests(
        [](engine::AtomicFile::Step step) { return step == engine::AtomicFile::Step::Rename; });
    save->BuyVehicle(2);
    engine::AtomicFile::SetFaultHookForTests(nullptr);
    EXPECT_EQ(ReadFile(SaveFile()), before);
    const SaveManager* loaded = NewManager();
    EXPECT_EQ(loaded->PlayerProgression.selectedVehicle, 0);
    EXPECT_EQ(loaded->PlayerProgression.money, 50.0f);
    ASSERT_EQ(loaded->Vehicles.size(), 1u);

    // Were the keys written one after the other, a kill after the first would select a vehicle
    // the stored list lacks; the save is one write, so only that write can fail.
    int renames = 0;
    engine::AtomicFile::SetFaultHookForTests([&renames](engine::AtomicFile::Step step) {
        return step == engine::AtomicFile::Step::Rename && ++renames > 1;
    });
    SaveManager::Instance()->BuyVehicle(2);
    engine::AtomicFile::SetFaultHookForTests(nullptr);
    loaded = NewManager();
    EXPECT_EQ(loaded->PlayerProgression.selectedVehicle, 2);
    ASSERT_NE(loaded->GetSelectedVehicle(), nullptr) << "the selection finds its vehicle";
    EXPECT_EQ(loaded->GetSelectedVehicle()->index, 2);
}

TEST_F(SaveManagerTest, UnreadableStoreIsMovedAsideBeforeTheFirstStartSaves) {
    const std::string damaged = R"({"Progression":{"selectedVehicle":2,"money":9000)";
    std::ofstream(SaveFile(), std::ios::binary) << damaged;
    SaveStore::Reset();

    SaveManager* save = SaveManager::Instance();
    ASSERT_EQ(save->Vehicles.size(), 1u) << "a fresh start";
    EXPECT_EQ(ReadFile(dataFolder.Path() / "save.json.corrupt-1"), damaged)
        << "the player's file is kept aside, not overwritten";
    EXPECT_EQ(log.CountContaining("moved it to"), 1);
    EXPECT_EQ(NewManager()->Vehicles.size(), 1u);
}

TEST_F(SaveManagerTest, UnreadableVehicleListIsKeptBeforeTheFirstStartSavesOverIt) {
    const std::string stored =
        R"({"Progression":{"selectedVehicle":1,"money":9000,"xp":3},"Vehicles":[{"index":"one"}]})";
    std::ofstream(SaveFile(), std::ios::binary) << stored;
    SaveStore::Reset();

    SaveManager* save = SaveManager::Instance();
    EXPECT_EQ(save->Vehicles.size(), 1u);
    EXPECT_EQ(save->PlayerProgression.money, 9000.0f) << "what could be read is kept";
    EXPECT_EQ(ReadFile(dataFolder.Path() / "save.json.corrupt-1"), stored);
    EXPECT_EQ(log.CountContaining("kept a copy as"), 1);
}

}  // namespace
