#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct DataFolderState {
    std::mutex mutex;
    std::filesystem::path folder;
};

DataFolderState& State() {
    static DataFolderState state;
    return state;
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    // A relative base directory is invalid for the desktop data conventions: ignore it.
    if (!path.is_absolute()) return {};
    return path;
}

std::filesystem::path DefaultFolder() {
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg / "overtake";
    if (auto home = FromEnvironment("HOME"); !home.empty())
        return home / ".local" / "share" / "overtake";
    return std::filesystem::path(".") / "overtake-data";
}

}  // namespace

void DataFolder::Set(std::filesystem::path folder) {
    DataFolderState& s = State();
    std::lock_guard lock(s.mutex);
    s.folder = std::move(folder);
}

std::filesystem::path DataFolder::Get() {
    DataFolderState& s = State();
    std::lock_guard lock(s.mutex);
    return s.folder.empty() ? DefaultFolder() : s.folder;
}

}  // namespace engine
