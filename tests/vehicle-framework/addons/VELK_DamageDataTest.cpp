#include "vehicle-framework/addons/VELK_DamageData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Contact.h"
#include "engine/store/Preferences.h"
#include "engine/tasks/TaskPool.h"
#include "tests/support/DamagedCarFixture.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Light.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::LogLevel;
using engine::Vector3;
using Data = VELK_Damage::DamageData;

bool SameMeshes(const std::vector<VELK_Damage::OriginalMeshVerts>& a,
                const std::vector<VELK_Damage::OriginalMeshVerts>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].meshVerts != b[i].meshVerts) return false;
    return true;
}

bool SameWheels(const std::vector<VELK_Damage::OriginalWheelPos>& a,
                const std::vector<VELK_Damage::OriginalWheelPos>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].wheelPosition != b[i].wheelPosition || a[i].wheelRotation != b[i].wheelRotation)
            return false;
    return true;
}

class DamageData : public testing_support::DamagedCarFixture {
protected:
    void Dent(Vector3 point, float impulse = 4.0f) {
        HitAt(point, impulse);
        Step();
    }
    std::vector<Vector3> Shown(std::size_t mesh) const {
        return damage->meshFilters[mesh]->sharedMesh()->vertices();
    }
    std::string Saved() const { return engine::Preferences::GetString("ReferenceCar_DamageData"); }
};

TEST_F(DamageData, ASavedRecordReloadsEqualAndShowsAtOnce) {
    Dent(Vector3(0.0f, 0.6f, 2.3f));
    Dent(car.wheels[1]->transform().Position());
    damage->lights[10]->broken = true;
    damage->Save();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Damage Saved For ReferenceCar(Clone)"));

    const std::optional<Data> record = VELK_DamageData::Parse(Saved());
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(SameMeshes(record->originalMeshData, damage->originalMeshData));
    EXPECT_TRUE(SameMeshes(record->damagedMeshData, damage->damagedMeshData));
    EXPECT_TRUE(SameWheels(record->damagedWheelData, damage->damagedWheelData));
    ASSERT_EQ(record->lightData.size(), damage->lights.size());
    for (std::size_t i = 0; i < damage->lights.size(); ++i)
        EXPECT_EQ(record->lightData[i], damage->lights[i]->broken) << i;
    EXPECT_TRUE(record->lightData[10]);
    EXPECT_EQ(Saved().rfind("{\"originalMeshData\":[{\"meshVerts\":[{\"x\":", 0), 0u)
        << "members in the record's order";

    const std::vector<Vector3> dented = Shown(0);
    const Vector3 pushed = car.wheels[1]->transform().LocalPosition();
    damage->repairNow = true;
    Step();
    damage->lights[10]->broken = false;
    ASSERT_NE(Shown(0), dented);

    damage->Load();
    EXPECT_EQ(Shown(0), dented) << "in the same frame";
    EXPECT_EQ(car.wheels[1]->transform().LocalPosition(), pushed);
    EXPECT_TRUE(damage->lights[10]->broken);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Damage data loaded on vehicle named: ReferenceCar(Clone)"));
}

TEST_F(DamageData, FloatsReadBackExactlyAndBadNumbersAreNotWritten) {
    Data data;
    data.originalMeshData.push_back({{Vector3(0.1f, 1.0f / 3.0f, -2.5e-7f)}});
    data.damagedMeshData.push_back({{Vector3(123456.79f, -0.0f, 3.4e38f)}});
    data.originalWheelData.push_back({Vector3(0.78f, 0.41f, 1.35f), {0.9f, 0.1f, 0.2f, 0.3f}});
    data.lightData = {true, false};
    const std::optional<std::string> text = VELK_DamageData::ToJsonText(data);
    ASSERT_TRUE(text.has_value());
    const std::optional<Data> back = VELK_DamageData::Parse(*text);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(SameMeshes(back->originalMeshData, data.originalMeshData));
    EXPECT_TRUE(SameMeshes(back->damagedMeshData, data.damagedMeshData));
    EXPECT_TRUE(SameWheels(back->originalWheelData, data.originalWheelData));
    EXPECT_EQ(back->lightData, data.lightData);

    data.damagedMeshData[0].meshVerts[0].y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(VELK_DamageData::ToJsonText(data).has_value());
}

