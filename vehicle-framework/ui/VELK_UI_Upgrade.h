#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// An upgrade button: raises one upgrade level of the player vehicle and shows the level.
class VELK_UI_Upgrade : public VELK_UIComponent {
public:
    enum class UpgradeClass { Engine, Handling, Brake, Speed };

    UpgradeClass upgradeClass = UpgradeClass::Engine;
    engine::Ref<engine::Text> levelText;

    void OnClick();

    static void DeclareMethods(engine::MethodTable& table);
    void OnEnable() override;

private:
    void ShowLevel();
};
