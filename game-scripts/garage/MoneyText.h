#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The money label of the garage; it follows every payment made in the scene.
class MoneyText : public engine::Component {
public:
    engine::Ref<engine::Text> Text;

    void SetText(float money);

    void OnStart() override;

private:
    engine::Subscription moneyChanged_;
};
