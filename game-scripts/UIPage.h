#pragma once

#include "engine/core/Component.h"

// One full-screen menu page; UIManager shows one at a time.
class UIPage : public engine::Component {
public:
    virtual void Show();
    virtual void Hide();

    // Bindable, so a scene's buttons can show and hide panels.
    static void DeclareMethods(engine::MethodTable& table);
};
