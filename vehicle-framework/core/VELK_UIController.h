#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// An on-screen pedal or button whose value ramps up while it is held and back down when let go.
class VELK_UIController : public VELK_UIComponent,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Button> button;
    float input = 0.0f;
    // Rise per second while held.
    float sensitivity = 5.0f;
    // Fall per second once released.
    float gravity = 5.0f;
    bool isPressing = false;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
