#include "engine/store/StoreFile.h"

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"

namespace engine {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

StoreFile::StoreFile(std::string owner, std::string fileName)
    : owner_(std::move(owner)), fileName_(std::move(fileName)) {}

std::optional<nlohmann::json> StoreFile::Open() {
    path_ = DataFolder::Get() / fileName_;
    blocked_ = false;
    const AtomicFile::ReadResult read = AtomicFile::Read(path_);
    switch (read.status) {
        case AtomicFile::ReadStatus::Missing:
            return std::nullopt;
        case AtomicFile::ReadStatus::Failed:
            SetAside("could not be read (" + read.error + ")");
            return std::nullopt;
        case AtomicFile::ReadStatus::Read:
            break;
    }
    auto document = nlohmann::json::parse(read.text, nullptr, false);
    if (document.is_discarded()) {
        SetAside("is not valid JSON");
        return std::nullopt;
    }
    if (!document.is_object()) {
        SetAside("is not a JSON object");
        return std::nullopt;
    }
    return document;
}

void StoreFile::SetAside(std::string_view reason) {
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = path_;
        aside += ".corrupt-" + std::to_string(n);
        // symlink_status so that a dangling link still counts as taken.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
    }
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        blocked_ = true;
        Log::Error(owner_ + ": " + Quoted(path_) + " " + std::string(reason) +
                   " and could not be moved aside (" + ec.message() + "); started empty");
        return;
    }
    Log::Error(owner_ + ": " + Quoted(path_) + " " + std::string(reason) + "; moved it to " +
               Quoted(aside) + " and started empty");
}

bool StoreFile::Write(const nlohmann::json& document) {
    if (blocked_) {
        Log::Error(owner_ + ": save failed: " + Quoted(path_) +
                   " was unusable and could not be moved aside");
        return false;
    }
    std::string text;
    try {
        text = document.dump(2);
    } catch (const nlohmann::json::exception&) {
        Log::Error(owner_ + ": save failed: text is not valid UTF-8");
        return false;
    }
    text += '\n';
    if (auto error = AtomicFile::Write(path_, text)) {
        Log::Error(owner_ + ": save failed: " + *error);
        return false;
    }
    return true;
}

}  // namespace engine
