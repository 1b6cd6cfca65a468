// Temporary directories, whole-file helpers and a recorded press.
#include "press_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "io_error.h"
#include "io_result.h"
#include "sum_action.h"

namespace summa::test {

namespace {

// Writes through to the caller's Labels, so texts shown before a failure survive the exception,
// and a label never shown keeps its caption.
class RecordingDisplay final : public SumDisplay {
 public:
  explicit RecordingDisplay(Labels& labels) : labels_(labels) {}
  void ShowFirstNumber(std::string_view text) override { labels_[0] = text; }
  void ShowSecondNumber(std::string_view text) override { labels_[1] = text; }
  void ShowSum(std::string_view text) override { labels_[2] = text; }

 private:
  Labels& labels_;
};

}  // namespace

void WriteUsualFiles(const fs::path& dir) {
  WriteFileBytes(dir / "zifra.txt", "12 30");
  WriteFileBytes(dir / "otvet.txt", kPreviousOtvet);
}

std::ostream& operator<<(std::ostream& out, const PressResult& result) {
  out << "labels {" << result.labels[0] << ", " << result.labels[1] << ", " << result.labels[2]
      << "}, code " << result.code << " \"" << result.box_text << "\", otvet.txt ";
  if (result.otvet) {
    out << result.otvet->size() << " bytes";
  } else {
    out << "absent";
  }
  if (result.zifra_changed) out << ", zifra.txt changed";
  return out << ", handles left " << result.handles_left;
}

PressResult PressIn(const fs::path& dir) {
  PressResult result;
  // A code left pending by earlier work in this thread must not be taken for one of this press.
  IOResultCode = 0;
  const std::optional<std::string> zifra_before = ReadFileBytes(dir / "zifra.txt");
  // Counted after the read above and again before the reads below, so only the press lies between
  // the two counts. Whatever the counting itself opens is in both and cancels out.
  const int handles_before = OpenHandleCount();
  {
    const ScopedWorkingDirectory in_dir(dir);
    RecordingDisplay display(result.labels);
    try {
      RunSumAction(display);
    } catch (const EInOutError& failure) {
      result.code = failure.ErrorCode();
      result.box_text = FailureBoxText(failure.Message());
    }
  }
  result.handles_left = OpenHandleCount() - handles_before;
  result.otvet = ReadFileBytes(dir / "otvet.txt");
  // Compares optionals: a file missing both times is unchanged, while one that appeared or
  // vanished counts as changed.
  result.zifra_changed = ReadFileBytes(dir / "zifra.txt") != zifra_before;
  return result;
}

void ExpectOutcome(const PressResult& result, const Expected& expected, std::string_view row) {
  // The trace adds the row and the whole result to each failed check below, so they need no
  // message of their own.
  SCOPED_TRACE(testing::Message() << "row \"" << row << "\": " << result);
  EXPECT_EQ(result.code, expected.code);
  EXPECT_EQ(result.box_text, expected.box_text);
  // A press that fails before showing anything must leave all three captions, not just some.
  EXPECT_EQ(result.labels, expected.labels_shown ? expected.labels : kCaptions);
  // An absent file and an empty one differ here, since both sides are optional.
  EXPECT_EQ(result.otvet, expected.otvet);
  EXPECT_FALSE(result.zifra_changed);
  EXPECT_EQ(result.handles_left, 0);
}

void ExpectPress(const PressResult& result, const Expected& expected, const fs::path& dir,
                 std::string_view row) {
  ExpectOutcome(result, expected, row);
  EXPECT_EQ(FilesHeldAfterPress(dir), "") << "row \"" << row << "\"";
}

// Tries both files even if the first is held, joining the entries with a comma: "zifra.txt: 32,
// otvet.txt: 32".
std::string FilesHeldAfterPress(const fs::path& dir) {
  std::string held;
  for (const char* name : {"zifra.txt", "otvet.txt"}) {
    const fs::path path = dir / name;
    std::error_code error;
    // With the error code a missing file does not throw; it passes both filters and is then
    // created by the attempt below.
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) continue;
    // The permission filter covers regular files only, so a device is tried whatever its mode.
    if (fs::is_regular_file(status) &&
        (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
      continue;
    }
    // Code 0 means the open worked and, with the file now truncated, there is nothing to report.
    if (const std::int32_t code = CreateForWritingElsewhere(path); code != 0) {
      held += std::string(held.empty() ? "" : ", ") + name + ": " + std::to_string(code);
    }
  }
  return held;
}

}  // namespace summa::test
