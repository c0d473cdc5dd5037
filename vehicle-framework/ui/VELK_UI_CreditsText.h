#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// The settings panel's credits label. Its text is scene data; the component only finds the
// label on its object so a scene can reach it.
class VELK_UI_CreditsText : public VELK_UIComponent {
public:
    engine::Ref<engine::Text> text;

    void OnCreate() override;
};
