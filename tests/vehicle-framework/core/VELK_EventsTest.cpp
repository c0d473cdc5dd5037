/*
 * Checks the framework's two ways of passing news: the global VELK_Events, heard through
 * subscriptions, and VELK_Event_Output, which calls methods bound by name. Handlers append to a
 * list, so one comparison shows who was called, how often and in which order. A handler stays
 * connected only as long as its Subscription object lives, which is why the tests store every one
 * they get.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_Event_Output.h"
#include "vehicle-framework/core/VELK_Events.h"

namespace {

using testing_support::VehicleFixture;

class Events : public VehicleFixture {};

// Each raise operation reaches its own event, with its argument.
TEST_F(Events, EachRaiseOperationReachesItsEvent) {
    // These addresses point to no object. The handlers here only compare them, so nothing may read
    // through them; three different values let a handler tell its own argument from another.
    auto* vehicle = reinterpret_cast<VELK_CarController*>(0x10);
    auto* camera = reinterpret_cast<VELK_Camera*>(0x20);
    auto* ui = reinterpret_cast<VELK_UIManager*>(0x30);
    std::vector<std::string> heard;
    // Declared after `heard`, so it is destroyed first and no handler can outlive the list it
    // writes to.
    std::vector<engine::Subscription> subs;
    auto onVehicle = [&](const char* name) {
        // `name` and `vehicle` are copied because the handler outlives this call, while `heard` is
        // shared by reference. A wrong pointer adds nothing, so it shows up as a gap in the list.
        return [&heard, name, vehicle](VELK_CarController* v) {
            if (v == vehicle) heard.push_back(name);
        };
    };
    subs.push_back(VELK_Events::OnVELKSpawned.Subscribe(onVehicle("spawned")));
    subs.push_back(VELK_Events::OnVELKDestroyed.Subscribe(onVehicle("destroyed")));
    subs.push_back(VELK_Events::OnVELKAISpawned.Subscribe(onVehicle("ai spawned")));
    subs.push_back(VELK_Events::OnVELKAIDestroyed.Subscribe(onVehicle("ai destroyed")));
    subs.push_back(VELK_Events::OnVehicleChangedToVehicle.Subscribe(onVehicle("changed to")));
    subs.push_back(VELK_Events::OnVELKCameraSpawned.Subscribe([&](VELK_Camera* c) {
        if (c == camera) heard.push_back("camera");
    }));
    subs.push_back(VELK_Events::OnVELKUISpawned.Subscribe([&](VELK_UIManager* u) {
        if (u == ui) heard.push_back("ui spawned");
    }));
    subs.push_back(VELK_Events::OnVELKUIDestroyed.Subscribe([&](VELK_UIManager* u) {
        if (u == ui) heard.push_back("ui destroyed");
    }));
    subs.push_back(VELK_Events::OnVELKUIInformer.Subscribe(
        [&](const std::string& text) { heard.push_back("informer " + text); }));
    subs.push_back(VELK_Events::OnBehaviorChanged.Subscribe([&] { heard.push_back("behavior"); }));
    subs.push_back(
        VELK_Events::OnVehicleChanged.Subscribe([&] { heard.push_back("vehicle changed"); }));

    VELK_Events::Event_OnVELKSpawned(vehicle);
    VELK_Events::Event_OnVELKDestroyed(vehicle);
    VELK_Events::Event_OnVELKAISpawned(vehicle);
    VELK_Events::Event_OnVELKAIDestroyed(vehicle);
    VELK_Events::Event_OnVehicleChangedToVehicle(vehicle);
    VELK_Events::Event_OnVELKCameraSpawned(camera);
    VELK_Events::Event_OnVELKUISpawned(ui);
    VELK_Events::Event_OnVELKUIDestroyed(ui);
    VELK_Events::Event_OnVELKUIInformer("Lights");
    VELK_Events::Event_OnBehaviorChanged();
    VELK_Events::Event_OnVehicleChanged();
    // The whole list is compared, so an event that is missed, raised twice or sent to a
    // neighbour's handler fails here.
    EXPECT_EQ(heard, (std::vector<std::string>{"spawned", "destroyed", "ai spawned", "ai destroyed",
                                               "changed to", "camera", "ui spawned", "ui destroyed",
                                               "informer Lights", "behavior", "vehicle changed"}));

    // Clearing the vector destroys the subscriptions, and that alone disconnects the handlers.
    subs.clear();
    heard.clear();
    VELK_Events::Event_OnVELKSpawned(vehicle);
    VELK_Events::Event_OnBehaviorChanged();
    EXPECT_TRUE(heard.empty()) << "dropped subscriptions hear nothing";
}

TEST_F(Events, AHandlerRemovedByAnEarlierOneStillHearsThatRaise) {
    std::vector<std::string> heard;
    engine::Subscription later;
    engine::Subscription earlier = VELK_Events::OnBehaviorChanged.Subscribe([&] {
        heard.push_back("earlier");
        // In the first raise this removes the second handler while the raise is under way, yet
        // that handler is still called. The second raise reaches only the first one, which gives
        // earlier, later, earlier.
        later.Reset();
    });
    later = VELK_Events::OnBehaviorChanged.Subscribe([&] { heard.push_back("later"); });
    VELK_Events::Event_OnBehaviorChanged();
    VELK_Events::Event_OnBehaviorChanged();
    EXPECT_EQ(heard, (std::vector<std::string>{"earlier", "later", "earlier"}));
}

// The next stage of a drivetrain, receiving the torque by name.
struct Stage : engine::Component {
    std::vector<float> received;
    void ReceiveOutput(VELK_Output output) { received.push_back(output.NM); }
    static void DeclareMethods(engine::MethodTable& t) {
        // The name registered here is what output.Add looks the method up by, so the two strings
        // must stay identical; renaming the C++ method alone does not change it.
        t.Add("ReceiveOutput", &Stage::ReceiveOutput);
    }
};

TEST_F(Events, OutputEventCallsItsBoundStagesInOrderWithTheRecord) {
    EXPECT_FLOAT_EQ(VELK_Output{}.NM, 0.0f);
    Stage* left = engine::SceneObject::Create("left")->AddComponent<Stage>();
    Stage* right = engine::SceneObject::Create("right")->AddComponent<Stage>();
    VELK_Event_Output output;
    EXPECT_EQ(output.Count(), 0);
    output.Add(left, "ReceiveOutput");
    output.Add(right, "ReceiveOutput");
    EXPECT_EQ(output.Count(), 2);
    output.Invoke(VELK_Output{250.0f});
    // Each list holds exactly one value, so every stage was called once and got the full 250; the
    // torque is not split between the two.
    EXPECT_EQ(left->received, std::vector<float>{250.0f});
    EXPECT_EQ(right->received, std::vector<float>{250.0f});
}

}  // namespace
