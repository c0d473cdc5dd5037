#pragma once

#include <algorithm>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "vehicle-framework/core/VELK_Component.h"

// What the four level upgrades share: one vehicle figure raised in five levels from the
// vehicle's own value, captured the first time the upgrade acts, so levels can go up and back to
// 0 without drift. `Upgrade` names its level and default fields (`kLevel`, `kDefault`), its
// `kMissingMessage`, and `Figure()`, the value the default is read from (none without the target
// part); it may replace `Write` (where the value goes), `Blend` (the value at a level) and
// `Restore`.
template <class Upgrade>
class VELK_LevelUpgrade : public VELK_Component {
public:
    static constexpr int kMaxLevel = 5;

    // Captures the default when needed and writes the upgraded value; without the target part it
    // reports and disables itself.
    void Initialize() {
        float* figure = self().Figure();
        if (!figure) return Missing();
        float& fallback = self().*Upgrade::kDefault;
        if (fallback <= 0.0f) fallback = *figure;
        const float t =
            std::clamp(static_cast<float>(self().*Upgrade::kLevel) / kMaxLevel, 0.0f, 1.0f);
        self().Write(self().Blend(fallback, t));
    }
    using VELK_Component::Initialize;
    void UpdateStats() { Initialize(); }
    // Level 0 and the captured default written back.
    void Restore() {
        self().*Upgrade::kLevel = 0;
        float* figure = self().Figure();
        if (!figure) return;
        float& fallback = self().*Upgrade::kDefault;
        if (fallback <= 0.0f) fallback = *figure;
        *figure = fallback;
    }

protected:
    // Values above the top level are ignored; negative ones are kept.
    void SetLevel(int level) {
        if (level <= kMaxLevel) self().*Upgrade::kLevel = level;
    }
    // From the default at level 0 to default × efficiency at the top.
    float Blend(float fallback, float t) const {
        return fallback + (fallback * self().efficiency - fallback) * t;
    }
    void Write(float value) { *self().Figure() = value; }
    void Missing() {
        engine::LogError(*this, Upgrade::kMissingMessage);
        SetEnabled(false);
    }
    // For the upgrades that watch for their part every frame.
    void CheckFigure() {
        if (!self().Figure()) Missing();
    }

private:
    Upgrade& self() { return static_cast<Upgrade&>(*this); }
    const Upgrade& self() const { return static_cast<const Upgrade&>(*this); }
};
