// A file held open by another program, and the table of what a press meets
// when zifra.txt or otvet.txt is held that way: readers share, a writer
// shares with nobody.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "os_file.h"
#include "press_fixture.h"

namespace summa::test {

enum class Hold { kRead, kWrite };

// What a holder that opens for writing puts into the file.
inline constexpr std::string_view kHolderText = "written by another program";

// Opens the file through the file layer as another program would: for
// reading, or created for writing with kHolderText written into it. Holds it
// until the object goes.
class HeldFile {
 public:
  HeldFile(const fs::path& path, Hold hold) {
    const std::string name = path.string();
    if (hold == Hold::kRead) {
      code_ = os::OpenRead(name.c_str(), &handle_);
      return;
    }
    code_ = os::CreateWrite(name.c_str(), &handle_);
    std::uint32_t written = 0;
    if (code_ == 0) {
      code_ = os::Write(handle_, kHolderText.data(), static_cast<std::uint32_t>(kHolderText.size()),
                        &written);
    }
  }
  ~HeldFile() {
    if (handle_ != 0) os::Close(handle_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // 0 once the file is held.
  std::int32_t code() const { return code_; }

 private:
  os::Handle handle_ = 0;
  std::int32_t code_ = 0;
};

struct SharingCase {
  const char* name;
  const char* held_file;  // "zifra.txt" or "otvet.txt"
  Hold hold;
  std::int32_t code;  // of the press
  bool labels_shown;
};

// Each press starts from WriteUsualFiles.
inline constexpr SharingCase kSharingCases[] = {
    {"input read by another", "zifra.txt", Hold::kRead, 0, true},
    {"input written by another", "zifra.txt", Hold::kWrite, 32, false},
    {"output read by another", "otvet.txt", Hold::kRead, 32, true},
    {"output written by another", "otvet.txt", Hold::kWrite, 32, true},
};

// The bytes a file should hold after the press of a case.
inline std::string ExpectedAfterSharing(const SharingCase& c, std::string_view file) {
  const bool held = file == c.held_file;
  if (held && c.hold == Hold::kWrite) return std::string(kHolderText);
  if (file == "zifra.txt") return "12 30";
  return std::string(c.code == 0 ? kOtvet12And30 : kPreviousOtvet);
}

// Presses once per case while a Holder (HeldFile in this process, or one in
// another process) has the file open, and checks both files and the press.
template <class Holder>
void ExpectSharingCases() {
  for (const SharingCase& c : kSharingCases) {
    const TempDir dir;
    WriteUsualFiles(dir.path());
    PressResult result;
    {
      const Holder holder(dir / c.held_file, c.hold);
      ASSERT_EQ(holder.code(), 0) << c.name;
      result = PressIn(dir.path());
    }
    EXPECT_EQ(ReadFileBytes(dir / "zifra.txt"), ExpectedAfterSharing(c, "zifra.txt")) << c.name;
    ExpectPress(result,
                {c.code, c.code == 0 ? "" : "I/O error 32.", c.labels_shown,
                 ExpectedAfterSharing(c, "otvet.txt")},
                dir.path(), c.name);
  }
}

}  // namespace summa::test
