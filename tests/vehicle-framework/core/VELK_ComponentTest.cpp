/*
 * Checks how vehicle parts find their controller and register with it, and what happens when they
 * cannot. A part looks up through its parents for the controller, and registering then stores it
 * in the field for its kind, on the controller or on a holder such as VELK_OtherAddons. The tests
 * vary where the part sits, whether its parents are active, whether it comes before or after the
 * controller, and whether its type is derived. A part with no place to go ends up disabled, so
 * enabled() and the error log are the usual evidence.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_Component.h"
#include "vehicle-framework/core/VELK_TryGetComponentInChildren.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Clutch.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Nos.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using testing_support::VehicleFixture;

// A part of no registered kind.
struct Gadget : VELK_Component {};

// Part types derived from registered ones: they take their base type's rows.
struct TunedEngine : VELK_Engine {};
struct TunedAxle : VELK_Axle {};
struct TunedNos : VELK_Nos {};

class PartRegistration : public VehicleFixture {};

TEST_F(PartRegistration, PartDeepBelowTheVehicleRegistersThroughTheSwitch) {
    VELK_OtherAddons* deep = nullptr;
    VELK_CarController* car = MakeVehicle("Car", [&](SceneObject& root) {
        // Two levels below the root, so a search of the direct children cannot find it and the
        // field can only be filled by registering.
        deep = Child(*Child(root, "Body"), "Addons")->AddComponent<VELK_OtherAddons>();
    });
    EXPECT_EQ(car->_otherAddons.Get(), deep) << "not a direct child, found by registering";
    EXPECT_EQ(car->OtherAddonsManager(), deep);
    EXPECT_EQ(deep->CarController(), car);

    // Added later, the part finds the controller itself; the newer one replaces the older.
    auto* later = Child(*Child(car->object(), "Extras"), "More")->AddComponent<VELK_OtherAddons>();
    EXPECT_EQ(later->CarController(), car);
    // The controller has one slot for this kind, so the last part to register wins; the older part
    // stays on the vehicle but is no longer the one handed out.
    EXPECT_EQ(car->OtherAddonsManager(), later);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(PartRegistration, PowertrainPartsDeepBelowTheVehicleFillTheirCaches) {
    // Each part sits two levels down, out of reach of the direct-children lookups.
    struct Row {
        // `add` creates the part and `cached` reads the controller field it should land in. Both
        // return the common Component base so that five unrelated types fit one table. A new part
        // kind with a cache needs a row here.
        const char* type;
        engine::Component* (*add)(SceneObject&);
        engine::Component* (*cached)(VELK_CarController&);
    };
    const Row rows[] = {
        {"engine",
         [](SceneObject& o) -> engine::Component* { return o.AddComponent<VELK_Engine>(); },
         [](VELK_CarController& c) -> engine::Component* { return c._engine.Get(); }},
        {"clutch",
         [](SceneObject& o) -> engine::Component* { return o.AddComponent<VELK_Clutch>(); },
         [](VELK_CarController& c) -> engine::Component* { return c._clutch.Get(); }},
        {"gearbox",
         [](SceneObject& o) -> engine::Component* { return o.AddComponent<VELK_Gearbox>(); },
         [](VELK_CarController& c) -> engine::Component* { return c._gearbox.Get(); }},
        {"differential",
         [](SceneObject& o) -> engine::Component* { return o.AddComponent<VELK_Differential>(); },
         [](VELK_CarController& c) -> engine::Component* { return c._differential.Get(); }},
        {"axle holder",
         [](SceneObject& o) -> engine::Component* { return o.AddComponent<VELK_Axles>(); },
         [](VELK_CarController& c) -> engine::Component* { return c._axles.Get(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        engine::Component* part = nullptr;
        VELK_CarController* car = MakeVehicle("Car", [&](SceneObject& root) {
            part = row.add(*Child(*Child(root, "Body"), "Part"));
        });
        // Reads the stored field itself, so the comparison shows what registration wrote and not
        // what an accessor might look up.
        EXPECT_EQ(row.cached(*car), part);
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(PartRegistration, DerivedPartTypesTakeTheirBaseTypesRows) {
    TunedEngine* tunedEngine = nullptr;
    TunedNos* tunedNos = nullptr;
    VELK_OtherAddons* holder = nullptr;
    VELK_CarController* car = MakeVehicle("Car", [&](SceneObject& root) {
        tunedEngine = Child(*Child(root, "Body"), "Engine")->AddComponent<TunedEngine>();
        holder = Child(root, "Addons")->AddComponent<VELK_OtherAddons>();
        // This part hangs under Body, not under Addons, so it is not among the holder's own
        // children, yet it must still end up in the holder's slot.
        tunedNos = Child(*Child(root, "Body"), "Nos")->AddComponent<TunedNos>();
    });
    EXPECT_EQ(car->_engine.Get(), tunedEngine);
    EXPECT_EQ(holder->_nos.Get(), tunedNos);

    // The engine's reset row: a running engine is put back at its idle speed.
    tunedEngine->engineRPM = 5000.0f;
    tunedEngine->fuelInput = 1.0f;
    // Disabling is what triggers the reset. The speed and fuel set just before differ from the
    // reset values, so 5000 has to fall to minEngineRPM and 1 to 0; a derived type that missed its
    // base's row would keep them.
    tunedEngine->SetEnabled(false);
    EXPECT_EQ(tunedEngine->engineRPM, tunedEngine->minEngineRPM);
    EXPECT_EQ(tunedEngine->fuelInput, 0.0f);

    // Without their holders, the derived axle and add-on have no place either.
    TunedAxle* strayAxle = nullptr;
    TunedNos* strayNos = nullptr;
    MakeVehicle("Bare", [&](SceneObject& root) {
        strayAxle = Child(root, "Axle")->AddComponent<TunedAxle>();
        strayNos = Child(root, "Nos")->AddComponent<TunedNos>();
    });
    // These parts do have a controller, only no axle or add-on holder. They are disabled quietly,
    // with no error logged, unlike a part that has no controller at all.
    EXPECT_FALSE(strayAxle->enabled());
    EXPECT_FALSE(strayNos->enabled());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(PartRegistration, LookupPassesThroughInactiveParents) {
    VELK_CarController* car = MakeVehicle();
    SceneObject* folded = Child(car->object(), "Folded");
    // Switched off before the part is added, so the part starts under an inactive parent; a search
    // limited to active objects would miss the controller above it.
    folded->SetActive(false);
    Gadget* gadget = Child(*folded, "Gadget")->AddComponent<Gadget>();
    EXPECT_EQ(gadget->CarController(), car);
}

TEST_F(PartRegistration, PartWithoutControllerLogsOnceAndIsDisabled) {
    Gadget* stray = SceneObject::Create("Stray")->AddComponent<Gadget>();
    EXPECT_FALSE(stray->enabled());
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Couldn't found VELK_CarController in parent, this component named Stray "
                        "is disabled!"),
              1);
    // The total is checked besides the exact text, so that a second, differently worded error for
    // the same part would also fail.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(PartRegistration, RegisteringWithAMissingControllerDisablesThePart) {
    VELK_CarController* car = MakeVehicle();
    Gadget* gadget = Child(car->object(), "Gadget")->AddComponent<Gadget>();
    // The part already sits under a valid car. Registering by hand with null must still disable
    // it, with no fallback to the controller above.
    gadget->Register(nullptr, gadget);
    EXPECT_FALSE(gadget->enabled());
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "This component named Gadget (Gadget) is missing VELK_CarController on "
                        "parent. Be sure this component is child object of the "
                        "VELK_CarController!"),
              1);
}

TEST_F(PartRegistration, ControllerCreationInitializesEveryPartInactiveOnesIncluded) {
    Gadget *active = nullptr, *hidden = nullptr;
    VELK_CarController* car = MakeVehicle("Car", [&](SceneObject& root) {
        active = Child(root, "Active")->AddComponent<Gadget>();
        SceneObject* off = Child(root, "Off");
        off->SetActive(false);
        // Placed below an inactive object, so it never wakes and cannot register by itself; the
        // controller has to reach it while it is being created.
        hidden = Child(*off, "Hidden")->AddComponent<Gadget>();
    });
    // Asserted, not just expected, because the next two lines index the list and would read past
    // its end if it were shorter.
    ASSERT_EQ(car->components.size(), 2u);
    EXPECT_EQ(car->components[0].Get(), active);
    EXPECT_EQ(car->components[1].Get(), hidden);
    // The field is read directly because CarController() can search the parents itself and would
    // hide a missed initialization.
    EXPECT_EQ(hidden->_carController.Get(), car) << "initialized although it never woke";
}

// The lookup goes exactly one level down. A part on a grandchild gives null; a part on an inactive
// direct child is found, so being inactive does not exclude it.
TEST_F(PartRegistration, DirectChildLookupSkipsGrandchildrenButNotInactiveChildren) {
    VELK_CarController* car = MakeVehicle();
    Child(*Child(car->object(), "Body"), "Deep")->AddComponent<Gadget>();
    EXPECT_EQ(VELK_TryGetComponentInChildren::Get<Gadget>(car->transform()), nullptr);

    SceneObject* off = Child(car->object(), "Off");
    off->SetActive(false);
    Gadget* direct = off->AddComponent<Gadget>();
    EXPECT_EQ(VELK_TryGetComponentInChildren::Get<Gadget>(car->transform()), direct);
}

TEST_F(PartRegistration, CopiedVehicleKeepsItsPartsToItself) {
    VELK_CarController* car = MakeVehicle(
        "Car", [&](SceneObject& root) { Child(root, "Addons")->AddComponent<VELK_OtherAddons>(); });
    // The copy starts from a vehicle whose references are already filled. They have to end up
    // pointing inside the copy, or two cars would share one add-ons part.
    SceneObject* copy = engine::Instantiate(car->object());
    auto* copyCar = copy->GetComponent<VELK_CarController>();
    ASSERT_NE(copyCar, nullptr);
    ASSERT_NE(copyCar, car);
    auto* copyAddons = copy->transform().Find("Addons")->object().GetComponent<VELK_OtherAddons>();
    EXPECT_EQ(copyAddons->CarController(), copyCar);
    EXPECT_EQ(copyCar->OtherAddonsManager(), copyAddons);
    // Checks the other direction: making the copy must not rewire the original's part to the new
    // controller.
    EXPECT_EQ(car->OtherAddonsManager()->CarController(), car);
}

TEST_F(PartRegistration, ObjectCarriesOneMainComponent) {
    VELK_CarController* car = MakeVehicle();
    // The second add is refused with null and not an exception, so code that adds a controller
    // must check the result. The count below is taken over VELK_MainComponent, and it stays at
    // one.
    EXPECT_EQ(car->object().AddComponent<VELK_CarController>(), nullptr);
    EXPECT_EQ(car->object().GetComponents<VELK_MainComponent>().size(), 1u);
}

}  // namespace
