#pragma once

#include <filesystem>

namespace engine {

// Where the stores keep their files. Until Set() is called (or after Set({})), the folder is
// $XDG_DATA_HOME/overtake when that variable holds an absolute path, else
// $HOME/.local/share/overtake, else ./overtake-data. Nothing is created here: the folder is made
// by the first write into it.
class DataFolder {
public:
    static void Set(std::filesystem::path folder);
    static std::filesystem::path Get();
};

}  // namespace engine
