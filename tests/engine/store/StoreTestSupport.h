#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"

// Records shaped like the game's save: a small progress record, and a list of machines with
// every supported field type and a nested record.
namespace store_test {

enum class Drive { Front = 0, Rear = 1, All = 2 };
ENGINE_JSON_ENUM(Drive, Front, All);

struct Springs {
    float stiffness = 35000.0f;
    float damper = 3500.0f;
    double travel = 0.2;
    bool operator==(const Springs&) const = default;
};
ENGINE_JSON_RECORD(Springs, stiffness, damper, travel);

struct Machine {
    std::string name = "hatch";
    bool owned = false;
    int price = 0;
    std::int64_t odometer = 0;
    float topSpeed = 180.0f;
    double mass = 1200.0;
    Drive drive = Drive::Front;
    engine::Vector2 badge{0.0f, 0.0f};
    engine::Vector3 seat{0.0f, 0.5f, 0.0f};
    engine::Vector4 tint{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Quaternion tilt = engine::IdentityRotation();
    std::vector<std::string> tags;
    Springs springs;
    bool operator==(const Machine&) const = default;
};
ENGINE_JSON_RECORD(Machine, name, owned, price, odometer, topSpeed, mass, drive, badge, seat, tint,
                   tilt, tags, springs);

struct Progress {
    std::string selected = "hatch";
    std::int64_t money = 0;
    int xp = 0;
    bool operator==(const Progress&) const = default;
};
ENGINE_JSON_RECORD(Progress, selected, money, xp);

struct Garage {
    Progress progress;
    std::vector<Machine> machines;
    bool operator==(const Garage&) const = default;
};
ENGINE_JSON_RECORD(Garage, progress, machines);

// Every field away from its default, with values that are easy to get subtly wrong.
inline Machine SampleMachine(int i) {
    Machine m;
    m.name = "coupé " + std::to_string(i);
    m.owned = true;
    m.price = -25000 - i;
    m.odometer = 9007199254740993LL + i;  // above 2^53: exact only as an integer
    m.topSpeed = 0.1f * static_cast<float>(i + 1);
    m.mass = 1234.5678901234567;
    m.drive = Drive::All;
    m.badge = {0.25f, -0.75f};
    m.seat = {0.3f, 0.45f, -1.1f};
    m.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    m.tilt = engine::Quaternion(0.5f, 0.5f, -0.5f, 0.5f);
    m.tags = {"fast", "", "quote\"d"};
    m.springs = {42000.5f, 3100.25f, 0.175};
    return m;
}

inline Garage SampleGarage() {
    Garage g;
    g.progress = {"coupé 1", 123456789012LL, 4200};
    g.machines = {SampleMachine(0), SampleMachine(1)};
    return g;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
    const auto read = engine::AtomicFile::Read(path);
    EXPECT_EQ(read.status, engine::AtomicFile::ReadStatus::Read) << path << ": " << read.error;
    return read.text;
}

// Arrays inside arrays, `depth` levels.
inline std::string NestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

inline std::vector<std::string> FolderListing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh data folder with both stores loaded from it, and the log captured.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        engine::Preferences::Reset();
        engine::SaveStore::Reset();
    }
    ~StoreTest() override { engine::AtomicFile::SetFaultHookForTests(nullptr); }

    std::filesystem::path File(const std::string& name) const { return folder.Path() / name; }

    testing_support::TempDataFolder folder;
    testing_support::LogCapture log;
};

}  // namespace store_test
