#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <limits>

#include "tests/engine/store/StoreTestSupport.h"

namespace store_test {
namespace {

using engine::LogLevel;
using engine::Preferences;

class PreferencesTest : public StoreTest {
protected:
    std::filesystem::path PrefsFile() const { return File("preferences.json"); }
    std::string Quoted(const std::filesystem::path& path) const {
        return fmt::format("\"{}\"", path.string());
    }
};

TEST_F(PreferencesTest, ValuesKeepTheirTypesThroughTheFile) {
    Preferences::SetString("rebinds", R"({"bindings":[{"path":"<Keyboard>/w"}]})");
    Preferences::SetInt("quality", -3);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetFloat("whole", 3.0f);
    Preferences::SetString("name", "");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reset();

    EXPECT_EQ(Preferences::GetString("rebinds"), R"({"bindings":[{"path":"<Keyboard>/w"}]})");
    EXPECT_EQ(Preferences::GetInt("quality"), -3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("whole"), 3.0f);
    EXPECT_TRUE(Preferences::HasKey("name"));
    EXPECT_EQ(Preferences::GetString("name", "unset"), "");

    // Another type's getter, or a missing key, gives the default.
    EXPECT_EQ(Preferences::GetInt("whole", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("quality", 7.0f), 7.0f);
    EXPECT_EQ(Preferences::GetString("quality", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("rebinds", 7), 7);
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Preferences::GetString("missing"), "");

    // Setting another type replaces the value and its type.
    Preferences::SetInt("volume", 2);
    EXPECT_EQ(Preferences::GetInt("volume"), 2);
    EXPECT_EQ(Preferences::GetFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(PreferencesTest, DeletesAndUnsavedChanges) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    ASSERT_TRUE(Preferences::Save());

    Preferences::DeleteKey("a");
    Preferences::DeleteKey("never there");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    Preferences::SetInt("c", 3);
    Preferences::Reset();  // drops what was not saved
    EXPECT_TRUE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("c"));

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("a") || Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("a") || Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, ValuesTheFileCannotHoldAreRefused) {
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetString("name", "ok");
    struct Case {
        const char* label;
        void (*set)();
        const char* error;
    };
    const Case cases[] = {
        {"NaN", [] { Preferences::SetFloat("volume", std::numeric_limits<float>::quiet_NaN()); },
         R"(Preferences: "volume" not set: non-finite number)"},
        {"infinity",
         [] { Preferences::SetFloat("volume", -std::numeric_limits<float>::infinity()); },
         R"(Preferences: "volume" not set: non-finite number)"},
        {"text not UTF-8", [] { Preferences::SetString("name", "\xc3\x28"); },
         R"(Preferences: "name" not set: text is not valid UTF-8)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        log.Clear();
        c.set();
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
    }
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Preferences::GetString("name"), "ok");
    EXPECT_TRUE(Preferences::Save());
}

TEST_F(PreferencesTest, UnusableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* label;
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"malformed", R"({"volume": 0.5,)", "is not valid JSON"},
        {"empty", "", "is not valid JSON"},
        {"not an object", R"([{"volume": 0.5}])", "is not a JSON object"},
        {"a lone number", "0.5", "is not a JSON object"},
        {"nested too deeply", R"({"volume": 0.5, "rebinds": )" + NestedArrays(100000) + "}",
         "is nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        WriteText(PrefsFile(), c.text);
        log.Clear();

        Preferences::Reset();
        EXPECT_FALSE(Preferences::HasKey("volume"));
        const auto aside = File("preferences.json.corrupt-1");
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(
            log.Count(LogLevel::Error, "Preferences: " + Quoted(PrefsFile()) + " " + c.reason +
                                           "; moved it to " + Quoted(aside) + " and started empty"),
            1);
        EXPECT_EQ(ReadText(aside), c.text);
        EXPECT_FALSE(std::filesystem::exists(PrefsFile()));

        // Saving afterwards writes a fresh file and leaves the bad one alone.
        Preferences::SetInt("quality", 2);
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(ReadText(aside), c.text);
    }
}

TEST_F(PreferencesTest, AnUnusableValueCostsOnlyItsKey) {
    struct Case {
        const char* label;
        std::string value;  // under "bad", next to good values
        const char* why;
    };
    const Case cases[] = {
        {"boolean", "true", "expected a string or a number, got boolean"},
        {"null (a non-finite float)", "null", "expected a string or a number, got null"},
        {"object", R"({"a": 1})", "expected a string or a number, got object"},
        {"array", "[1, [2]]", "expected a string or a number, got array"},
        {"integer past 32 bits", "3000000000", "integer out of range"},
        {"negative integer past 32 bits", "-2147483649", "integer out of range"},
        // Too large for 64 bits too: it must not come back as a float.
        {"integer past 64 bits", "100000000000000000000", "integer out of range"},
        {"float past a float's range", "1e300", "number out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(File("preferences.json.corrupt-1"));
        const std::string text =
            R"({"quality": 2147483647, "bad": )" + c.value + R"(, "volume": 0.5, "name": "x"})";
        WriteText(PrefsFile(), text);
        log.Clear();
        Preferences::Reset();
        EXPECT_FALSE(Preferences::HasKey("bad"));
        EXPECT_EQ(Preferences::GetInt("quality"), 2147483647);
        EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
        EXPECT_EQ(Preferences::GetString("name"), "x");
        EXPECT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(
            log.Count(LogLevel::Warning, R"(Preferences: "bad" in )" + Quoted(PrefsFile()) +
                                             " could not be read (" + c.why + ") and was left out"),
            1);
        // The next save leaves the value out: the file as it was is kept first.
        const auto aside = File("preferences.json.corrupt-1");
        EXPECT_EQ(log.Count(LogLevel::Error, "Preferences: " + Quoted(PrefsFile()) +
                                                 " has 1 unreadable value; kept a copy as " +
                                                 Quoted(aside)),
                  1);
        EXPECT_EQ(ReadText(aside), text);
    }
    // The next save writes what was kept, compactly.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadText(PrefsFile()), R"({"name":"x","quality":2147483647,"volume":0.5})"
                                     "\n");
}

TEST_F(PreferencesTest, EachCorruptFileGetsItsOwnName) {
    for (const char* text : {"first", "second"}) {
        WriteText(PrefsFile(), text);
        Preferences::Reset();
    }
    EXPECT_EQ(ReadText(File("preferences.json.corrupt-1")), "first");
    EXPECT_EQ(ReadText(File("preferences.json.corrupt-2")), "second");
}

TEST_F(PreferencesTest, UnreadableFileIsLeftInPlaceAndNotWrittenOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads the file anyway";
    WriteText(PrefsFile(), R"({"quality": 3})");
    std::filesystem::permissions(PrefsFile(), std::filesystem::perms::none);
    Preferences::Reset();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("could not be read (cannot open " + Quoted(PrefsFile())), 1);
    Preferences::SetInt("quality", 1);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.Count(LogLevel::Error, "Preferences: save failed: " + Quoted(PrefsFile()) +
                                             " could not be read and is not written over"),
              1);
    EXPECT_EQ(FolderListing(folder.Path()), std::vector<std::string>{"preferences.json"});
    std::filesystem::permissions(PrefsFile(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadText(PrefsFile()), R"({"quality": 3})");
}

// A loadout is a string value to the store; the customizer reads it as a record and reports what
// it cannot read, so the copy is kept before its default replaces the value.
TEST_F(PreferencesTest, AValueItsReaderCouldNotReadIsKeptByteForByteBeforeASave) {
    const std::string text = R"({"Coupe": "{\"spoiler\":\"x\",\"engineLevel\":3}",  "quality": 2})";
    WriteText(PrefsFile(), text);
    Preferences::Reset();
    // Rewritten once already, as at a scene load, before the reader looks.
    ASSERT_TRUE(Preferences::Save());
    ASSERT_NE(ReadText(PrefsFile()), text);
    log.Clear();

