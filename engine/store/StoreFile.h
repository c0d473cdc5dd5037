#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The one file behind a store, in the data folder, holding a JSON object. A file that cannot be
// read or parsed is moved aside to "<file>.corrupt-<n>" (the first free n from 1) with an error
// logged, and the store starts empty:
//     <owner>: "<path>" <reason>; moved it to "<path>.corrupt-<n>" and started empty
// where <reason> is "could not be read (<system error>)", "is not valid JSON", "is not a JSON
// object" or the store's own. If even the move fails, the store starts empty but refuses to write
// over that file until the next Open():
//     <owner>: "<path>" <reason> and could not be moved aside (<system error>); started empty
// A failed write logs "<owner>: save failed: <error>".
class StoreFile {
public:
    StoreFile(std::string owner, std::string fileName);

    // Points at the file in the current data folder and reads it: the document, or nothing when
    // the file is missing or was unusable.
    std::optional<nlohmann::json> Open();
    // For a file that parsed but holds what the store cannot use.
    void SetAside(std::string_view reason);
    // Writes the whole document atomically; false (and logged) on failure.
    bool Write(const nlohmann::json& document);

    const std::filesystem::path& Path() const { return path_; }

private:
    std::string owner_;
    std::string fileName_;
    std::filesystem::path path_;
    bool blocked_ = false;
};

}  // namespace engine
