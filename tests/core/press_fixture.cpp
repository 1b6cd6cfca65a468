// Temporary directories, whole-file helpers and a recorded press.
#include "press_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

#include "io_error.h"
#include "io_result.h"
#include "sum_action.h"

namespace summa::test {

namespace {

// Names that two test processes started at the same moment cannot share:
// a random part and a counter, and create_directory refuses an existing one.
fs::path NewDirectoryName() {
  static std::atomic<unsigned> counter{0};
  static std::mt19937_64 random(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return fs::temp_directory_path() /
         ("summa-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
}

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

TempDir::TempDir() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = NewDirectoryName();
    if (fs::create_directory(path_)) return;
  }
  throw std::runtime_error("no fresh temporary directory");
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  // Read-only entries would stop the removal on some systems.
  for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    if (!entry.is_symlink(ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::remove_all(path_, ignored);
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const fs::path& dir)
    : previous_(fs::current_path()) {
  fs::current_path(dir);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

void WriteFileBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteUsualFiles(const fs::path& dir) {
  WriteFileBytes(dir / "zifra.txt", "12 30");
  WriteFileBytes(dir / "otvet.txt", kPreviousOtvet);
}

std::optional<std::string> ReadFileBytes(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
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
  IOResultCode = 0;
  const std::optional<std::string> zifra_before = ReadFileBytes(dir / "zifra.txt");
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
  result.zifra_changed = ReadFileBytes(dir / "zifra.txt") != zifra_before;
  return result;
}

void ExpectOutcome(const PressResult& result, const Expected& expected, std::string_view row) {
  SCOPED_TRACE(testing::Message() << "row \"" << row << "\": " << result);
  EXPECT_EQ(result.code, expected.code);
  EXPECT_EQ(result.box_text, expected.box_text);
  EXPECT_EQ(result.labels, expected.labels_shown ? expected.labels : kCaptions);
  EXPECT_EQ(result.otvet, expected.otvet);
  EXPECT_FALSE(result.zifra_changed);
  EXPECT_EQ(result.handles_left, 0);
}

void ExpectPress(const PressResult& result, const Expected& expected, const fs::path& dir,
                 std::string_view row) {
  ExpectOutcome(result, expected, row);
  EXPECT_EQ(FilesHeldAfterPress(dir), "") << "row \"" << row << "\"";
}

std::string FilesHeldAfterPress(const fs::path& dir) {
  std::string held;
  for (const char* name : {"zifra.txt", "otvet.txt"}) {
    const fs::path path = dir / name;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) continue;
    if (fs::is_regular_file(status) &&
        (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
      continue;
    }
    if (const std::int32_t code = CreateForWritingElsewhere(path); code != 0) {
      held += std::string(held.empty() ? "" : ", ") + name + ": " + std::to_string(code);
    }
  }
  return held;
}

}  // namespace summa::test
