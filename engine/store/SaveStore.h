#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/JsonRecord.h"

namespace engine {

// The typed save store: JSON records (ENGINE_JSON_RECORD) and std::vectors of them under string
// keys, in one file "save.json" in the data folder holding an object of key -> value. Every Save
// and DeleteKey writes the whole file atomically. Reset() reloads from the data folder; until the
// first Reset() the file is read on first use, so a write never replaces a file that was not read.
//
// Logged at error level:
//     SaveStore: "<key>" not saved: <error>        (the value cannot be written, e.g. a NaN;
//                                                   nothing changes, in memory or on disk)
//     SaveStore: "<key>" could not be read (<error>); using the default
//                                                  (and the file is copied aside, as StoreFile
//                                                  KeepCopy says, before a save can replace it)
//     SaveStore: save failed: <error>              (the write failed; nothing changes)
// A file that is not a regular file, larger than kMaxFileBytes, not JSON, nested too deeply or
// not an object is moved aside as StoreFile describes and the store starts empty; one that
// cannot be read is left alone and not written over.
//
// Records are written with their fields in declared order, and the file keeps its keys in the
// order they were first written. The store holds each key's value as text: a lookup parses that
// key's value alone and a save rewrites the other keys' texts as they are, so no whole tree of
// the file is ever built or copied.
class SaveStore {
public:
    // False when nothing was saved.
    // The largest file read; a larger one is set aside unread. A saved game holds a few records,
    // so this leaves room for any real save while keeping a stray file from filling memory.
    static constexpr std::size_t kMaxFileBytes = 256u << 20;

    template <class T>
    static bool Save(std::string_view key, const T& value) {
        nlohmann::ordered_json json;
        if (auto error = WriteJson(value, json)) {
            LogNotSaved(key, *error);
            return false;
        }
        return SaveValue(key, json);
    }

    // The stored value read over `defaultValue` (fields the save lacks keep the default's), or
    // `defaultValue` itself when the key is missing or its value cannot be read.
    template <class T>
    static T Load(std::string_view key, T defaultValue) {
        const auto json = FindValue(key);
        if (!json) return defaultValue;
        // On an error ReadJson leaves the default untouched.
        if (auto error = ReadJson(*json, defaultValue)) LogUnreadable(key, *error);
        return defaultValue;
    }

    // Several keys written in one write of the file, so that either all of them land or none
    // does (a save of records that refer to each other can never be left half-written):
    //     SaveStore::Batch().Put("Progression", progression).Put("Vehicles", vehicles).Commit();
    // A value that cannot be written is logged as Save logs it and makes Commit write nothing.
    class Batch {
    public:
        template <class T>
        Batch& Put(std::string_view key, const T& value) {
            nlohmann::ordered_json json;
            if (auto error = WriteJson(value, json)) {
                LogNotSaved(key, *error);
                failed_ = true;
            } else if (auto text = ValueText(key, json)) {
                values_.emplace_back(std::string(key), std::move(*text));
            } else {
                failed_ = true;
            }
            return *this;
        }
        // False when nothing was saved.
        bool Commit();

    private:
        std::vector<std::pair<std::string, std::string>> values_;
        bool failed_ = false;
    };

    static bool HasKey(std::string_view key);
    // False when the file could not be written (the key then stays).
    static bool DeleteKey(std::string_view key);
    // Drops what is in memory and reads the file of the current data folder.
    static void Reset();

    // Writes of the file since the process started, so a caller can tell whether its save landed.
    struct WriteCounts {
        long long written = 0;
        long long failed = 0;
        bool operator==(const WriteCounts&) const = default;
    };
    static WriteCounts Writes();

private:
    static std::optional<std::string> ValueText(std::string_view key,
                                                const nlohmann::ordered_json& value);
    static bool SaveValue(std::string_view key, const nlohmann::ordered_json& value);
    static bool SaveValues(std::vector<std::pair<std::string, std::string>> values);
    static std::optional<OrderedJson> FindValue(std::string_view key);
    static void LogNotSaved(std::string_view key, std::string_view error);
    static void LogUnreadable(std::string_view key, std::string_view error);
};

}  // namespace engine
