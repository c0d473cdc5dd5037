#include "game-scripts/garage/MoneyText.h"

#include <fmt/format.h>

#include "game-scripts/SaveManager.h"

void MoneyText::OnStart() {
    SaveManager* save = SaveManager::Instance();
    moneyChanged_ = save->OnMoneyChanged.Subscribe([this](float money) { SetText(money); });
    SetText(save->PlayerProgression.money);
}

void MoneyText::SetText(float money) {
    if (Text) Text->text = fmt::format("{:.2f}", money);
}
