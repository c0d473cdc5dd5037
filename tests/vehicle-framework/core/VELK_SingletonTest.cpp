/*
 * Covers a component type that keeps one shared instance per runtime, found in the scene or
 * created on demand. Instance() returns an active component and makes a new object when there is
 * none, while Existing() only looks. What a read found, or failed to find, must not outlive a
 * destruction, an activation or a change of runtime.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_Singleton.h"

namespace {

using engine::SceneObject;

struct Manager : VELK_Singleton<Manager> {
    Manager* seenDuringCreation = nullptr;
    // Runs while the first Instance() call is still creating the object. The nested read must
    // already get this object, otherwise it would start a second creation.
    void OnCreate() override { seenDuringCreation = Instance(); }
};

class Singleton : public testing_support::VehicleFixture {};

TEST_F(Singleton, CreatesAnObjectNamedAfterTheTypeOnce) {
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().Name(), "Manager");
    EXPECT_EQ(first->seenDuringCreation, first) << "a read inside its own creation re-enters";
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_NE(first->VELKSettings(), nullptr) << "the generic base reaches the settings";
}

TEST_F(Singleton, FindsAnActiveOneIgnoresInactiveOnesAndLeavesDuplicates) {
    SceneObject* asleep = SceneObject::Create("asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Manager>();
    Manager* a = SceneObject::Create("a")->AddComponent<Manager>();
    Manager* b = SceneObject::Create("b")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), a);
    EXPECT_EQ(Manager::Instance(), a);
    EXPECT_TRUE(b->object().ActiveSelf()) << "a duplicate stays";

    engine::Destroy(&a->object());
    // The frame completes the destruction, so the next read has to search again and finds b.
    Tick();
    EXPECT_EQ(Manager::Instance(), b);
    engine::Destroy(&b->object());
    Tick();
    Manager* made = Manager::Instance();
    EXPECT_EQ(made->object().Name(), "Manager");
    // The sleeping manager still exists here, yet a new one is made in preference to returning it.
    EXPECT_NE(made, asleep->GetComponent<Manager>());
}

TEST_F(Singleton, ExistingFindsButNeverCreates) {
    EXPECT_EQ(Manager::Existing(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<Manager>().empty());
    // Asleep, then woken: found after the change, though the absence was remembered.
    SceneObject* asleep = SceneObject::Create("asleep");
    asleep->SetActive(false);
    Manager* placed = asleep->AddComponent<Manager>();
    EXPECT_EQ(Manager::Existing(), nullptr);
    EXPECT_EQ(Manager::Existing(), nullptr);
    asleep->SetActive(true);
    EXPECT_EQ(Manager::Existing(), placed);
    EXPECT_EQ(Manager::Instance(), placed);
}

TEST_F(Singleton, NewRuntimeStartsWithoutAnInstance) {
    Manager* old = Manager::Instance();
    ASSERT_NE(old, nullptr);
    // The old runtime is released before the new one is built; assigning directly would construct
    // the second while the first was still alive.
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.threadedTasks = false});
    Manager* fresh = Manager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
}

}  // namespace
