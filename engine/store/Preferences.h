#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The player's preferences: strings, integers and floats under string keys, kept in memory and
// written to "preferences.json" in the data folder by Save() (the Runtime saves at every scene
// load and at quit). Reset() reloads from the data folder; until the first Reset() the file is
// read on first use, so a Save() never replaces a file that was not read.
//
// A value keeps its type: a Get of another type, or of a missing key, returns the default.
// Refused, with the key keeping its value, and logged:
//     Preferences: "<key>" not set: non-finite number      (SetFloat of NaN or infinity)
//     Preferences: "<key>" not set: text is not valid UTF-8 (a key or a string value)
// The file is one JSON object of key -> string | integer | float, written compactly. A value that
// is none of these (a boolean, null, an object, an integer outside 32 bits, whatever its size, a
// float outside a float's range) costs only its key, with a warning:
//     Preferences: "<key>" in "<path>" could not be read (<why>) and was left out
// A file that is not such an object is moved aside as StoreFile describes, its reason being "is
// not valid JSON", "is nested deeper than 64 levels" or "is not a JSON object", and the store
// starts empty; one that cannot be read is left alone and not written over.
// A failed Save() logs "Preferences: save failed: <error>" and keeps the previous file.
// A file that is not a regular file or is larger than kMaxFileBytes is moved aside unread.
//
// Before a save can replace a value nobody could read, the file as it was read is kept, byte for
// byte, as "<file>.corrupt-<n>" (StoreFile::KeepCopy), once per file written: at once when the
// store itself dropped values, and when a caller that reads a string value as a record reports it
// with KeepCopyOfUnreadable.
class Preferences {
public:
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // For a caller that could not read the value under `key` (a record stored as text) and will
    // go on with a default that its next save writes over it: keeps a copy of the file as read,
    // logged as "Preferences: "<path>" has an unreadable value under "<key>"; kept a copy as
    // "<path>.corrupt-<n>"". Nothing when the file was missing or unusable.
    static void KeepCopyOfUnreadable(std::string_view key);

    // Atomic write of every value; false when it failed (the previous file is then untouched).
    static bool Save();
    // Drops what is in memory and reads the file of the current data folder.
    static void Reset();
};

}  // namespace engine
