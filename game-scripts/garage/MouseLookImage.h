#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

class GarageCameraRig;

// A screen area that turns the garage camera while the pointer drags over it.
class MouseLookImage : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IDragHandler {
public:
    engine::Ref<GarageCameraRig> cam;
    float sensitivityX = 0.1f;
    float sensitivityY = 0.005f;
    bool isDragging = false;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;

    void RemapReferences(const engine::ReferenceMap& map) override;
};
