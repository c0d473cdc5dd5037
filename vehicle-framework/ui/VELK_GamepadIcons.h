#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

class VELK_UI_RebindInput;

// Shows a pad button's icon in place of its binding text on the rebinding rows below it.
class VELK_GamepadIcons : public VELK_UIComponent {
public:
    struct GamepadIcons {
        std::shared_ptr<engine::Sprite> buttonSouth, buttonNorth, buttonEast, buttonWest,
            startButton, selectButton, leftTrigger, rightTrigger, leftShoulder, rightShoulder, dpad,
            dpadUp, dpadDown, dpadLeft, dpadRight, leftStick, rightStick, leftStickPress,
            rightStickPress;

        // None for a control without an icon.
        std::shared_ptr<engine::Sprite> GetSprite(const std::string& controlPath) const;
    };

    GamepadIcons xbox;
    GamepadIcons ps4;

    // A layout counts as based on another when it is that layout or a pad's own layout ("...
    // Gamepad", "...GamepadHID") based on "Gamepad".
    static bool IsLayoutBasedOn(const std::string& layout, const std::string& baseLayout);

    void OnUpdateBindingDisplay(VELK_UI_RebindInput& row, const std::string& displayString,
                                const std::string& deviceLayoutName,
                                const std::string& controlPath);

    void OnEnable() override;
    void OnDisable() override;

private:
    // A copy subscribes to its own rows when it is enabled.
    struct Rows {
        std::vector<engine::Subscription> list;
        Rows() = default;
        Rows(const Rows&) {}
        Rows& operator=(const Rows&) { return *this; }
    };

    Rows rows_;
};
