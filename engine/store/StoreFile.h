#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The one file behind a store, in the data folder, holding a JSON object.
//
// Opening first removes the temporary files that interrupted writes of this file left behind
// (see AtomicFile::RemoveStaleTemporaries), each with an info line:
//     <owner>: removed "<temporary path>", left by an interrupted write
// A file that exists but cannot be read (no permission, a folder in its place, a disk error) is
// not a damaged one: it is left where it is, the store starts empty and refuses to write over it
// until the next Open():
//     <owner>: "<path>" could not be read (<system error>); left it in place and started empty
//     <owner>: save failed: "<path>" could not be read and is not written over
// A file that cannot be used is moved aside to "<file>.corrupt-<n>" (the first free n from 1)
// with an error logged, and the store starts empty:
//     <owner>: "<path>" <reason>; moved it to "<path>.corrupt-<n>" and started empty
// where <reason> is "is not a regular file" (a device, a FIFO, a folder: never read), "is larger
// than <cap>" (never read), "is not valid JSON", "is nested deeper than 64 levels", "is not a
// JSON object" or the store's own. A symbolic link is moved, not what it points at. If even the
// move fails, the store starts empty but refuses to write over that file until the next Open():
//     <owner>: "<path>" <reason> and could not be moved aside (<system error>); started empty
//     <owner>: save failed: "<path>" was unusable and could not be moved aside
// Files are written compactly. A failed write logs "<owner>: save failed: <error>".
class StoreFile {
public:
    // Members of the top object, in file order: the key and the value's text exactly as in the
    // file.
    using Members = std::vector<std::pair<std::string, std::string>>;

    StoreFile(std::string owner, std::string fileName, std::size_t maxBytes);

    // Points at the file in the current data folder and reads it: its text, or nothing when the
    // file is missing, could not be read or was unusable.
    std::optional<std::string> OpenText();
    // OpenText, checked and split into the top object's members without building a tree of the
    // whole file; nothing when the file is missing, could not be read or was unusable.
    std::optional<Members> OpenMembers();
    // For a file that was read but holds what the store cannot use.
    void SetAside(std::string_view reason);
    // For a file the store goes on using although part of it cannot be read: a copy is kept as
    // "<file>.corrupt-<n>" before a later write can replace that part (once per file written):
    //     <owner>: "<path>" <reason>; kept a copy as "<path>.corrupt-<n>"
    // With `original`, the copy holds that text (the file as it was read) rather than the file
    // as it is now, and is kept once per Open() rather than once per file written.
    void KeepCopy(std::string_view reason, const std::string* original = nullptr);
    // Writes the whole document atomically; false (and logged) on failure.
    bool Write(const nlohmann::json& document);
    // Writes the object {key:value,...} of the members (values as JSON text) atomically.
    bool WriteMembers(const std::vector<std::pair<std::string_view, std::string_view>>& members);

    const std::filesystem::path& Path() const { return path_; }

    // For a value's text taken from OpenMembers (so checked JSON): calls each(index, element
    // text) for a list's elements until it returns false; false when the text is not a list.
    static bool ForEachElement(std::string_view text,
                               const std::function<bool(std::size_t, std::string_view)>& each);

private:
    std::filesystem::path FreeAsidePath() const;

    bool WriteText(const std::vector<std::string_view>& pieces);

    std::string owner_;
    std::string fileName_;
    std::size_t maxBytes_;
    std::filesystem::path path_;
    // Why writes are refused until the next Open(); empty when they are not.
    std::string refusal_;
    bool copied_ = false;
    bool originalCopied_ = false;
};

}  // namespace engine
