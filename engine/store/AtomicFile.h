#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file text reads and writes for the stores. A write goes to a temporary file in the same
// folder, is flushed to disk, then renamed over the target, so the target always holds either
// the previous text or the new one, never a part.
class AtomicFile {
public:
    // Unusable: something that is not a regular file (a device, a FIFO, a folder, a socket) or a
    // file larger than the cap; it is never read, so /dev/zero cannot fill memory and a FIFO
    // cannot block.
    enum class ReadStatus { Read, Missing, Failed, Unusable };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string text;   // when Read
        std::string error;  // when Failed, or the reason when Unusable ("is not a regular file",
                            // "is larger than 16 MB")
    };

    static constexpr std::size_t kDefaultMaxBytes = 16u << 20;

    // Follows symbolic links; opens without blocking and reads only a regular file of at most
    // maxBytes.
    static ReadResult Read(const std::filesystem::path& path,
                           std::size_t maxBytes = kDefaultMaxBytes);

    // Creates the folder when needed. Returns the error text, or nothing on success; on an error
    // the previous file is untouched and no temporary file is left behind.
    [[nodiscard]] static std::optional<std::string> Write(const std::filesystem::path& path,
                                                          std::string_view text);
    // The same with the text given as pieces written one after the other, so that a large file
    // need not be joined in memory first.
    [[nodiscard]] static std::optional<std::string> Write(
        const std::filesystem::path& path, const std::vector<std::string_view>& pieces);

    // Removes the temporary files that interrupted writes of `path` left: regular files named as
    // Write names them ("<name>.tmp-<pid>-<n>") whose writing process has ended, or is this
    // process. Call it only while no write of `path` by this process is in flight. A file of
    // another live process is kept: it may be writing now. Returns the files removed.
    static std::vector<std::filesystem::path> RemoveStaleTemporaries(
        const std::filesystem::path& path);

    enum class Step { CreateTemp, WriteText, Sync, Rename };
    // For tests: asked before each step of a write; returning true makes that step fail as the
    // system call would (WriteText fails after half the text is on disk). nullptr clears it.
    using FaultHook = std::function<bool(Step)>;
    static void SetFaultHookForTests(FaultHook hook);
};

}  // namespace engine
