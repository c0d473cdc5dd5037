#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The menu's way into the map selection: a click on its object's button loads scene 1.
class MapSelectButton : public engine::Component {
public:
    void OnStart() override;

private:
    engine::Subscription clicked_;
};
