#include "engine/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/store/AtomicFile.h"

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

// A relative base directory is invalid for the desktop data conventions: it is ignored.
std::filesystem::path Absolute(const char* value) {
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    if (!path.is_absolute()) return {};
    return path;
}

std::filesystem::path AccountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr)
        return {};
    return Absolute(found->pw_dir);
}

std::filesystem::path DefaultFolder() {
    if (auto xdg = Absolute(std::getenv("XDG_DATA_HOME")); !xdg.empty()) return xdg / "overtake";
    auto home = Absolute(std::getenv("HOME"));
    if (home.empty()) home = AccountHome();
    if (home.empty()) return {};
    return home / ".local" / "share" / "overtake";
}

// The files the stores keep in the folder.
constexpr const char* kStoreFiles[] = {"save.json", "preferences.json"};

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

std::string DataFolder::Prepare(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status)) return "it is not a folder";
    } else {
        std::filesystem::create_directories(folder, ec);
        if (ec) return fmt::format("cannot create it ({})", ec.message());
    }
    const auto probe = folder / fmt::format(".write-probe-{}", ::getpid());
    if (auto error = AtomicFile::Write(probe, "probe\n"))
        return fmt::format("cannot write in it ({})", *error);
    std::filesystem::remove(probe, ec);
    for (const char* name : kStoreFiles) {
        const auto path = folder / name;
        // The first byte tells whether it can be read; what it holds is its store's business, and
        // a file that is not one, or too large, is set aside by its store and costs nothing.
        const AtomicFile::ReadResult read = AtomicFile::Read(path, 1);
        if (read.status == AtomicFile::ReadStatus::Failed) return read.error;
    }
    return {};
}

}  // namespace engine
