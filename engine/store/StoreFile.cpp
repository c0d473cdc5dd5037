#include "engine/store/StoreFile.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"
#include "engine/store/JsonRecord.h"

namespace engine {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return fmt::format("\"{}\"", path.string());
}

}  // namespace

StoreFile::StoreFile(std::string owner, std::string fileName)
    : owner_(std::move(owner)), fileName_(std::move(fileName)) {}

std::optional<std::string> StoreFile::OpenText() {
    path_ = DataFolder::Get() / fileName_;
    refusal_.clear();
    copied_ = false;
    // The store's lock is held from here on, so no write of this process to the file is open.
    for (const auto& removed : AtomicFile::RemoveStaleTemporaries(path_))
        Log::Info(owner_ + ": removed " + Quoted(removed) + ", left by an interrupted write");

    AtomicFile::ReadResult read = AtomicFile::Read(path_);
    switch (read.status) {
        case AtomicFile::ReadStatus::Missing:
            return std::nullopt;
        case AtomicFile::ReadStatus::Failed:
            refusal_ = "could not be read and is not written over";
            Log::Error(owner_ + ": " + Quoted(path_) + " could not be read (" + read.error +
                       "); left it in place and started empty");
            return std::nullopt;
        case AtomicFile::ReadStatus::Read:
            break;
    }
    return std::move(read.text);
}

std::optional<nlohmann::json> StoreFile::Open() {
    const auto text = OpenText();
    if (!text) return std::nullopt;
    auto document = ParseJson(*text);
    if (!document) {
        SetAside(document.Error() == "malformed JSON" ? "is not valid JSON"
                                                      : "is " + document.Error());
        return std::nullopt;
    }
    if (!document.Value().is_object()) {
        SetAside("is not a JSON object");
        return std::nullopt;
    }
    return std::move(document).Value();
}

std::filesystem::path StoreFile::FreeAsidePath() const {
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = path_;
        aside += ".corrupt-" + std::to_string(n);
        // symlink_status so that a dangling link still counts as taken.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) return aside;
    }
}

void StoreFile::KeepCopy(std::string_view reason) {
    if (copied_) return;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    const std::filesystem::path aside = FreeAsidePath();
    std::filesystem::copy_file(path_, aside, ec);
    if (ec) {
        Log::Error(owner_ + ": " + Quoted(path_) + " " + std::string(reason) +
                   " and no copy could be kept (" + ec.message() + ")");
        return;
    }
    copied_ = true;
    Log::Error(owner_ + ": " + Quoted(path_) + " " + std::string(reason) + "; kept a copy as " +
               Quoted(aside));
}

void StoreFile::SetAside(std::string_view reason) {
    std::error_code ec;
    const std::filesystem::path aside = FreeAsidePath();
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        refusal_ = "was unusable and could not be moved aside";
        Log::Error(owner_ + ": " + Quoted(path_) + " " + std::string(reason) +
                   " and could not be moved aside (" + ec.message() + "); started empty");
        return;
    }
    Log::Error(owner_ + ": " + Quoted(path_) + " " + std::string(reason) + "; moved it to " +
               Quoted(aside) + " and started empty");
}

bool StoreFile::Write(const nlohmann::json& document) {
    if (!refusal_.empty()) {
        Log::Error(owner_ + ": save failed: " + Quoted(path_) + " " + refusal_);
        return false;
    }
    auto text = DumpJson(document);
    if (!text) {
        Log::Error(owner_ + ": save failed: " + text.Error());
        return false;
    }
    text.Value() += '\n';
    if (auto error = AtomicFile::Write(path_, text.Value())) {
        Log::Error(owner_ + ": save failed: " + *error);
        return false;
    }
    copied_ = false;
    return true;
}

}  // namespace engine
