// Presses that fail for real reasons the machine can make on every platform:
// missing files, directories in the files' place, malformed numbers, a
// read-only result file, files held open by another open.
#include <gtest/gtest.h>

#include "io_result.h"
#include "number_reader.h"
#include "press_fixture.h"
#include "result_writer.h"
#include "sharing_cases.h"

namespace summa::test {
namespace {

struct MadeCase {
  const char* name;
  void (*arrange)(const TempDir& dir);  // run after WriteUsualFiles
  Expected expected;
};

const MadeCase kMadeCases[] = {
    // Step 3: the input cannot be opened; nothing is shown or written.
    {"input missing, no output yet",
     [](const TempDir& dir) {
       fs::remove(dir / "zifra.txt");
       fs::remove(dir / "otvet.txt");
     },
     {2, "File not found.", false, std::nullopt}},
    {"input missing",
     [](const TempDir& dir) { fs::remove(dir / "zifra.txt"); },
     {2, "File not found.", false, kPreviousOtvet}},
    {"input is a directory",
     [](const TempDir& dir) {
       fs::remove(dir / "zifra.txt");
       fs::create_directory(dir / "zifra.txt");
     },
     {5, "File access denied.", false, kPreviousOtvet}},
    // Step 4: a token that is no number, first or second.
    {"first token malformed",
     [](const TempDir& dir) { WriteFileBytes(dir / "zifra.txt", "12abc 30"); },
     {106, "Invalid numeric input.", false, kPreviousOtvet}},
    {"second token malformed",
     [](const TempDir& dir) { WriteFileBytes(dir / "zifra.txt", "12 1,5"); },
     {106, "Invalid numeric input.", false, kPreviousOtvet}},
    // Step 8: the output cannot be created; the labels already show the sum.
    {"output is a directory",
     [](const TempDir& dir) {
       fs::remove(dir / "otvet.txt");
       fs::create_directory(dir / "otvet.txt");
     },
     {5, "File access denied.", true, std::nullopt}},
};

TEST(FailedPressTest, FaultsMadeReal) {
  for (const MadeCase& c : kMadeCases) {
    const TempDir dir;
    WriteUsualFiles(dir.path());
    c.arrange(dir);
    const bool otvet_was_directory = fs::is_directory(dir / "otvet.txt");
    const PressResult result = PressIn(dir.path());
    EXPECT_EQ(fs::is_directory(dir / "otvet.txt"), otvet_was_directory) << c.name;
    ExpectPress(result, c.expected, dir.path(), c.name);
  }
}

TEST(FailedPressTest, ReadOnlyOutputIsRefusedAndKept) {
  const TempDir dir;
  if (!ReadOnlyFilesAreEnforced(dir.path())) {
    GTEST_SKIP() << "this system lets the process write read-only files";
  }
  WriteUsualFiles(dir.path());
  fs::permissions(dir / "otvet.txt",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ExpectPress(PressIn(dir.path()), {5, "File access denied.", true, kPreviousOtvet}, dir.path(),
              "read-only output");
}

// The other open lives in this process: share rules bind two opens of one
// process just as they bind two programs.
TEST(FailedPressTest, FileHeldByAnotherOpen) { ExpectSharingCases<HeldFile>(); }

TEST(FailedPressTest, NextPressStartsAfresh) {
  const TempDir dir;
  ASSERT_EQ(PressIn(dir.path()).code, 2);
  WriteFileBytes(dir / "zifra.txt", "12 30");
  ExpectPress(PressIn(dir.path()), {0, "", true, kOtvet12And30}, dir.path(), "after a failure");
}

// Names with a directory part, which the press's fixed names never have.
TEST(OpenTest, RefusedNamesLeaveTheFileClosed) {
  struct NameCase {
    const char* name;
    bool for_writing;
    std::int32_t code;
  };
  const NameCase cases[] = {
      {"missing.txt", false, 2},
      {"nodir/zifra.txt", false, 3},
      {"plain.txt/zifra.txt", false, 3},  // a file where a directory should be
      {"subdir", false, 5},
      {"nodir/otvet.txt", true, 3},
      {"plain.txt/otvet.txt", true, 3},
      {"subdir", true, 5},
  };
  const TempDir dir;
  WriteFileBytes(dir / "plain.txt", "1 2");
  fs::create_directory(dir / "subdir");
  const ScopedWorkingDirectory in_dir(dir.path());
  for (const NameCase& c : cases) {
    TextFileVar f;
    BindTextFile(f, c.name);
    IOResultCode = 0;
    if (c.for_writing) {
      OpenForWriting(f);
    } else {
      OpenForReading(f);
    }
    EXPECT_EQ(IOResultCode, c.code) << c.name << (c.for_writing ? " for writing" : " for reading");
    EXPECT_EQ(f.mode, FileMode::kClosed) << c.name;
  }
  IOResultCode = 0;
  EXPECT_FALSE(fs::exists(dir / "nodir"));
  EXPECT_EQ(ReadFileBytes(dir / "plain.txt"), "1 2");
}

}  // namespace
}  // namespace summa::test
