#pragma once

#include "engine/core/Component.h"

// The run's pause panel: while it is shown the run goes on at a tenth of its speed.
class PausePanel : public engine::Component {
public:
    void OnResume();
    void OnRestart();
    void OnBackToMenu();

    static void DeclareMethods(engine::MethodTable& table);

    void OnEnable() override;
    void OnDisable() override;
};
