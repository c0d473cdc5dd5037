#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the stores keep their files. Until Set() is called (or after Set({})), the folder is
// $XDG_DATA_HOME/overtake when that variable holds an absolute path, else
// $HOME/.local/share/overtake when HOME does, else the same under the account's home directory
// from the password database; empty when there is none, and then the stores read nothing and
// refuse to write. Nothing is created here: the folder is made by the first write into it, or by
// Prepare.
class DataFolder {
public:
    static void Set(std::filesystem::path folder);
    static std::filesystem::path Get();

    // For a program about to use `folder` for a whole run: creates it when missing and checks
    // that a file can be written in it (a probe file, removed at once) and that the stores' files
    // in it, where they exist, can be read. Empty when the folder can be used, else why not, one
    // clause: "it is not a folder", "cannot create it (<error>)", "cannot write in it (<error>)",
    // "cannot read "<file>": <system error>" (or "cannot open ...").
    static std::string Prepare(const std::filesystem::path& folder);
};

}  // namespace engine
