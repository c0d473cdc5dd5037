#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/vehicle-framework/addons/AddonFixture.h"
#include "vehicle-framework/addons/VELK_BodyTilt.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/addons/VELK_Lod.h"
#include "vehicle-framework/addons/VELK_TrailerAttacher.h"
#include "vehicle-framework/addons/VELK_Visual_Dashboard.h"
#include "vehicle-framework/addons/VELK_WheelBlur.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

class AddonRegistration : public testing_support::AddonFixture {};

struct Row {
    std::string type;
    std::function<VELK_Component*(SceneObject&)> add;
    std::function<VELK_Component*(VELK_OtherAddons&)> field;
};

template <class T>
Row MakeRow(std::string type, engine::Ref<T> VELK_OtherAddons::*field) {
    return Row{
        std::move(type), [](SceneObject& at) -> VELK_Component* { return at.AddComponent<T>(); },
        [field](VELK_OtherAddons& holder) -> VELK_Component* { return (holder.*field).Get(); }};
}

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        MakeRow("TrailerAttacher", &VELK_OtherAddons::_trailerAttacher),
        MakeRow("Visual_Dashboard", &VELK_OtherAddons::_dashboard),
        MakeRow("WheelBlur", &VELK_OtherAddons::_wheelBlur),
        MakeRow("FuelTank", &VELK_OtherAddons::_fuelTank),
        MakeRow("BodyTilt", &VELK_OtherAddons::_bodyTilt),
    };
    return rows;
}

TEST_F(AddonRegistration, AddOnsTwoLevelsBelowTheHolderFillItsFields) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.type);
        VELK_Component* part = nullptr;
        MakeAddonCar({}, [&](SceneObject& root, VELK_OtherAddons&) {
            part = row.add(*At(*At(root, "Deep"), "Deeper"));
        });
        EXPECT_EQ(row.field(*addons), part);
        EXPECT_TRUE(part->enabled());
    }
}

TEST_F(AddonRegistration, WithoutAHolderAnAddOnIsDisabledSilently) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.type);
        VELK_Component* part = nullptr;
        log.Clear();
        MakeVehicle("Bare", [&](SceneObject& root) { part = row.add(*At(root, "Part")); });
        EXPECT_FALSE(part->enabled());
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    }
}

TEST_F(AddonRegistration, OnlyTheAttacherLivesWithoutAController) {
    SceneObject* loose = SceneObject::Create("Loose");
    auto* attacher = At(*loose, "Hitch")->AddComponent<VELK_TrailerAttacher>();
    EXPECT_TRUE(attacher->enabled());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    auto* tank = At(*loose, "Tank")->AddComponent<VELK_FuelTank>();
    EXPECT_FALSE(tank->enabled());
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Couldn't found VELK_CarController in parent, this component named Tank "
                        "is disabled!"),
              1);
}

TEST_F(AddonRegistration, LevelOfDetailFillsTheControllersCacheFromDeepDown) {
    VELK_Lod* lod = nullptr;
    VELK_CarController* car = MakeAddonCar({}, [&](SceneObject& root, VELK_OtherAddons&) {
        lod = At(*At(root, "Deep"), "Lod")->AddComponent<VELK_Lod>();
    });
    EXPECT_EQ(car->_LOD.Get(), lod);
    EXPECT_EQ(car->LOD(), lod);
}

}  // namespace
