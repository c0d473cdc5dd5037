#include <gtest/gtest.h>

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <optional>
#include <string>

#include "engine/store/DataFolder.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace store_test {
namespace {

using engine::DataFolder;

// Sets or clears an environment variable for the scope, restoring it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, DefaultFollowsTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/overtake"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/overtake"},
        {"", "/home/p", "/home/p/.local/share/overtake"},
        {nullptr, "/home/p", "/home/p/.local/share/overtake"},
        // Without HOME: the account's home directory from the password database.
        {nullptr, nullptr, nullptr},
        {nullptr, "", nullptr},
        {nullptr, "relative/home", nullptr},
    };
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const std::filesystem::path accountFolder =
        std::filesystem::path(account->pw_dir) / ".local" / "share" / "overtake";
    DataFolder::Set({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home ? c.home : "(unset)");
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::Get(),
                  c.expected ? std::filesystem::path(c.expected) : accountFolder);
    }
}

TEST(DataFolder, PrepareRefusesAFolderThatCannotHoldTheSave) {
    testing_support::TempDataFolder temp;
    struct Case {
        const char* label;
        std::function<std::filesystem::path()> make;
        std::string problem;  // empty: usable
    };
    const bool root = ::geteuid() == 0;
    const Case cases[] = {
        {"missing: created", [&] { return temp.Path() / "new" / "deeper"; }, ""},
        {"an empty folder", [&] { return temp.Path(); }, ""},
        {"a file",
         [&] {
             WriteText(temp.Path() / "file", "x");
             return temp.Path() / "file";
         },
         "it is not a folder"},
        {"/proc", [] { return std::filesystem::path("/proc"); }, "cannot write in it"},
        {"a save that cannot be read",
         [&] {
             std::filesystem::create_directories(temp.Path() / "bad");
             std::filesystem::create_symlink("/proc/self/mem", temp.Path() / "bad" / "save.json");
             return temp.Path() / "bad";
         },
         "cannot read \"" + (temp.Path() / "bad" / "save.json").string() +
             "\": Input/output error"},
        {"a save that is a FIFO: its store sets it aside",
         [&] {
             std::filesystem::create_directories(temp.Path() / "fifo");
             ::mkfifo((temp.Path() / "fifo" / "save.json").c_str(), 0600);
             return temp.Path() / "fifo";
         },
         ""},
        {"unwritable",
         [&] {
             std::filesystem::create_directories(temp.Path() / "ro");
             std::filesystem::permissions(
                 temp.Path() / "ro",
                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
             return temp.Path() / "ro";
         },
         root ? "" : "cannot write in it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto folder = c.make();
        const std::string problem = DataFolder::Prepare(folder);
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "");
            EXPECT_TRUE(std::filesystem::is_directory(folder));
        } else {
            EXPECT_TRUE(problem.starts_with(c.problem)) << problem;
        }
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".write-probe"))
                << "the probe is removed";
    }
    std::filesystem::permissions(temp.Path() / "ro", std::filesystem::perms::owner_all);
}

TEST(DataFolder, OneLockHolderAtATime) {
    testing_support::TempDataFolder temp;
    std::filesystem::create_directories(temp.Path());
    {
        engine::DataFolderLock first(temp.Path());
        ASSERT_TRUE(first.Held()) << first.Error();
        engine::DataFolderLock second(temp.Path());
        EXPECT_FALSE(second.Held());
        EXPECT_EQ(second.Error(), "it is in use by another game");
        EXPECT_TRUE(second.InUse());
        EXPECT_FALSE(first.InUse());

        // Another process, as a second game would be.
        const pid_t child = ::fork();
        if (child == 0) ::_exit(engine::DataFolderLock(temp.Path()).Held() ? 1 : 0);
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child was refused";
    }
    engine::DataFolderLock again(temp.Path());
    EXPECT_TRUE(again.Held()) << "released with its holder";
    EXPECT_FALSE(engine::DataFolderLock(temp.Path() / "missing").Held());
}

TEST(DataFolder, SetOverridesTheDefaultAndIsCreatedOnFirstWrite) {
    testing_support::TempDataFolder temp;
    const auto folder = temp.Path() / "not" / "yet";
    DataFolder::Set(folder);
    EXPECT_EQ(DataFolder::Get(), folder);
    engine::SaveStore::Reset();
    EXPECT_FALSE(std::filesystem::exists(folder));

    ASSERT_TRUE(engine::SaveStore::Save("Progress", Progress{}));
    EXPECT_TRUE(std::filesystem::exists(folder / "save.json"));
}

}  // namespace
}  // namespace store_test
