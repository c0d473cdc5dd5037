#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "vehicle-framework/core/VELK_Singleton.h"

class CategoryButton;

// Switches between the garage's tab panels and owns the one buy button every purchase uses.
class CustomizePanel : public VELK_Singleton<CustomizePanel> {
public:
    // The tab panels, and one tab button per panel in the same order.
    std::vector<engine::Ref<engine::SceneObject>> panels;
    std::vector<engine::Ref<CategoryButton>> buttons;
    // Its first text label below it shows the price.
    engine::Ref<engine::Button> buyButton;
    engine::Color selectedColor = engine::Color::White();
    engine::Color unselectedColor = engine::Color::White();
    engine::Color buttonSelected = engine::Color::White();
    engine::Color buttonUnselected = engine::Color::White();

    // Shows tab panel k alone.
    void openpanel(std::int32_t k);
    // Readies the buy button for one purchase: the price (or "Free"), "Purchased" and no click
    // when the test says it is owned already, and a click that runs the action once.
    void ProceedPurchase(std::function<void()> purchaseAction, float price,
                         std::function<bool()> boughtTest = {});

    static void DeclareMethods(engine::MethodTable& table);

    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Subscription purchaseClick_;
};
