// Test fixtures for the sum job: fresh temporary directories with real files,
// and one press of the button run inside such a directory with a display
// that records what the three labels show. Portable (std::filesystem only),
// so the same tests run on every platform.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "test_files.h"

namespace summa::test {

// Label1, Label2 and Label4, in that order.
using Labels = std::array<std::string, 3>;

// What the labels show before a press reaches them.
inline const Labels kCaptions = {"Label1", "Label2", "Label4"};

// The result of the usual input "12 30": labels and the bytes of otvet.txt.
inline const Labels kLabels12And30 = {"12", "30", "Сумма=42"};
inline constexpr std::string_view kOtvet12And30 = "\xE0=12  \xE2=30\r\n  \xF1\xF3\xEC\xEC\xE0=42";

// What otvet.txt holds from an earlier press in the usual setup.
inline constexpr std::string_view kPreviousOtvet = "previous result";

// The usual setup before a press: zifra.txt holds "12 30", otvet.txt
// kPreviousOtvet.
void WriteUsualFiles(const fs::path& dir);

struct PressResult {
  Labels labels = kCaptions;
  std::int32_t code = 0;             // the failure's ErrorCode; 0 when the press succeeded
  std::string box_text;              // the text the failure box shows; empty on success
  std::optional<std::string> otvet;  // otvet.txt afterwards, when it is a regular file
  bool zifra_changed = false;        // zifra.txt's bytes differ from before the press
  int handles_left = 0;              // handles the process holds now and did not before
};

std::ostream& operator<<(std::ostream& out, const PressResult& result);

// One press with dir as the working directory (restored afterwards), from a
// thread state with no code pending.
PressResult PressIn(const fs::path& dir);

// What a row of a table expects of a press.
struct Expected {
  std::int32_t code;  // 0: the press succeeds
  std::string_view box_text;
  bool labels_shown;                      // else the labels keep their captions
  std::optional<std::string_view> otvet;  // nothing: no regular file otvet.txt
  Labels labels = kLabels12And30;         // what they show when shown
};

// Checks a press against its row, naming the row in every message: the
// outcome, the labels, otvet.txt, zifra.txt untouched, no handle left open.
void ExpectOutcome(const PressResult& result, const Expected& expected, std::string_view row);

// ExpectOutcome, and then (last, since it rewrites them) that another
// program can at once open both files of dir for writing.
void ExpectPress(const PressResult& result, const Expected& expected, const fs::path& dir,
                 std::string_view row);

// The files of dir that another program cannot open for writing right after
// a press, with the code it gets ("otvet.txt: 32"); empty when there are
// none. Directories and read-only files are left out, since nobody may write
// them anyway. Rewrites the files it tries.
std::string FilesHeldAfterPress(const fs::path& dir);

// Whether a read-only file in dir stays unwritable for this process. The
// POSIX file layer sees to it itself; on Windows it is the system's part,
// and an emulation run by a privileged user may skip it.
bool ReadOnlyFilesAreEnforced(const fs::path& dir);

// The number of handles (descriptors) the process holds open right now.
int OpenHandleCount();

// Opens the file for writing through the file layer the way another program
// would (create always), closes it again and returns the code. Truncates or
// creates the file, so it comes after everything else is checked.
std::int32_t CreateForWritingElsewhere(const fs::path& path);

}  // namespace summa::test
