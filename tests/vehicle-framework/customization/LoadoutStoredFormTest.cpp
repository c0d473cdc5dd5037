#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/store/JsonRecord.h"
#include "engine/store/Preferences.h"
#include "tests/vehicle-framework/customization/CustomizedCarFixture.h"
#include "vehicle-framework/customization/VELK_Customizer.h"

namespace {

using customization_test::CustomizedCar;
using engine::Preferences;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LoadoutStoredForm : public customization_test::CustomizedCarFixture {};

TEST_F(LoadoutStoredForm, MembersAreStoredInDeclaredOrderColoursAsRgba) {
    const CustomizedCar car = SpawnCustomized();
    Settle();
    car.customizer->Save();
    const std::string text = Preferences::GetString(kKey);
    const std::string members[] = {
        R"({"paint":{"r":1.0,"g":1.0,"b":1.0,"a":0.0},"spoiler":-1,"siren":-1,"wheel":-1,)",
        R"("engineLevel":0,"handlingLevel":0,"brakeLevel":0,"speedLevel":0,)",
        R"("decalIndexFront":-1,"decalIndexBack":-1,"decalIndexLeft":-1,"decalIndexRight":-1,)",
        R"("neonIndex":-1,"customizationData":{"initialized":true,"suspensionDistanceFront":)",
    };
    std::string expectedStart;
    for (const std::string& part : members) expectedStart += part;
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart) << text;
    // The tuning record's members follow its declaration too, down to the last two colours.
    const std::string order[] = {"suspensionDistanceRear",
                                 "suspensionSpringForceFront",
                                 "suspensionDamperFront",
                                 "suspensionTargetRear",
                                 "cambersFront",
                                 "cambersRear",
                                 "gearShiftingThreshold",
                                 "clutchThreshold",
                                 "counterSteering",
                                 "steeringLimiter",
                                 "ABS",
                                 "ESP",
                                 "TCS",
                                 "SH",
                                 "NOS",
                                 "revLimiter",
                                 "automaticTransmission",
                                 "headlightColor",
                                 "wheelSmokeColor"};
    std::size_t at = expectedStart.size();
    for (const std::string& name : order) {
        const std::size_t found = text.find('"' + name + '"', at);
        ASSERT_NE(found, std::string::npos) << name << " after " << at << ": " << text;
        at = found;
    }
    EXPECT_NE(text.find(R"("wheelSmokeColor":{"r":)", at), std::string::npos);

    // Older files, alphabetical, still load by name.
    Preferences::SetString(kKey, R"({"engineLevel":3,"paint":{"a":1,"b":0.5,"g":0.25,"r":0}})");
    car.customizer->Load();
    EXPECT_EQ(car.customizer->GetLoadout().engineLevel, 3);
    EXPECT_EQ(car.customizer->GetLoadout().paint, engine::Color(0.0f, 0.25f, 0.5f, 1.0f));
}

// A loadout the car cannot read is replaced by the default at the first change; the file as it
// was is kept first, byte for byte.
TEST_F(LoadoutStoredForm, AnUnreadableLoadoutIsKeptAsideBeforeTheDefaultReplacesIt) {
    const auto file = dataFolder.Path() / "preferences.json";
    const std::string original =
        R"({"TestCar": "{\"spoiler\":\"x\",\"engineLevel\":3}", "volume": 0.5})";
    std::filesystem::create_directories(dataFolder.Path());
    std::ofstream(file, std::ios::binary) << original;
    Preferences::Reset();

    const CustomizedCar car = SpawnCustomized();
    Settle();
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(car.customizer->GetLoadout().engineLevel, 0) << "the default is in use";
    EXPECT_EQ(ReadFile(dataFolder.Path() / "preferences.json.corrupt-1"), original);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Preferences: \"" + file.string() +
                                 "\" has an unreadable value under \"TestCar\"; kept a copy as \"" +
                                 file.string() + ".corrupt-1\""));
}

}  // namespace
