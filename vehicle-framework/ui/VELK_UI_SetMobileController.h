#pragma once

#include "vehicle-framework/core/VELK_UIComponent.h"

// The kind of on-screen controls, chosen from the drop-down on its object.
class VELK_UI_SetMobileController : public VELK_UIComponent {
public:
    // 0 touch screen, 1 gyro, 2 steering wheel, 3 joystick; other indexes change nothing.
    void SetMobileController(int index);

    static void DeclareMethods(engine::MethodTable& table);
    void OnEnable() override;
};
