#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game-scripts/UIPage.h"

// A button that opens a menu page.
class OpenPageButton : public engine::Component {
public:
    engine::Ref<UIPage> pageToOpen;

    void OnClick();

    void OnStart() override;

private:
    engine::Subscription clicked_;
};
