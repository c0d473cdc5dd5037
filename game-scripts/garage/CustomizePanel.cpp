#include "game-scripts/garage/CustomizePanel.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/ui/Text.h"
#include "game-scripts/garage/CategoryButton.h"

namespace {

// The first label among the button's descendants, the button's own object left out.
engine::Text* LabelOf(const engine::Button& button) {
    for (const engine::Transform* child : button.transform().Children())
        if (engine::Text* label = child->object().GetComponentInChildren<engine::Text>(true))
            return label;
    return nullptr;
}

}  // namespace

void CustomizePanel::DeclareMethods(engine::MethodTable& table) {
    table.Add("openpanel", &CustomizePanel::openpanel);
}

void CustomizePanel::OnCreate() {
    openpanel(0);
}

void CustomizePanel::OnEnable() {
    if (buyButton) buyButton->object().SetActive(false);
}

void CustomizePanel::openpanel(std::int32_t k) {
    if (k < 0 || static_cast<std::size_t>(k) >= panels.size() ||
        static_cast<std::size_t>(k) >= buttons.size()) {
        engine::LogError(*this, fmt::format("Invalid panel index {}.", k));
        return;
    }
    for (const engine::Ref<engine::SceneObject>& panel : panels)
        if (panel) panel->SetActive(false);
    for (const engine::Ref<CategoryButton>& button : buttons)
        if (button) button->Select(buttonUnselected, unselectedColor);
    if (engine::SceneObject* panel = panels[static_cast<std::size_t>(k)].Get())
        panel->SetActive(true);
    if (CategoryButton* button = buttons[static_cast<std::size_t>(k)].Get())
        button->Select(buttonSelected, selectedColor);
}

void CustomizePanel::ProceedPurchase(std::function<void()> purchaseAction, float price,
                                     std::function<bool()> boughtTest) {
    engine::Button* button = buyButton.Get();
    if (!button) {
        engine::LogError(*this, "CustomizePanel has no buy button.");
        return;
    }
    button->object().SetActive(true);
    engine::Text* label = LabelOf(*button);
    if (label) label->text = price > 0.0f ? fmt::format("{:.2f}", price) : "Free";
    if (boughtTest && boughtTest()) {
        if (label) label->text = "Purchased";
        button->interactable = false;
    } else {
        button->interactable = true;
    }

    button->onClick.Clear();
    button->clicked.Clear();
    engine::Ref<engine::Button> target = button;
    purchaseClick_ = button->clicked.Subscribe([action = std::move(purchaseAction), target] {
        if (action) action();
        // One purchase per preparation, however fast the clicks come.
        if (engine::Button* b = target.Get()) {
            b->onClick.Clear();
            b->clicked.Clear();
        }
    });
}
