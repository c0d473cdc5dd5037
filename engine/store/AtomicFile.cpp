#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {

namespace {

struct FaultState {
    std::mutex mutex;
    AtomicFile::FaultHook hook;
};

FaultState& Faults() {
    static FaultState state;
    return state;
}

bool Injected(AtomicFile::Step step) {
    FaultState& s = Faults();
    std::lock_guard lock(s.mutex);
    return s.hook && s.hook(step);
}

std::string SystemError(int code) {
    return std::error_code(code, std::generic_category()).message();
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return temp;
}

// Makes the rename itself durable. Best effort: the new text is already in place, so a failure
// here is no reason to report the write as failed.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path) {
    ReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT) return result;
        result.status = ReadStatus::Failed;
        result.error = "cannot open " + Quoted(path) + ": " + SystemError(code);
        return result;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            const int code = errno;
            if (code == EINTR) continue;
            ::close(fd);
            result.status = ReadStatus::Failed;
            result.text.clear();
            result.error = "cannot read " + Quoted(path) + ": " + SystemError(code);
            return result;
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = ReadStatus::Read;
    return result;
}

std::optional<std::string> AtomicFile::Write(const std::filesystem::path& path,
                                             std::string_view text) {
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return "cannot create folder " + Quoted(folder) + ": " + ec.message();
    }

    const std::filesystem::path temp = TempPathFor(path);
    int fd = -1;
    int openError = EIO;
    if (!Injected(Step::CreateTemp)) {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        openError = errno;
    }
    if (fd < 0) return "cannot create " + Quoted(temp) + ": " + SystemError(openError);

    auto failWith = [&](std::string what, int code, bool open) {
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        return std::optional<std::string>("cannot write " + Quoted(path) + ": " + std::move(what) +
                                          " (" + SystemError(code) + ")");
    };

    const bool cut = Injected(Step::WriteText);
    const std::size_t length = cut ? text.size() / 2 : text.size();
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, text.data() + done, length - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWith("write failed", errno, true);
        }
        done += static_cast<std::size_t>(n);
    }
    if (cut) return failWith("write failed", EIO, true);

    if (Injected(Step::Sync)) return failWith("flush failed", EIO, true);
    if (::fsync(fd) != 0) return failWith("flush failed", errno, true);
    if (::close(fd) != 0) return failWith("close failed", errno, false);

    if (Injected(Step::Rename)) return failWith("rename failed", EIO, false);
    if (::rename(temp.c_str(), path.c_str()) != 0) return failWith("rename failed", errno, false);

    SyncFolder(folder);
    return std::nullopt;
}

void AtomicFile::SetFaultHookForTests(FaultHook hook) {
    FaultState& s = Faults();
    std::lock_guard lock(s.mutex);
    s.hook = std::move(hook);
}

}  // namespace engine
