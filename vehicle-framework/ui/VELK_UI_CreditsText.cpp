/*
 * Looks up the label once at creation, keeping a reference already set.
 */
#include "vehicle-framework/ui/VELK_UI_CreditsText.h"

#include "engine/core/SceneObject.h"

void VELK_UI_CreditsText::OnCreate() {
    if (!text) text = object().GetComponent<engine::Text>();
}
