/*
 * Copies the main camera's rotation every frame; with no main camera, the rotation stays as it
 * was.
 */
#include "vehicle-framework/ui/VELK_UI_3DText.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void VELK_UI_3DText::OnFrame() {
    if (engine::Camera* main = engine::Camera::Main())
        transform().SetRotation(main->transform().Rotation());
}