// A record that is not one, or not this vehicle's, is reported and changes nothing.
TEST_F(DamageData, ARecordThatDoesNotFitChangesNothing) {
    Dent(Vector3(0.0f, 0.6f, 2.3f));
    VELK_DamageData::SaveDamageRaw(car.car, "Good");
    const std::string good = engine::Preferences::GetString("Good_DamageData");
    const Data saved = *VELK_DamageData::Parse(good);
    auto without = [&](auto change) {
        Data d = saved;
        change(d);
        return *VELK_DamageData::ToJsonText(d);
    };
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const std::string missing =
        "Damage data couldn't found on the vehicle named: ReferenceCar(Clone)!";
    const std::string misfit = "Damage data doesn't fit the vehicle named: ReferenceCar(Clone)!";
    const Case cases[] = {
        {"empty", "", missing.c_str()},
        {"malformed", good.substr(0, good.size() / 2), missing.c_str()},
        {"wrong type", R"({"originalMeshData":"dented"})", missing.c_str()},
        {"null vertex", R"({"damagedMeshData":[{"meshVerts":[null]}]})", missing.c_str()},
        {"too large", R"({"damagedWheelData":[{"wheelPosition":{"x":1e999}}]})", missing.c_str()},
        {"a mesh fewer", without([](Data& d) { d.damagedMeshData.pop_back(); }), misfit.c_str()},
        {"a vertex fewer", without([](Data& d) {
             d.originalMeshData[0].meshVerts.pop_back();
             d.damagedMeshData[0].meshVerts.pop_back();
         }),
         misfit.c_str()},
        {"a wheel more", without([](Data& d) { d.originalWheelData.emplace_back(); }),
         misfit.c_str()},
    };
    const std::vector<Vector3> shown = Shown(0);
    const auto damaged = damage->damagedMeshData;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        engine::Preferences::SetString("Other_DamageData", c.text);
        damage->deformed = true;
        VELK_DamageData::LoadDamageRaw(car.car, "Other");
        EXPECT_EQ(log.CountContaining(c.error), 1);
        EXPECT_TRUE(damage->deformed) << "no damage pass asked for";
        EXPECT_TRUE(SameMeshes(damage->damagedMeshData, damaged));
        EXPECT_EQ(Shown(0), shown);
    }
}

TEST_F(DamageData, FewerLightsInTheRecordSetOnlyThose) {
    VELK_DamageData::SaveDamageRaw(car.car, "Lamps");
    Data record = *VELK_DamageData::Parse(engine::Preferences::GetString("Lamps_DamageData"));
    record.lightData = {true, true};
    engine::Preferences::SetString("Lamps_DamageData", *VELK_DamageData::ToJsonText(record));
    VELK_DamageData::LoadDamageRaw(car.car, "Lamps");
    EXPECT_TRUE(damage->lights[0]->broken);
    EXPECT_TRUE(damage->lights[1]->broken);
    EXPECT_FALSE(damage->lights[2]->broken);
}

TEST_F(DamageData, MissingPartOrKeyIsReported) {
    damage->Save();
    ASSERT_FALSE(Saved().empty());
    damage->Delete();
    damage->Load();
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Damage data couldn't found on the vehicle named: ReferenceCar(Clone)!"));

    engine::Destroy(&damage->object());
    Step();
    VELK_DamageData::SaveDamageRaw(car.car, "None");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Damage component couldn't found on the vehicle named: "
                             "ReferenceCar(Clone)!"));
    EXPECT_FALSE(engine::Preferences::HasKey("None_DamageData"));
}

class BackgroundDamageData : public DamageData {
protected:
    void SetUp() override {
        DamageData::SetUp();
        VELK_SceneManager::Instance();
        Step();
        VELK_SceneManager::Instance()->mutlithreadingSupported = true;
    }
};

TEST_F(BackgroundDamageData, SavesTheStateAtTheRequestAndLoadsLater) {
    Dent(Vector3(0.0f, 0.6f, 2.3f));
    engine::TaskPool::RunManual();
    Step();
    const auto atRequest = damage->damagedMeshData;
    damage->Save();
    // Dents go on while the worker writes: the saved record is the one asked for.
    Dent(Vector3(0.5f, 0.6f, -2.3f));
    EXPECT_FALSE(engine::Preferences::HasKey("ReferenceCar_DamageData"));
    engine::TaskPool::RunManual();
    Step();
    const std::optional<Data> record = VELK_DamageData::Parse(Saved());
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(SameMeshes(record->damagedMeshData, atRequest));
    EXPECT_FALSE(SameMeshes(record->damagedMeshData, damage->damagedMeshData));

    damage->repairNow = true;
    Step();
    engine::TaskPool::RunManual();
    Step();
    damage->Load();
    Step();
    EXPECT_FALSE(SameMeshes(damage->damagedMeshData, atRequest)) << "parsed by the worker";
    engine::TaskPool::RunManual();
    Step();
    EXPECT_TRUE(SameMeshes(damage->damagedMeshData, atRequest)) << "in place once parsed";
    for (int i = 0; i < 3; ++i) {
        engine::TaskPool::RunManual();
        Step();
    }
    EXPECT_EQ(Shown(0), atRequest[0].meshVerts);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Damage data loaded on vehicle named: ReferenceCar(Clone)"));
}

TEST_F(BackgroundDamageData, ADestroyedVehicleMidSaveWritesNothing) {
    Dent(Vector3(0.0f, 0.6f, 2.3f));
    damage->Save();
    engine::Destroy(&car.car->object());
    Step();
    engine::TaskPool::RunManual();
    Step();
    EXPECT_FALSE(engine::Preferences::HasKey("ReferenceCar_DamageData"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Damage Saved For ReferenceCar(Clone)"));
}

}  // namespace
