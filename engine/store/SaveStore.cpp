#include "engine/store/SaveStore.h"

#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"

namespace engine {

namespace {

struct SaveStoreState {
    std::mutex mutex;
    StoreFile file{"SaveStore", "save.json"};
    nlohmann::json document = nlohmann::json::object();
    bool loaded = false;
};

SaveStoreState& State() {
    static SaveStoreState state;
    return state;
}

void ReadFile(SaveStoreState& s) {
    s.loaded = true;
    s.document = s.file.Open().value_or(nlohmann::json::object());
}

SaveStoreState& Loaded(std::unique_lock<std::mutex>& lock) {
    SaveStoreState& s = State();
    lock = std::unique_lock(s.mutex);
    if (!s.loaded) ReadFile(s);
    return s;
}

std::string Quoted(std::string_view key) {
    return fmt::format("\"{}\"", key);
}

}  // namespace

bool SaveStore::SaveValue(std::string_view key, nlohmann::json value) {
    std::vector<std::pair<std::string, nlohmann::json>> values;
    values.emplace_back(std::string(key), std::move(value));
    return SaveValues(std::move(values));
}

bool SaveStore::SaveValues(std::vector<std::pair<std::string, nlohmann::json>> values) {
    std::unique_lock<std::mutex> lock;
    SaveStoreState& s = Loaded(lock);
    // Change a copy so that memory keeps matching the file when the write fails.
    nlohmann::json next = s.document;
    for (auto& [key, value] : values) next[key] = std::move(value);
    if (!s.file.Write(next)) return false;
    s.document = std::move(next);
    return true;
}

bool SaveStore::Batch::Commit() {
    if (failed_) return false;
    const bool saved = SaveValues(std::move(values_));
    values_.clear();
    return saved;
}

std::optional<nlohmann::json> SaveStore::FindValue(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    SaveStoreState& s = Loaded(lock);
    const auto it = s.document.find(key);
    if (it == s.document.end()) return std::nullopt;
    return *it;
}

bool SaveStore::HasKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    return Loaded(lock).document.contains(key);
}

bool SaveStore::DeleteKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    SaveStoreState& s = Loaded(lock);
    if (!s.document.contains(key)) return true;
    nlohmann::json next = s.document;
    next.erase(std::string(key));
    if (!s.file.Write(next)) return false;
    s.document = std::move(next);
    return true;
}

void SaveStore::Reset() {
    SaveStoreState& s = State();
    std::lock_guard lock(s.mutex);
    ReadFile(s);
}

void SaveStore::LogNotSaved(std::string_view key, std::string_view error) {
    Log::Error("SaveStore: " + Quoted(key) + " not saved: " + std::string(error));
}

void SaveStore::LogUnreadable(std::string_view key, std::string_view error) {
    Log::Error("SaveStore: " + Quoted(key) + " could not be read (" + std::string(error) +
               "); using the default");
    // The caller goes on with its default and may save it over the unreadable value.
    std::unique_lock<std::mutex> lock;
    Loaded(lock).file.KeepCopy("has an unreadable value under " + Quoted(key));
}

}  // namespace engine
