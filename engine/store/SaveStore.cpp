#include "engine/store/SaveStore.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"

namespace engine {

namespace {

// The file's top object is kept as its members' texts, in file order, and never as one tree: a
// lookup parses only its own key's value, and a save writes the other keys' texts as they
// stand. Memory stays near the file's size whatever it holds, and a value this build cannot read
// is written back exactly as it was.
struct SaveStoreState {
    std::mutex mutex;
    StoreFile file{"SaveStore", "save.json", SaveStore::kMaxFileBytes};
    StoreFile::Members members;
    bool loaded = false;
    SaveStore::WriteCounts writes;
};

SaveStoreState& State() {
    static SaveStoreState state;
    return state;
}

void ReadFile(SaveStoreState& s) {
    s.loaded = true;
    s.members = s.file.OpenMembers().value_or(StoreFile::Members{});
}

SaveStoreState& Loaded(std::unique_lock<std::mutex>& lock) {
    SaveStoreState& s = State();
    lock = std::unique_lock(s.mutex);
    if (!s.loaded) ReadFile(s);
    return s;
}

StoreFile::Members::iterator Find(StoreFile::Members& members, std::string_view key) {
    return std::find_if(members.begin(), members.end(),
                        [key](const auto& member) { return member.first == key; });
}

std::string Quoted(std::string_view key) {
    return fmt::format("\"{}\"", key);
}

// Writes the members with `values` put over them (replacing a key's text, or after the others
// for a new key) and, removed, `dropped`; memory changes only when the file was written.
bool WriteWith(SaveStoreState& s, std::vector<std::pair<std::string, std::string>>& values,
               const std::string_view* dropped = nullptr) {
    std::vector<std::pair<std::string_view, std::string_view>> view;
    view.reserve(s.members.size() + values.size());
    auto newValue = [&values](std::string_view key) -> const std::string* {
        // The last of a key given twice wins.
        for (auto it = values.rbegin(); it != values.rend(); ++it)
            if (it->first == key) return &it->second;
        return nullptr;
    };
    for (const auto& [key, text] : s.members) {
        if (dropped && key == *dropped) continue;
        const std::string* replaced = newValue(key);
        view.emplace_back(key, replaced ? *replaced : text);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string& key = values[i].first;
        if (Find(s.members, key) != s.members.end()) continue;
        bool later = false;
        for (std::size_t j = i + 1; j < values.size(); ++j) later = later || values[j].first == key;
        if (!later) view.emplace_back(key, values[i].second);
    }
    if (!s.file.WriteMembers(view)) {
        ++s.writes.failed;
        return false;
    }
    ++s.writes.written;
    if (dropped)
        if (auto it = Find(s.members, *dropped); it != s.members.end()) s.members.erase(it);
    for (auto& [key, text] : values) {
        if (auto it = Find(s.members, key); it != s.members.end())
            it->second = std::move(text);
        else
            s.members.emplace_back(std::move(key), std::move(text));
    }
    return true;
}

}  // namespace

bool SaveStore::AppendText(std::string_view key, const OrderedJson& value, int maxDepth,
                           std::string& text) {
    auto dumped = DumpJson(value, maxDepth);
    if (!dumped) {
        LogNotSaved(key, dumped.Error());
        return false;
    }
    text += dumped.Value();
    return true;
}

bool SaveStore::SaveValues(std::vector<std::pair<std::string, std::string>> values) {
    std::unique_lock<std::mutex> lock;
    return WriteWith(Loaded(lock), values);
}

bool SaveStore::Batch::Commit() {
    if (failed_) return false;
    const bool saved = SaveValues(std::move(values_));
    values_.clear();
    return saved;
}

bool SaveStore::VisitValue(std::string_view key,
                           const std::function<void(std::string_view)>& visit) {
    std::unique_lock<std::mutex> lock;
    SaveStoreState& s = Loaded(lock);
    const auto it = Find(s.members, key);
    if (it == s.members.end()) return false;
    visit(it->second);
    return true;
}

bool SaveStore::ForEachElement(std::string_view text,
                               const std::function<bool(std::size_t, std::string_view)>& each) {
    return StoreFile::ForEachElement(text, each);
}

OrderedJson SaveStore::ParseStored(std::string_view text) {
    // An ordered tree is the smaller one: its objects are vectors, not node maps.
    auto parsed = ParseJson<OrderedJson>(text);
    return parsed ? std::move(parsed).Value() : OrderedJson();
}

bool SaveStore::HasKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    SaveStoreState& s = Loaded(lock);
    return Find(s.members, key) != s.members.end();
}

bool SaveStore::DeleteKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    SaveStoreState& s = Loaded(lock);
    if (Find(s.members, key) == s.members.end()) return true;
    std::vector<std::pair<std::string, std::string>> none;
    return WriteWith(s, none, &key);
}

void SaveStore::Reset() {
    SaveStoreState& s = State();
    std::lock_guard lock(s.mutex);
    ReadFile(s);
}

SaveStore::WriteCounts SaveStore::Writes() {
    SaveStoreState& s = State();
    std::lock_guard lock(s.mutex);
    return s.writes;
}

void SaveStore::LogNotSaved(std::string_view key, std::string_view error) {
    Log::Error("SaveStore: " + Quoted(key) + " not saved: " + std::string(error));
    SaveStoreState& s = State();
    std::lock_guard lock(s.mutex);
    ++s.writes.failed;
}

void SaveStore::LogUnreadable(std::string_view key, std::string_view error) {
    Log::Error("SaveStore: " + Quoted(key) + " could not be read (" + std::string(error) +
               "); using the default");
    // The caller goes on with its default and may save it over the unreadable value.
    std::unique_lock<std::mutex> lock;
    Loaded(lock).file.KeepCopy("has an unreadable value under " + Quoted(key));
}

}  // namespace engine
