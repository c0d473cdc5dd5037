#pragma once

// Keeps the player's rebinding of the framework's actions in the preferences store under
// "rebinds", as the binding-override JSON of the action set.
class VELK_RebindSaveLoad {
public:
    static constexpr const char* kKey = "rebinds";

    // Stores the current overrides; the store is written at its next save.
    static void Save();
    // Replaces the current overrides by the stored ones. A missing or empty text loads nothing;
    // a text that is not override JSON logs a warning and keeps the current overrides.
    static void Load();
};
