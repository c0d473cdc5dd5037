#include "tests/support/TempDataFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/store/DataFolder.h"

namespace testing_support {

TempDataFolder::TempDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "overtake-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("TempDataFolder: cannot create " + pattern);
    path_ = pattern;
    previous_ = engine::DataFolder::Get();
    engine::DataFolder::Set(path_);
}

TempDataFolder::~TempDataFolder() {
    engine::DataFolder::Set(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
