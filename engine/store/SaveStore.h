#pragma once

#include <cstddef>
#include <functional>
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
    // The largest file read; a larger one is set aside unread. A saved game holds a few records,
    // so this leaves room for any real save while keeping a stray file from filling memory.
    static constexpr std::size_t kMaxFileBytes = 256u << 20;

    // False when nothing was saved.
    template <class T>
    static bool Save(std::string_view key, const T& value) {
        std::optional<std::string> text = TextOf(key, value);
        if (!text) return false;
        std::vector<std::pair<std::string, std::string>> values;
        values.emplace_back(std::string(key), std::move(*text));
        return SaveValues(std::move(values));
    }

    // The stored value read over `defaultValue` (fields the save lacks keep the default's), or
    // `defaultValue` itself when the key is missing or its value cannot be read. A list is read
    // element by element, so it is never one tree.
    template <class T>
    static T Load(std::string_view key, T defaultValue) {
        std::optional<std::string> error;
        bool found = false;
        if constexpr (json_detail::IsStdVector<T>::value) {
            T items;
            found = VisitValue(key, [&](std::string_view text) {
                const bool list = ForEachElement(text, [&](std::size_t i, std::string_view item) {
                    typename T::value_type element{};
                    error = ReadJsonElement(ParseStored(item), element, i);
                    if (error) return false;
                    items.push_back(std::move(element));
                    return true;
                });
                if (!list) error = ReadJson(ParseStored(text), items);
            });
            if (found && !error) return items;
        } else {
            found = VisitValue(key, [&](std::string_view text) {
                // On an error ReadJson leaves the default untouched.
                error = ReadJson(ParseStored(text), defaultValue);
            });
        }
        if (found && error) LogUnreadable(key, *error);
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
            if (auto text = TextOf(key, value))
                values_.emplace_back(std::string(key), std::move(*text));
            else
                failed_ = true;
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
    // The compact text of a value as it will stand under its key in the file (a list written
    // element by element), or nothing, logged as not saved.
    template <class T>
    static std::optional<std::string> TextOf(std::string_view key, const T& value) {
        if constexpr (json_detail::IsStdVector<T>::value) {
            std::string text = "[";
            std::size_t index = 0;
            for (const auto& element : value) {
                OrderedJson tree;
                if (auto error = WriteJsonElement(element, tree, index)) {
                    LogNotSaved(key, *error);
                    return std::nullopt;
                }
                if (index++ > 0) text += ',';
                if (!AppendText(key, tree, kElementDepth, text)) return std::nullopt;
            }
            text += ']';
            return text;
        } else {
            OrderedJson tree;
            if (auto error = WriteJson(value, tree)) {
                LogNotSaved(key, *error);
                return std::nullopt;
            }
            std::string text;
            if (!AppendText(key, tree, kValueDepth, text)) return std::nullopt;
            return text;
        }
    }

    // Levels left to a value under a key of the file's object, and to an element of a list there.
    static constexpr int kValueDepth = kMaxJsonDepth - 1;
    static constexpr int kElementDepth = kMaxJsonDepth - 2;

    static bool AppendText(std::string_view key, const OrderedJson& value, int maxDepth,
                           std::string& text);
    // Runs visit on the stored text of the key, under the store's lock; false when it is missing.
    static bool VisitValue(std::string_view key,
                           const std::function<void(std::string_view)>& visit);
    // Calls each(index, element text) for the elements of a list's text until it returns false;
    // false when the text is not a list.
    static bool ForEachElement(std::string_view text,
                               const std::function<bool(std::size_t, std::string_view)>& each);
    // A stored text, which was checked when the file was opened or written by us, as a tree.
    static OrderedJson ParseStored(std::string_view text);
    static bool SaveValues(std::vector<std::pair<std::string, std::string>> values);
    static void LogNotSaved(std::string_view key, std::string_view error);
    static void LogUnreadable(std::string_view key, std::string_view error);
};

}  // namespace engine
