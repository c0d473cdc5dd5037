#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive advisory lock (flock) on a data folder itself, held for the holder's lifetime: two
// games on one folder would each write their own copy of the save, and one run's earnings would
// be lost. Taking it never waits. The lock goes with the process, however it ends. Locks are per
// open of the folder, so a second holder in the same process is refused too.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;

    bool Held() const { return fd_ >= 0; }
    // Why it is not held: "it is in use by another game" or "cannot lock it (<system error>)".
    const std::string& Error() const { return error_; }
    // Not held because another holder has it, as against a folder that cannot be locked.
    bool InUse() const { return inUse_; }

private:
    int fd_ = -1;
    bool inUse_ = false;
    std::string error_;
};

}  // namespace engine
