#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "tests/support/PowertrainFixture.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

class Axles : public testing_support::PowertrainFixture {
protected:
    static std::vector<VELK_Axle*> Listed(VELK_Axles& holder) {
        std::vector<VELK_Axle*> out;
        for (const engine::Ref<VELK_Axle>& axle : holder.Axles()) out.push_back(axle.Get());
        return out;
    }
};

TEST_F(Axles, ListHoldsEveryAxleUnderTheHolderInHierarchyOrderInactiveOnesIncluded) {
    VELK_Axles* holder = nullptr;
    VELK_Axle *a = nullptr, *b = nullptr, *c = nullptr;
    MakeVehicle("Car", [&](SceneObject& root) {
        SceneObject* axles = Child(root, "Axles");
        holder = axles->AddComponent<VELK_Axles>();
        a = Child(*axles, "A")->AddComponent<VELK_Axle>();
        SceneObject* folded = Child(*axles, "Folded");
        folded->SetActive(false);
        b = Child(*folded, "B")->AddComponent<VELK_Axle>();
        c = Child(*axles, "C")->AddComponent<VELK_Axle>();
    });
    EXPECT_EQ(Listed(*holder), (std::vector<VELK_Axle*>{a, b, c}));
}

TEST_F(Axles, ListIsKeptWhileItHoldsAxlesAndLaterAxlesJoinByRegistering) {
    testing_support::Powertrain pt = MakePowertrain();
    // Not under the holder: found only through its registration.
    VELK_Axle* middle = Child(pt.car->object(), "Middle")->AddComponent<VELK_Axle>();
    EXPECT_EQ(Listed(*pt.axles), (std::vector<VELK_Axle*>{pt.front, pt.rear, middle}));

    middle->Initialize(pt.car);  // registering again
    EXPECT_EQ(Listed(*pt.axles).size(), 3u);

    // Under the holder but added after the list was made: it joins the same way.
    VELK_Axle* late = Child(pt.axles->object(), "Late")->AddComponent<VELK_Axle>();
    EXPECT_EQ(Listed(*pt.axles), (std::vector<VELK_Axle*>{pt.front, pt.rear, middle, late}));
}

TEST_F(Axles, DestroyedAxlesLeaveTheListAndTheRoleLists) {
    testing_support::Powertrain pt = MakePowertrain();
    ASSERT_EQ(pt.car->BrakedAxles().size(), 2u);
    engine::Destroy(&pt.front->object());
    Step();
    EXPECT_EQ(Listed(*pt.axles), (std::vector<VELK_Axle*>{pt.rear}));
    ASSERT_EQ(pt.car->BrakedAxles().size(), 1u);
    EXPECT_EQ(pt.car->BrakedAxles()[0].Get(), pt.rear);
    EXPECT_TRUE(pt.car->SteeredAxles().empty()) << "its only steered axle is gone";
}

TEST_F(Axles, AnAxleWithoutAHolderIsSwitchedOffSilently) {
    VELK_Axle* stray = nullptr;
    VELK_CarController* car = MakeVehicle(
        "Car", [&](SceneObject& root) { stray = Child(root, "Axle")->AddComponent<VELK_Axle>(); });
    EXPECT_EQ(car->AxleManager(), nullptr);
    EXPECT_FALSE(stray->enabled());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(Axles, RoleListsFollowTheFlagsOnEveryReadAndKeepTheirContentsWithoutAHolder) {
    testing_support::Powertrain pt = MakePowertrain();
    auto only = [](const std::vector<engine::Ref<VELK_Axle>>& list) {
        std::vector<VELK_Axle*> out;
        for (const auto& axle : list) out.push_back(axle.Get());
        return out;
    };
    using List = std::vector<VELK_Axle*>;
    EXPECT_EQ(only(pt.car->SteeredAxles()), (List{pt.front}));
    EXPECT_EQ(only(pt.car->BrakedAxles()), (List{pt.front, pt.rear}));
    EXPECT_EQ(only(pt.car->HandbrakedAxles()), (List{pt.rear}));
    EXPECT_TRUE(pt.car->PoweredAxles().empty());

    Step();  // the differential powers the rear axle
    EXPECT_EQ(only(pt.car->PoweredAxles()), (List{pt.rear}));
    pt.front->isPower = true;
    EXPECT_EQ(only(pt.car->PoweredAxles()), (List{pt.front, pt.rear}));
    EXPECT_EQ(&pt.car->PoweredAxles(), &pt.car->_poweredAxles) << "one kept list";

    engine::Destroy(&pt.axles->object());
    Step();
    EXPECT_EQ(pt.car->AxleManager(), nullptr);
    EXPECT_EQ(pt.car->PoweredAxles().size(), 2u) << "kept, though its axles are gone";
    EXPECT_EQ(pt.car->throttleInput_V, 0.0f);
}

}  // namespace
