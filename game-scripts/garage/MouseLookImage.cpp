#include "game-scripts/garage/MouseLookImage.h"

#include "engine/core/ReferenceMap.h"
#include "engine/math/Conventions.h"
#include "game-scripts/garage/GarageCameraRig.h"

void MouseLookImage::OnPointerDown(const engine::PointerEventData&) {
    isDragging = true;
}

void MouseLookImage::OnPointerUp(const engine::PointerEventData&) {
    isDragging = false;
}

void MouseLookImage::OnDrag(const engine::PointerEventData& data) {
    GarageCameraRig* rig = cam.Get();
    if (!isDragging || !rig) return;
    rig->horizontalValue += data.delta.x * sensitivityX;
    rig->verticalValue = engine::Clamp01(rig->verticalValue - data.delta.y * sensitivityY);
}

void MouseLookImage::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(cam);
}
