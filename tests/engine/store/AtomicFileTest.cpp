#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/store/StoreTestSupport.h"

namespace store_test {
namespace {

using engine::AtomicFile;

class AtomicFileTest : public ::testing::Test {
protected:
    ~AtomicFileTest() override { AtomicFile::SetFaultHookForTests(nullptr); }
    testing_support::TempDataFolder folder;
};

TEST_F(AtomicFileTest, WritesReplaceAndReadBack) {
    const auto path = folder.Path() / "nested" / "deeper" / "file.json";
    EXPECT_EQ(AtomicFile::Read(path).status, AtomicFile::ReadStatus::Missing);

    ASSERT_EQ(AtomicFile::Write(path, "first, and longer"), std::nullopt);
    ASSERT_EQ(AtomicFile::Write(path, std::string("sec\0nd", 6)), std::nullopt);
    const auto read = AtomicFile::Read(path);
    EXPECT_EQ(read.status, AtomicFile::ReadStatus::Read);
    EXPECT_EQ(read.text, std::string("sec\0nd", 6));
    EXPECT_EQ(FolderListing(path.parent_path()), std::vector<std::string>{"file.json"});
}

TEST_F(AtomicFileTest, ReadFailureIsNotMissing) {
    // A regular file by its type whose every read fails.
    const auto path = folder.Path() / "failing.json";
    std::filesystem::create_symlink("/proc/self/mem", path);
    const auto read = AtomicFile::Read(path);
    EXPECT_EQ(read.status, AtomicFile::ReadStatus::Failed);
    EXPECT_NE(read.error.find("failing.json"), std::string::npos) << read.error;
}

TEST_F(AtomicFileTest, OnlyRegularFilesUpToTheCapAreRead) {
    const auto path = folder.Path() / "file.json";
    WriteText(path, "0123456789");
    EXPECT_EQ(AtomicFile::Read(path, 10).text, "0123456789") << "the cap itself is allowed";
    const auto over = AtomicFile::Read(path, 9);
    EXPECT_EQ(over.status, AtomicFile::ReadStatus::Unusable);
    EXPECT_EQ(over.error, "is larger than 9 bytes");
    EXPECT_EQ(over.text, "");
}

TEST_F(AtomicFileTest, InterruptedWriteLeavesThePreviousFileIntact) {
    const auto path = folder.Path() / "file.json";
    const std::string previous = "{\"kept\":true}";
    for (const auto step : {AtomicFile::Step::CreateTemp, AtomicFile::Step::WriteText,
                            AtomicFile::Step::Sync, AtomicFile::Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        ASSERT_EQ(AtomicFile::Write(path, previous), std::nullopt);
        AtomicFile::SetFaultHookForTests([step](AtomicFile::Step at) { return at == step; });
        const auto error = AtomicFile::Write(path, std::string(4096, 'x'));
        AtomicFile::SetFaultHookForTests(nullptr);

        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("file.json"), std::string::npos) << *error;
        EXPECT_EQ(ReadText(path), previous);
        EXPECT_EQ(FolderListing(folder.Path()), std::vector<std::string>{"file.json"})
            << "no temporary file left behind";
    }
}

TEST_F(AtomicFileTest, FailedFirstWriteLeavesNoFile) {
    const auto path = folder.Path() / "file.json";
    AtomicFile::SetFaultHookForTests(
        [](AtomicFile::Step at) { return at == AtomicFile::Step::Sync; });
    EXPECT_TRUE(AtomicFile::Write(path, "text").has_value());
    EXPECT_TRUE(FolderListing(folder.Path()).empty());
}

TEST_F(AtomicFileTest, RealFailuresAreReported) {
    // A folder that is a file, and a target that is a folder.
    WriteText(folder.Path() / "plain", "x");
    EXPECT_TRUE(AtomicFile::Write(folder.Path() / "plain" / "file.json", "text").has_value());

    std::filesystem::create_directory(folder.Path() / "taken");
    WriteText(folder.Path() / "taken" / "inside", "x");
    EXPECT_TRUE(AtomicFile::Write(folder.Path() / "taken", "text").has_value());
    EXPECT_EQ(FolderListing(folder.Path()), (std::vector<std::string>{"plain", "taken"}));
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(AtomicFileTest, StaleTemporariesAreThoseOfEndedWritersAndOfThisProcess) {
    const auto path = folder.Path() / "save.json";
    const std::string ended = std::to_string(EndedProcess());
    const std::string self = std::to_string(::getpid());
    WriteText(path, "{}");
    struct Entry {
        std::string name;
        bool removed;
    };
    const Entry entries[] = {
        {"save.json.tmp-" + ended + "-1", true},
        {"save.json.tmp-" + self + "-12", true},
        {"save.json.tmp-1-3", false},  // a live process: it may be writing now
        {"save.json.tmp-" + ended, false},
        {"save.json.tmp-" + ended + "-1x", false},
        {"save.json.tmp--1-1", false},
        {"prefs.json.tmp-" + ended + "-1", false},  // another file's
        {"save.json.corrupt-1", false},
    };
    for (const Entry& e : entries) WriteText(folder.Path() / e.name, "partial");
    std::filesystem::create_directory(folder.Path() / ("save.json.tmp-" + ended + "-2"));

    std::vector<std::string> removed;
    for (const auto& file : AtomicFile::RemoveStaleTemporaries(path))
        removed.push_back(file.filename().string());
    std::sort(removed.begin(), removed.end());

    std::vector<std::string> expectedRemoved;
    std::vector<std::string> expectedLeft = {"save.json", "save.json.tmp-" + ended + "-2"};
    for (const Entry& e : entries) (e.removed ? expectedRemoved : expectedLeft).push_back(e.name);
    std::sort(expectedRemoved.begin(), expectedRemoved.end());
    std::sort(expectedLeft.begin(), expectedLeft.end());
    EXPECT_EQ(removed, expectedRemoved);
    EXPECT_EQ(FolderListing(folder.Path()), expectedLeft);

    EXPECT_TRUE(AtomicFile::RemoveStaleTemporaries(folder.Path() / "absent" / "x.json").empty());
}

}  // namespace
}  // namespace store_test
