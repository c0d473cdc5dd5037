#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/store/DataFolder.h"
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
        {nullptr, nullptr, "./overtake-data"},
        {nullptr, "", "./overtake-data"},
    };
    DataFolder::Set({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::Get(), std::filesystem::path(c.expected));
    }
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
