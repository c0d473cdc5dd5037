#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "tests/engine/store/StoreTestSupport.h"

namespace store_test {
namespace {

using engine::LogLevel;
using engine::Preferences;
using engine::SaveStore;

std::string Quoted(const std::filesystem::path& path) {
    return fmt::format("\"{}\"", path.string());
}

// Both stores' files, in place of which something that is not a file (or is far too large) is
// found: each is moved aside unread, at once, and the store starts empty and saves again.
class StoreFileKindsTest : public StoreTest {};

TEST_F(StoreFileKindsTest, WhatIsNotAFileIsSetAsideUnread) {
    struct Store {
        const char* file;
        const char* owner;
        std::size_t cap;
        std::function<void()> reset;
        std::function<bool()> save;
        std::function<bool()> hasValue;
    };
    const Store stores[] = {
        {"save.json", "SaveStore", SaveStore::kMaxFileBytes, [] { SaveStore::Reset(); },
         [] {
             return SaveStore::Save("Progress", Progress{"new", 1, 1});
         },
         [] { return SaveStore::HasKey("Progress"); }},
        {"preferences.json", "Preferences", Preferences::kMaxFileBytes,
         [] { Preferences::Reset(); },
         [] {
             Preferences::SetInt("quality", 1);
             return Preferences::Save();
         },
         [] { return Preferences::HasKey("quality"); }},
    };
    struct Kind {
        const char* label;
        std::function<void(const std::filesystem::path&, std::size_t cap)> make;
        const char* reason;  // empty: "is larger than" the cap
        std::filesystem::file_type movedAs;
    };
    const Kind kinds[] = {
        {"a link to /dev/zero",
         [](const auto& path, std::size_t) { std::filesystem::create_symlink("/dev/zero", path); },
         "is not a regular file", std::filesystem::file_type::symlink},
        {"a link to /dev/urandom",
         [](const auto& path, std::size_t) {
             std::filesystem::create_symlink("/dev/urandom", path);
         },
         "is not a regular file", std::filesystem::file_type::symlink},
        {"a FIFO nobody writes to",
         [](const auto& path, std::size_t) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "is not a regular file", std::filesystem::file_type::fifo},
        {"a folder",
         [](const auto& path, std::size_t) {
             std::filesystem::create_directory(path);
             WriteText(path / "inside", "kept");
         },
         "is not a regular file", std::filesystem::file_type::directory},
        {"one byte over the cap (sparse)",
         [](const auto& path, std::size_t cap) {
             WriteText(path, "{}");
             std::filesystem::resize_file(path, cap + 1);
         },
         "", std::filesystem::file_type::regular},
    };
    for (const Store& store : stores) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(fmt::format("{}: {}", store.file, kind.label));
            std::filesystem::remove_all(folder.Path());
            std::filesystem::create_directories(folder.Path());
            const auto path = File(store.file);
            kind.make(path, store.cap);
            log.Clear();

            const auto start = std::chrono::steady_clock::now();
            store.reset();
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
                << "nothing blocks or reads without end";
            const std::string reason =
                *kind.reason ? kind.reason : fmt::format("is larger than {} MB", store.cap >> 20);
            const auto aside = File(std::string(store.file) + ".corrupt-1");
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Count(LogLevel::Error,
                                fmt::format("{}: {} {}; moved it to {} and "
                                            "started empty",
                                            store.owner, Quoted(path), reason, Quoted(aside))),
                      1);
            EXPECT_EQ(std::filesystem::symlink_status(aside).type(), kind.movedAs);
            EXPECT_FALSE(store.hasValue());
            EXPECT_TRUE(store.save());
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        }
    }
}

}  // namespace
}  // namespace store_test
