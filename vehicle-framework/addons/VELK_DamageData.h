#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "vehicle-framework/addons/VELK_Damage.h"

class VELK_CarController;

// Saves a vehicle's damage as JSON text in the preferences under saveName + "_DamageData" and
// loads it back, on the main thread or with the heavy half on a worker task. A loaded record is
// outside input: text that does not parse into a record counts as no record, and one whose mesh,
// vertex or wheel counts differ from the vehicle's changes nothing.
class VELK_DamageData {
public:
    static void SaveDamageRaw(VELK_CarController* carController, const std::string& saveName);
    static void SaveDamage(VELK_CarController* carController, const std::string& saveName);
    static void LoadDamageRaw(VELK_CarController* carController, const std::string& saveName);
    static void LoadDamage(VELK_CarController* carController, const std::string& saveName);

    static std::string Key(std::string_view saveName);
    // The saved text: the record's fields in declared order; none when a number is not finite.
    static std::optional<std::string> ToJsonText(const VELK_Damage::DamageData& data);
    // None for empty or malformed text, a wrong type or a number a float cannot hold.
    static std::optional<VELK_Damage::DamageData> Parse(std::string_view text);
    // Why the record does not fit the damage part's meshes and wheels; empty when it does.
    static std::string Misfit(const VELK_Damage::DamageData& data, const VELK_Damage& damage);

private:
    static engine::Routine SaveAsync(engine::Ref<VELK_Damage> damage, std::string key,
                                     VELK_Damage::DamageData snapshot);
    static engine::Routine LoadAsync(engine::Ref<VELK_Damage> damage, std::string vehicleName,
                                     std::string text);
    // Checks the record against the part and, when it fits, puts it in place and asks for a
    // damage pass; false (with the error logged) when it does not fit.
    static bool Apply(VELK_Damage& damage, VELK_Damage::DamageData record,
                      const std::string& vehicleName, bool background);
};
