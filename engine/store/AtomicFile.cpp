#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <utility>

#include <fmt/format.h>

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
    return fmt::format("\"{}\"", path.string());
}

constexpr std::string_view kTempMarker = ".tmp-";

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    temp += std::string(kTempMarker) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return temp;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id from the "<pid>-<n>" that follows the marker; 0 when it is not that.
pid_t WriterOf(std::string_view suffix) {
    const auto dash = suffix.find('-');
    if (dash == std::string_view::npos) return 0;
    const std::string_view pid = suffix.substr(0, dash);
    if (!AllDigits(pid) || !AllDigits(suffix.substr(dash + 1))) return 0;
    pid_t value = 0;
    const auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
    if (ec != std::errc() || end != pid.data() + pid.size()) return 0;
    return value;
}

bool OtherLiveProcess(pid_t pid) {
    if (pid == ::getpid()) return false;
    // EPERM: it exists but belongs to someone else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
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

namespace {

std::string SizeText(std::size_t bytes) {
    if (bytes % (1u << 20) == 0) return fmt::format("{} MB", bytes >> 20);
    return fmt::format("{} bytes", bytes);
}

}  // namespace

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult result;
    auto unusable = [&](std::string why) {
        result.status = ReadStatus::Unusable;
        result.text.clear();
        result.error = std::move(why);
        return result;
    };
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT) return result;
        // A folder opens read-only on Linux; elsewhere it may answer EISDIR.
        if (code == EISDIR) return unusable("is not a regular file");
        result.status = ReadStatus::Failed;
        result.error = "cannot open " + Quoted(path) + ": " + SystemError(code);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        result.status = ReadStatus::Failed;
        result.error = "cannot read " + Quoted(path) + ": " + SystemError(code);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return unusable("is not a regular file");
    }
    const std::string tooLarge = "is larger than " + SizeText(maxBytes);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return unusable(tooLarge);
    }
    result.text.reserve(static_cast<std::size_t>(info.st_size));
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
        // The file may grow while it is read.
        if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return unusable(tooLarge);
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = ReadStatus::Read;
    return result;
}

std::optional<std::string> AtomicFile::Write(const std::filesystem::path& path,
                                             std::string_view text) {
    return Write(path, std::vector<std::string_view>{text});
}

std::optional<std::string> AtomicFile::Write(const std::filesystem::path& path,
                                             const std::vector<std::string_view>& pieces) {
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
    std::size_t total = 0;
    for (const std::string_view piece : pieces) total += piece.size();
    // An injected fault stops after half the text.
    std::size_t budget = cut ? total / 2 : total;
    for (const std::string_view piece : pieces) {
        const std::size_t length = std::min(piece.size(), budget);
        std::size_t done = 0;
        while (done < length) {
            const ssize_t n = ::write(fd, piece.data() + done, length - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return failWith("write failed", errno, true);
            }
            done += static_cast<std::size_t>(n);
        }
        budget -= length;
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

std::vector<std::filesystem::path> AtomicFile::RemoveStaleTemporaries(
    const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string prefix = path.filename().string() + std::string(kTempMarker);
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const pid_t writer = WriterOf(std::string_view(name).substr(prefix.size()));
        if (writer <= 0 || OtherLiveProcess(writer)) continue;
        std::error_code typeError;
        if (!fs::is_regular_file(fs::symlink_status(it->path(), typeError))) continue;
        stale.push_back(it->path());
    }
    std::vector<fs::path> removed;
    for (const fs::path& file : stale)
        if (fs::remove(file, ec)) removed.push_back(file);
    return removed;
}

void AtomicFile::SetFaultHookForTests(FaultHook hook) {
    FaultState& s = Faults();
    std::lock_guard lock(s.mutex);
    s.hook = std::move(hook);
}

}  // namespace engine
