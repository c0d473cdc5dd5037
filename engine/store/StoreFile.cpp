#include "engine/store/StoreFile.h"

#include <algorithm>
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

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the string whose opening quote is at `at`: one past its closing quote.
std::size_t StringEnd(std::string_view text, std::size_t at) {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

// One past the end of the value that starts at `at`.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
    if (text[at] == '"') return StringEnd(text, at);
    if (text[at] == '{' || text[at] == '[') {
        int depth = 0;
        for (std::size_t i = at; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                i = StringEnd(text, i) - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0) return i + 1;
            }
        }
        return text.size();
    }
    std::size_t i = at;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' &&
           !IsSpace(text[i]))
        ++i;
    return i;
}

// The members of a text already checked to be one JSON object, each value's text as it stands.
// A key given twice keeps its first place and its last value, as a parser's tree would.
StoreFile::Members SplitObject(std::string_view text) {
    StoreFile::Members members;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && IsSpace(text[i])) ++i;
    };
    // The parser skips a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) i = 3;
    skipSpace();
    ++i;  // {
    for (;;) {
        skipSpace();
        if (i >= text.size() || text[i] == '}') break;
        if (text[i] == ',') {
            ++i;
            continue;
        }
        const std::size_t keyEnd = StringEnd(text, i);
        const auto key = ParseJson(text.substr(i, keyEnd - i));
        i = keyEnd;
        skipSpace();
        ++i;  // :
        skipSpace();
        const std::size_t valueEnd = ValueEnd(text, i);
        std::string value(text.substr(i, valueEnd - i));
        i = valueEnd;
        std::string name = key ? key.Value().get<std::string>() : std::string();
        auto same = std::find_if(members.begin(), members.end(),
                                 [&](const auto& member) { return member.first == name; });
        if (same != members.end())
            same->second = std::move(value);
        else
            members.emplace_back(std::move(name), std::move(value));
    }
    return members;
}

}  // namespace

bool StoreFile::ForEachElement(std::string_view text,
                               const std::function<bool(std::size_t, std::string_view)>& each) {
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && IsSpace(text[i])) ++i;
    };
    skipSpace();
    if (i >= text.size() || text[i] != '[') return false;
    ++i;
    for (std::size_t index = 0;; ++index) {
        skipSpace();
        if (i >= text.size() || text[i] == ']') break;
        if (text[i] == ',') {
            ++i;
            skipSpace();
        }
        const std::size_t end = ValueEnd(text, i);
        if (!each(index, text.substr(i, end - i))) break;
        i = end;
    }
    return true;
}

StoreFile::StoreFile(std::string owner, std::string fileName, std::size_t maxBytes)
    : owner_(std::move(owner)), fileName_(std::move(fileName)), maxBytes_(maxBytes) {}

std::optional<std::string> StoreFile::OpenText() {
    const std::filesystem::path folder = DataFolder::Get();
    path_ = folder / fileName_;
    refusal_.clear();
    copied_ = false;
    originalCopied_ = false;
    if (folder.empty()) {
        refusal_ = "has no data folder (no HOME and no home directory for this account)";
        Log::Error(owner_ + ": " + Quoted(path_) + " " + refusal_ + "; started empty");
        return std::nullopt;
    }
    // The store's lock is held from here on, so no write of this process to the file is open.
    for (const auto& removed : AtomicFile::RemoveStaleTemporaries(path_))
        Log::Info(owner_ + ": removed " + Quoted(removed) + ", left by an interrupted write");

    AtomicFile::ReadResult read = AtomicFile::Read(path_, maxBytes_);
    switch (read.status) {
        case AtomicFile::ReadStatus::Missing:
            return std::nullopt;
        case AtomicFile::ReadStatus::Unusable:
            SetAside(read.error);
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

std::optional<StoreFile::Members> StoreFile::OpenMembers() {
    std::optional<std::string> text = OpenText();
    if (!text) return std::nullopt;
    const JsonCheck check = CheckJson(*text);
    if (check.tooDeep) {
        SetAside(fmt::format("is nested deeper than {} levels", kMaxJsonDepth));
        return std::nullopt;
    }
    if (!check.valid) {
        SetAside("is not valid JSON");
        return std::nullopt;
    }
    if (!check.isObject) {
        SetAside("is not a JSON object");
        return std::nullopt;
    }
    return SplitObject(*text);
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

void StoreFile::KeepCopy(std::string_view reason, const std::string* original) {
    // The file as read is the same text however often it is asked for: one copy per open.
    if (original != nullptr ? originalCopied_ : copied_) return;
    std::error_code ec;
    if (original == nullptr && !std::filesystem::exists(path_, ec)) return;
    const std::filesystem::path aside = FreeAsidePath();
    std::string failure;
    if (original != nullptr) {
        if (auto error = AtomicFile::Write(aside, *original)) failure = *error;
    } else {
        std::filesystem::copy_file(path_, aside, ec);
        if (ec) failure = ec.message();
    }
    if (!failure.empty()) {
        Log::Error(owner_ + ": " + Quoted(path_) + " " + std::string(reason) +
                   " and no copy could be kept (" + failure + ")");
        return;
    }
    (original != nullptr ? originalCopied_ : copied_) = true;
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
    if (!refusal_.empty()) return WriteText({});
    auto text = DumpJson(document);
    if (!text) {
        Log::Error(owner_ + ": save failed: " + text.Error());
        return false;
    }
    text.Value() += '\n';
    return WriteText({text.Value()});
}

bool StoreFile::WriteMembers(
    const std::vector<std::pair<std::string_view, std::string_view>>& members) {
    std::vector<std::string> keys;
    keys.reserve(members.size());
    for (const auto& [key, value] : members) {
        auto quoted = DumpJson(nlohmann::json(std::string(key)));
        if (!quoted) {
            Log::Error(owner_ + ": save failed: " + quoted.Error());
            return false;
        }
        keys.push_back(std::move(quoted).Value());
    }
    std::vector<std::string_view> pieces;
    pieces.reserve(members.size() * 4 + 2);
    pieces.push_back("{");
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) pieces.push_back(",");
        pieces.push_back(keys[i]);
        pieces.push_back(":");
        pieces.push_back(members[i].second);
    }
    pieces.push_back("}\n");
    return WriteText(pieces);
}

bool StoreFile::WriteText(const std::vector<std::string_view>& pieces) {
    if (!refusal_.empty()) {
        Log::Error(owner_ + ": save failed: " + Quoted(path_) + " " + refusal_);
        return false;
    }
    if (auto error = AtomicFile::Write(path_, pieces)) {
        Log::Error(owner_ + ": save failed: " + *error);
        return false;
    }
    copied_ = false;
    return true;
}

}  // namespace engine
