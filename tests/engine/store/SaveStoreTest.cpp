#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/engine/store/StoreTestSupport.h"

namespace store_test {
namespace {

using engine::kMaxJsonDepth;
using engine::LogLevel;
using engine::SaveStore;

class SaveStoreTest : public StoreTest {
protected:
    std::filesystem::path SaveFile() const { return File("save.json"); }
    std::string Quoted(const std::filesystem::path& path) const {
        return fmt::format("\"{}\"", path.string());
    }
};

TEST_F(SaveStoreTest, RecordsAndListsRoundTripThroughTheFile) {
    const Garage garage = SampleGarage();
    ASSERT_TRUE(SaveStore::Save("Progress", garage.progress));
    ASSERT_TRUE(SaveStore::Save("Machines", garage.machines));
    ASSERT_TRUE(SaveStore::Save("Garage", garage));
    SaveStore::Reset();

    EXPECT_TRUE(SaveStore::HasKey("Progress"));
    EXPECT_EQ(SaveStore::Load("Progress", Progress{}), garage.progress);
    EXPECT_EQ(SaveStore::Load("Machines", std::vector<Machine>{}), garage.machines);
    EXPECT_EQ(SaveStore::Load("Garage", Garage{}), garage);

    const auto file = nlohmann::json::parse(ReadText(SaveFile()));
    EXPECT_EQ(file["Progress"]["money"], 123456789012LL);
    EXPECT_EQ(file["Machines"].size(), 2u);

    ASSERT_TRUE(SaveStore::DeleteKey("Machines"));
    SaveStore::Reset();
    EXPECT_FALSE(SaveStore::HasKey("Machines"));
    EXPECT_TRUE(SaveStore::HasKey("Progress"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(SaveStoreTest, AListOfPlainValuesRoundTrips) {
    const std::vector<int> laps{3, 5};
    ASSERT_TRUE(SaveStore::Save("Laps", laps));
    SaveStore::Reset();
    EXPECT_EQ(SaveStore::Load("Laps", std::vector<int>{}), laps);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(SaveStoreTest, StoredRecordsReadOverTheDefault) {
    struct Case {
        const char* label;
        const char* stored;  // the value under "Progress" in the file
        Progress expected;
        const char* error;  // the read error logged, if any
    };
    const Progress fallback{"fallback", 100, 10};
    const Case cases[] = {
        {"missing fields keep the default's", R"({"xp": 50})", {"fallback", 100, 50}, nullptr},
        {"unknown keys are ignored",
         R"({"money": 7, "legacyBonus": [1, 2]})",
         {"fallback", 7, 10},
         nullptr},
        {"wrong type gives the whole default", R"({"money": 7, "xp": "many"})", fallback,
         "xp: expected an integer, got string"},
        {"null into a string", R"({"selected": null})", fallback,
         "selected: expected a string, got null"},
        {"list where a record is", R"([{"money": 7}])", fallback, "expected an object, got array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteText(SaveFile(), std::string(R"({"Progress": )") + c.stored + "}");
        SaveStore::Reset();
        log.Clear();
        EXPECT_EQ(SaveStore::Load("Progress", fallback), c.expected);
        if (c.error == nullptr) {
            EXPECT_EQ(log.Lines().size(), 0u);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error,
                                std::string(R"(SaveStore: "Progress" could not be read ()") +
                                    c.error + "); using the default"),
                      1);
        }
    }
    log.Clear();
    EXPECT_EQ(SaveStore::Load("Absent", fallback), fallback);
    EXPECT_EQ(log.Lines().size(), 0u) << "a missing key is no error";
}

TEST_F(SaveStoreTest, NonFiniteValuesAreNotSaved) {
    const Garage garage = SampleGarage();
    ASSERT_TRUE(SaveStore::Save("Machines", garage.machines));
    const std::string before = ReadText(SaveFile());

    auto spoilt = garage.machines;
    spoilt[1].springs.damper = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(SaveStore::Save("Machines", spoilt));
    EXPECT_EQ(
        log.Count(
            LogLevel::Error,
            R"(SaveStore: "Machines" not saved: [1].springs.damper: cannot write a non-finite number)"),
        1);
    EXPECT_EQ(ReadText(SaveFile()), before);
    EXPECT_EQ(SaveStore::Load("Machines", std::vector<Machine>{}), garage.machines);
}

TEST_F(SaveStoreTest, InterruptedSaveKeepsTheFileAndTheStore) {
    const Progress first{"one", 1, 1};
    ASSERT_TRUE(SaveStore::Save("Progress", first));
    const std::string before = ReadText(SaveFile());

    for (const auto step :
         {engine::AtomicFile::Step::CreateTemp, engine::AtomicFile::Step::WriteText,
          engine::AtomicFile::Step::Sync, engine::AtomicFile::Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        log.Clear();
        engine::AtomicFile::SetFaultHookForTests(
            [step](engine::AtomicFile::Step at) { return at == step; });
        EXPECT_FALSE(SaveStore::Save("Progress", Progress{"two", 2, 2}));
        EXPECT_FALSE(SaveStore::DeleteKey("Progress"));
        engine::AtomicFile::SetFaultHookForTests(nullptr);

        EXPECT_EQ(log.CountContaining("SaveStore: save failed: "), 2);
        EXPECT_EQ(ReadText(SaveFile()), before);
        EXPECT_EQ(FolderListing(folder.Path()), std::vector<std::string>{"save.json"});
        EXPECT_EQ(SaveStore::Load("Progress", Progress{}), first) << "memory matches the file";
    }
}

TEST_F(SaveStoreTest, BatchWritesItsKeysTogetherOrNotAtAll) {
    ASSERT_TRUE(SaveStore::Batch().Put("Progress", Progress{"one", 1, 1}).Put("Count", 1).Commit());
    const std::string before = ReadText(SaveFile());

    // The second file write of the old two-save way is the one that fails: a batch makes one.
    int renames = 0;
    engine::AtomicFile::SetFaultHookForTests([&renames](engine::AtomicFile::Step at) {
        return at == engine::AtomicFile::Step::Rename && ++renames > 1;
    });
    EXPECT_TRUE(SaveStore::Batch().Put("Progress", Progress{"two", 2, 2}).Put("Count", 2).Commit());
    engine::AtomicFile::SetFaultHookForTests(nullptr);
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(SaveStore::Load("Progress", Progress{}), (Progress{"two", 2, 2}));
    EXPECT_EQ(SaveStore::Load("Count", 0), 2);

    // A failed write lands neither key; a value that cannot be written stops the whole batch.
    ASSERT_TRUE(SaveStore::Batch().Put("Progress", Progress{"one", 1, 1}).Put("Count", 1).Commit());
    engine::AtomicFile::SetFaultHookForTests(
        [](engine::AtomicFile::Step at) { return at == engine::AtomicFile::Step::Sync; });
    EXPECT_FALSE(
        SaveStore::Batch().Put("Progress", Progress{"two", 2, 2}).Put("Count", 2).Commit());
    engine::AtomicFile::SetFaultHookForTests(nullptr);
    EXPECT_FALSE(SaveStore::Batch()
                     .Put("Progress", Progress{"three", 3, 3})
                     .Put("Machines", std::vector<Machine>{Machine{.topSpeed = std::nanf("")}})
                     .Commit());
    EXPECT_EQ(ReadText(SaveFile()), before);
    EXPECT_EQ(SaveStore::Load("Progress", Progress{}), (Progress{"one", 1, 1}));
    EXPECT_EQ(SaveStore::Load("Count", 0), 1);
}

TEST_F(SaveStoreTest, CorruptFileIsMovedAsideAndNeverOverwritten) {
    struct Case {
        const char* label;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"malformed", R"({"Progress": {"money": 5})", "is not valid JSON"},
        {"truncated to nothing", "", "is not valid JSON"},
        {"not an object", R"("Progress")", "is not a JSON object"},
        // Would overflow the stack when written back.
        {"nested too deeply", R"({"Progress": )" + NestedArrays(100000) + "}",
         "is nested deeper than 64 levels"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteText(SaveFile(), c.text);
        log.Clear();
        SaveStore::Reset();

        const auto aside = File("save.json.corrupt-" + std::to_string(++n));
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(
            log.Count(LogLevel::Error, "SaveStore: " + Quoted(SaveFile()) + " " + c.reason +
                                           "; moved it to " + Quoted(aside) + " and started empty"),
            1);
        EXPECT_FALSE(SaveStore::HasKey("Progress"));
        EXPECT_EQ(SaveStore::Load("Progress", Progress{}), Progress{});

        ASSERT_TRUE(SaveStore::Save("Progress", Progress{"new", 1, 1}));
        EXPECT_EQ(ReadText(aside), c.text);
        EXPECT_EQ(ReadText(SaveFile()), R"({"Progress":{"selected":"new","money":1,"xp":1}})"
                                        "\n")
            << "written compactly, fields in declared order";
    }
}

TEST_F(SaveStoreTest, UnreadableFileIsLeftInPlaceAndNotWrittenOver) {
    struct Case {
        const char* label;
        std::function<void()> spoil;
        std::function<void()> mend;
        std::string error;
    };
    const bool root = ::geteuid() == 0;
    const Case cases[] = {
        // A regular file by its type whose every read fails, which root meets too.
        {"a read error", [&] { std::filesystem::create_symlink("/proc/self/mem", SaveFile()); },
         [&] { std::filesystem::remove(SaveFile()); },
         "cannot read " + Quoted(SaveFile()) + ": Input/output error"},
        {"no permission to read",
         [&] {
             WriteText(SaveFile(), R"({"Progress": {"money": 5}})");
             std::filesystem::permissions(SaveFile(), std::filesystem::perms::none);
         },
         [&] { std::filesystem::permissions(SaveFile(), std::filesystem::perms::owner_all); },
         "cannot open " + Quoted(SaveFile()) + ": Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Root reads the file anyway.
        if (root && c.error.ends_with("Permission denied")) continue;
        c.spoil();
        log.Clear();
        SaveStore::Reset();
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(
            log.Count(LogLevel::Error, "SaveStore: " + Quoted(SaveFile()) + " could not be read (" +
                                           c.error + "); left it in place and started empty"),
            1);
        EXPECT_FALSE(SaveStore::HasKey("Progress"));

        EXPECT_FALSE(SaveStore::Save("Progress", Progress{"new", 1, 1}));
        EXPECT_EQ(log.Count(LogLevel::Error, "SaveStore: save failed: " + Quoted(SaveFile()) +
                                                 " could not be read and is not written over"),
                  1);
        EXPECT_EQ(FolderListing(folder.Path()), std::vector<std::string>{"save.json"});

        // Readable again: the next open reads it.
        c.mend();
        SaveStore::Reset();
        EXPECT_TRUE(SaveStore::Save("Progress", Progress{"new", 1, 1}));
        std::filesystem::remove(SaveFile());
    }
}

// The file is kept as its keys' texts: a save rewrites only its own key, so what this build
// cannot read (a value of a newer build, a damaged one) is written back exactly as it was, and
// keys keep their places.
TEST_F(SaveStoreTest, ASaveRewritesOnlyItsOwnKeyAndKeepsTheOthersByteForByte) {
    WriteText(SaveFile(),
              " {\"Progress\" : {\"money\": \"lots\"},\n \"Future\": {\"deep\": [1, 2.50, "
              "\"\\u00e9\"]}, \"Count\": 1 }");
    SaveStore::Reset();
    const auto before = SaveStore::Writes();
    EXPECT_EQ(SaveStore::Load("Count", 0), 1);
    ASSERT_TRUE(SaveStore::Save("Count", 2));
    ASSERT_TRUE(SaveStore::Save("Added", Progress{"new", 1, 1}));
    EXPECT_EQ(ReadText(SaveFile()),
              "{\"Progress\":{\"money\": \"lots\"},\"Future\":{\"deep\": [1, 2.50, \"\\u00e9\"]},"
              "\"Count\":2,\"Added\":{\"selected\":\"new\",\"money\":1,\"xp\":1}}\n");
    ASSERT_TRUE(SaveStore::DeleteKey("Future"));
    EXPECT_EQ(ReadText(SaveFile()),
              "{\"Progress\":{\"money\": \"lots\"},\"Count\":2,\"Added\":{\"selected\":\"new\","
              "\"money\":1,\"xp\":1}}\n");
    EXPECT_EQ((SaveStore::Writes()), (SaveStore::WriteCounts{before.written + 3, before.failed}));

    // A failed write, or a value that cannot be written, counts as a failure.
    engine::AtomicFile::SetFaultHookForTests(
        [](engine::AtomicFile::Step at) { return at == engine::AtomicFile::Step::Rename; });
    EXPECT_FALSE(SaveStore::Save("Count", 3));
    engine::AtomicFile::SetFaultHookForTests(nullptr);
    EXPECT_FALSE(SaveStore::Save("Count", std::nanf("")));
    EXPECT_EQ((SaveStore::Writes()),
              (SaveStore::WriteCounts{before.written + 3, before.failed + 2}));

    // A byte-order mark in front, as some editors write it.
    WriteText(SaveFile(), "\xEF\xBB\xBF{\"Count\": 7}");
    SaveStore::Reset();
    EXPECT_EQ(SaveStore::Load("Count", 0), 7);
}

struct Link {
    std::shared_ptr<Link> next;
};
ENGINE_JSON_RECORD(Link, next);

// A chain of `objects` nested objects.
Link Chain(int objects) {
    Link head;
    for (int i = 1; i < objects; ++i) head = Link{std::make_shared<Link>(head)};
    return head;
}

// The file itself must stay within the nesting limit: a value sits one level down under its
// key, and a list's element two.
TEST_F(SaveStoreTest, WhatIsSavedKeepsTheWholeFileWithinTheNestingLimit) {
    ASSERT_TRUE(SaveStore::Save("Chain", Chain(kMaxJsonDepth - 1)));
    ASSERT_TRUE(SaveStore::Save("Chains", std::vector<Link>{Chain(1), Chain(kMaxJsonDepth - 2)}));
    log.Clear();
    EXPECT_FALSE(SaveStore::Save("Chain", Chain(kMaxJsonDepth)));
    EXPECT_FALSE(SaveStore::Save("Chains", std::vector<Link>{Chain(kMaxJsonDepth - 1)}));
    EXPECT_EQ(
        log.Count(LogLevel::Error, R"(SaveStore: "Chain" not saved: nested deeper than 64 levels)"),
        1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        R"(SaveStore: "Chains" not saved: nested deeper than 64 levels)"),
              1);

    log.Clear();
    SaveStore::Reset();
    EXPECT_EQ(log.Lines().size(), 0u) << "the file reads back";
    EXPECT_TRUE(SaveStore::HasKey("Chain"));
    EXPECT_EQ(SaveStore::Load("Chains", std::vector<Link>{}).size(), 2u);
}

// A list is read element by element: an element that cannot be read costs the whole list, and
// its error names it as a whole read would.
TEST_F(SaveStoreTest, AListReadsElementByElementWithTheWholeListsErrors) {
    const Garage garage = SampleGarage();
    ASSERT_TRUE(SaveStore::Save("Machines", garage.machines));
    EXPECT_EQ(SaveStore::Load("Machines", std::vector<Machine>{}), garage.machines);
    const std::vector<Machine> fallback{Machine{}};
    struct Case {
        const char* stored;
        const char* error;
    };
    const Case cases[] = {
        {R"([{"price": 1}, {"price": "x"}])", "[1].price: expected an integer, got string"},
        {R"([{"springs": {"damper": true}}])",
         "[0].springs.damper: expected a number, got boolean"},
        {R"({"price": 1})", "expected an array, got object"},
        {R"([{"price": 1},5])", "[1]: expected an object, got number"},
        {R"( [ ] )", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteText(SaveFile(), std::string(R"({"Machines": )") + c.stored + "}");
        SaveStore::Reset();
        log.Clear();
        const auto read = SaveStore::Load("Machines", fallback);
        if (c.error == nullptr) {
            EXPECT_TRUE(read.empty());
            EXPECT_EQ(log.Lines().size(), 0u);
        } else {
            EXPECT_EQ(read, fallback);
            EXPECT_EQ(log.Count(LogLevel::Error,
                                std::string(R"(SaveStore: "Machines" could not be read ()") +
                                    c.error + "); using the default"),
                      1);
        }
    }
}

TEST_F(SaveStoreTest, OpeningRemovesTemporaryFilesOfEndedWrites) {
    const auto stale = File("save.json.tmp-" + std::to_string(::getpid()) + "-7");
    WriteText(stale, std::string(1000, 'x'));
    log.Clear();
    SaveStore::Reset();
    EXPECT_EQ(FolderListing(folder.Path()), std::vector<std::string>{});
    EXPECT_EQ(log.Count(LogLevel::Info,
                        "SaveStore: removed " + Quoted(stale) + ", left by an interrupted write"),
              1);
}

}  // namespace
}  // namespace store_test
