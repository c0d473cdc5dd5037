#include "vehicle-framework/ui/VELK_GamepadIcons.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputControlPath.h"
#include "engine/ui/Image.h"
#include "vehicle-framework/ui/VELK_UI_RebindInput.h"

std::shared_ptr<engine::Sprite> VELK_GamepadIcons::GamepadIcons::GetSprite(
    const std::string& controlPath) const {
    const std::pair<const char*, const std::shared_ptr<engine::Sprite>*> table[] = {
        {"buttonSouth", &buttonSouth},
        {"buttonNorth", &buttonNorth},
        {"buttonEast", &buttonEast},
        {"buttonWest", &buttonWest},
        {"start", &startButton},
        {"select", &selectButton},
        {"leftTrigger", &leftTrigger},
        {"leftTriggerButton", &leftTrigger},
        {"rightTrigger", &rightTrigger},
        {"rightTriggerButton", &rightTrigger},
        {"leftShoulder", &leftShoulder},
        {"rightShoulder", &rightShoulder},
        {"dpad", &dpad},
        {"dpad/up", &dpadUp},
        {"dpad/down", &dpadDown},
        {"dpad/left", &dpadLeft},
        {"dpad/right", &dpadRight},
        {"leftStick", &leftStick},
        {"rightStick", &rightStick},
        {"leftStickPress", &leftStickPress},
        {"rightStickPress", &rightStickPress},
    };
    for (const auto& [path, sprite] : table)
        if (engine::InputControlPath::EqualsIgnoringCase(controlPath, path)) return *sprite;
    return nullptr;
}

bool VELK_GamepadIcons::IsLayoutBasedOn(const std::string& layout, const std::string& baseLayout) {
    using engine::InputControlPath;
    if (InputControlPath::EqualsIgnoringCase(layout, baseLayout)) return true;
    if (!InputControlPath::EqualsIgnoringCase(baseLayout, "Gamepad")) return false;
    return InputControlPath::ToLower(layout).find("gamepad") != std::string::npos;
}

void VELK_GamepadIcons::OnEnable() {
    rows_.list.clear();
    for (VELK_UI_RebindInput* row : object().GetComponentsInChildren<VELK_UI_RebindInput>(true)) {
        rows_.list.push_back(row->m_UpdateBindingUIEvent.Subscribe(
            [this](VELK_UI_RebindInput& r, const std::string& text, const std::string& layout,
                   const std::string& path) { OnUpdateBindingDisplay(r, text, layout, path); }));
        row->UpdateBindingDisplay();
    }
}

void VELK_GamepadIcons::OnDisable() {
    rows_.list.clear();
}

void VELK_GamepadIcons::OnUpdateBindingDisplay(VELK_UI_RebindInput& row, const std::string&,
                                               const std::string& deviceLayoutName,
                                               const std::string& controlPath) {
    if (deviceLayoutName.empty() || controlPath.empty()) return;
    std::shared_ptr<engine::Sprite> icon;
    if (IsLayoutBasedOn(deviceLayoutName, "DualSenseGamepadHID"))
        icon = ps4.GetSprite(controlPath);
    else if (IsLayoutBasedOn(deviceLayoutName, "Gamepad"))
        icon = xbox.GetSprite(controlPath);

    engine::Text* text = row.m_BindingText.Get();
    if (!text) return;
    engine::Transform* parent = text->object().transform().Parent();
    engine::Transform* iconTransform = parent ? parent->Find("ActionBindingIcon") : nullptr;
    engine::SceneObject* iconObject = iconTransform ? &iconTransform->object() : nullptr;
    if (icon) {
        text->object().SetActive(false);
        if (iconObject) {
            if (auto* image = iconObject->GetComponent<engine::Image>()) image->sprite = icon;
            iconObject->SetActive(true);
        }
    } else {
        text->object().SetActive(true);
        if (iconObject) iconObject->SetActive(false);
    }
}