    Preferences::KeepCopyOfUnreadable("Coupe");
    Preferences::KeepCopyOfUnreadable("Coupe");
    const auto aside = File("preferences.json.corrupt-1");
    EXPECT_EQ(log.Lines().size(), 1u) << "one copy per file written";
    EXPECT_EQ(log.Count(LogLevel::Error, "Preferences: " + Quoted(PrefsFile()) +
                                             " has an unreadable value under \"Coupe\"; kept a "
                                             "copy as " +
                                             Quoted(aside)),
              1);
    EXPECT_EQ(ReadText(aside), text);
    Preferences::SetString("Coupe", "{}");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadText(aside), text);
    Preferences::KeepCopyOfUnreadable("Coupe");
    EXPECT_EQ(log.Lines().size(), 1u) << "the same text is kept once, writes or not";
    EXPECT_EQ(FolderListing(folder.Path()),
              (std::vector<std::string>{"preferences.json", "preferences.json.corrupt-1"}));
}

TEST_F(PreferencesTest, FailedSaveKeepsThePreviousFile) {
    Preferences::SetInt("quality", 1);
    ASSERT_TRUE(Preferences::Save());
    const std::string before = ReadText(PrefsFile());

    Preferences::SetInt("quality", 2);
    engine::AtomicFile::SetFaultHookForTests(
        [](engine::AtomicFile::Step at) { return at == engine::AtomicFile::Step::WriteText; });
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.CountContaining("Preferences: save failed: cannot write " + Quoted(PrefsFile())),
              1);
    EXPECT_EQ(ReadText(PrefsFile()), before);

    engine::AtomicFile::SetFaultHookForTests(nullptr);
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("quality"), 1);
}

}  // namespace
}  // namespace store_test
