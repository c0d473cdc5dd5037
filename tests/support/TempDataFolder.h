#pragma once

#include <filesystem>

namespace testing_support {

// A fresh, empty folder under the system temp folder, set as the data folder while it lives.
// The previous data folder setting comes back and the folder is removed on destruction.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace testing_support
