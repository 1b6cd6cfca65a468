// Faults the machine cannot make on demand, injected into the POSIX file
// layer: read errors, a broken pipe, failing closes, short and empty writes,
// refused locks; and every system call of a press failing in turn.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "io_result.h"
#include "number_reader.h"
#include "os_file.h"
#include "posix_devices.h"
#include "posix_faults.h"
#include "press_fixture.h"

namespace summa::test {
namespace {

class FaultTest : public testing::Test {
 protected:
  void TearDown() override { RestoreRealCalls(); }

  // The usual files, with this input in zifra.txt.
  void Arrange(std::string_view input) {
    WriteUsualFiles(dir_.path());
    WriteFileBytes(dir_ / "zifra.txt", input);
  }

  PressResult PressWith(std::vector<Fault> faults) {
    const FaultInjector injector(std::move(faults));
    return PressIn(dir_.path());
  }

  TempDir dir_;
};

// Two numbers, the second one past the first 128-byte buffer.
const std::string kLongInput = "5" + std::string(200, ' ') + "7";

struct InjectedCase {
  const char* name;
  std::string input;
  std::vector<Fault> faults;
  Expected expected;
};

const Labels k5And0 = {"5", "0", "Сумма=5"};
const Labels kZeros = {"0", "0", "Сумма=0"};

const InjectedCase kInjectedCases[] = {
    // Reading: an error is a failure at step 4; a broken pipe is the end.
    {"read error",
     "12 30",
     {{Call::kRead, 1, Effect::kError, EIO}},
     {1117, "I/O error 1117.", false, kPreviousOtvet}},
    {"read error in the second buffer",
     kLongInput,
     {{Call::kRead, 2, Effect::kError, EIO}},
     {1117, "I/O error 1117.", false, kPreviousOtvet}},
    {"broken pipe at once",
     "12 30",
     {{Call::kRead, 1, Effect::kError, EPIPE}},
     {0, "", true, "\xE0=0  \xE2=0\r\n  \xF1\xF3\xEC\xEC\xE0=0", kZeros}},
    {"broken pipe after the first buffer",
     kLongInput,
     {{Call::kRead, 2, Effect::kError, EPIPE}},
     {0, "", true, "\xE0=5  \xE2=0\r\n  \xF1\xF3\xEC\xEC\xE0=5", k5And0}},
    // Both reads run before the check: the second one's error replaces the
    // first one's 106.
    {"read error after a malformed token",
     "abc" + std::string(200, ' ') + "7",
     {{Call::kRead, 2, Effect::kError, EIO}},
     {1117, "I/O error 1117.", false, kPreviousOtvet}},
    // Interrupted calls are made again.
    {"interrupted open",
     "12 30",
     {{Call::kOpen, 1, Effect::kError, EINTR}},
     {0, "", true, kOtvet12And30}},
    {"interrupted read",
     "12 30",
     {{Call::kRead, 1, Effect::kError, EINTR}},
     {0, "", true, kOtvet12And30}},
    {"interrupted write",
     "12 30",
     {{Call::kWrite, 1, Effect::kError, EINTR}},
     {0, "", true, kOtvet12And30}},
    {"interrupted close of the output",
     "12 30",
     {{Call::kClose, 2, Effect::kError, EINTR}},
     {0, "", true, kOtvet12And30}},
    // Closing: the input at step 11, before the output got its bytes; the
    // output at step 12, after.
    {"closing the input fails",
     "12 30",
     {{Call::kClose, 1, Effect::kError, EIO}},
     {1117, "I/O error 1117.", true, ""}},
    {"closing the output fails",
     "12 30",
     {{Call::kClose, 2, Effect::kError, EIO}},
     {1117, "I/O error 1117.", true, kOtvet12And30}},
    // Writing at step 12: a short write goes on; what a failed one wrote is
    // taken back.
    {"short write", "12 30", {{Call::kWrite, 1, Effect::kShort}}, {0, "", true, kOtvet12And30}},
    {"short write, then disk full",
     "12 30",
     {{Call::kWrite, 1, Effect::kShort}, {Call::kWrite, 2, Effect::kError, ENOSPC}},
     {112, "I/O error 112.", true, ""}},
    {"write of no bytes",
     "12 30",
     {{Call::kWrite, 1, Effect::kZeroBytes}},
     {101, "Disk full.", true, ""}},
    // Opening: a refused lock is a sharing violation whatever errno says it;
    // an output whose kind nobody can tell is closed again.
    {"input lock refused with EAGAIN",
     "12 30",
     {{Call::kSetLock, 1, Effect::kError, EAGAIN}},
     {32, "I/O error 32.", false, kPreviousOtvet}},
    {"output lock refused with EACCES",
     "12 30",
     {{Call::kSetLock, 2, Effect::kError, EACCES}},
     {32, "I/O error 32.", true, kPreviousOtvet}},
    {"truncating the output fails",
     "12 30",
     {{Call::kFtruncate, 1, Effect::kError, EIO}},
     {1117, "I/O error 1117.", true, kPreviousOtvet}},
    {"kind of the output unknown",
     "12 30",
     {{Call::kFstat, 3, Effect::kError, EIO}},
     {105, "I/O error 105.", true, ""}},
};

TEST_F(FaultTest, InjectedFaults) {
  for (const InjectedCase& c : kInjectedCases) {
    Arrange(c.input);
    ExpectPress(PressWith(c.faults), c.expected, dir_.path(), c.name);
  }
}

TEST_F(FaultTest, SystemErrorsBecomeWindowsCodes) {
  const struct {
    int error;
    std::int32_t code;
  } cases[] = {
      {ENOENT, 2},  {ENOTDIR, 3}, {EMFILE, 4},         {ENFILE, 4},  {EACCES, 5},   {EPERM, 5},
      {EISDIR, 5},  {EROFS, 5},   {ETXTBSY, 32},       {EPIPE, 109}, {ENOSPC, 112}, {EDQUOT, 112},
      {EFBIG, 112}, {EIO, 1117},  {ENAMETOOLONG, 206}, {ENXIO, 433},
  };
  Arrange("12 30");
  const ScopedWorkingDirectory in_dir(dir_.path());
  const auto code_of = [](int error) {
    const FaultInjector injector({{Call::kOpen, 1, Effect::kError, error}});
    os::Handle handle = 0;
    return os::OpenRead("zifra.txt", &handle);
  };
  for (const auto& c : cases) EXPECT_EQ(code_of(c.error), c.code) << "errno " << c.error;
  // Any other errno passes through as a code of its own.
  EXPECT_NE(code_of(EPROTO), 0);
  EXPECT_NE(code_of(EPROTO), code_of(ENOLINK));
}

// A character device gets each line at the end of its statement, the first
// at step 9 and the second at step 10, and nothing is left for closing.
TEST_F(FaultTest, CharacterDeviceGetsEachLineAtOnce) {
  struct DeviceCase {
    const char* name;
    int failing_write;
    std::int32_t code;
  };
  const DeviceCase cases[] = {
      {"first line fails", 1, 1117},
      {"second line fails", 2, 1117},
      {"no third write", 3, 0},
  };
  for (const DeviceCase& c : cases) {
    Arrange("12 30");
    fs::remove(dir_ / "otvet.txt");
    MakeDeviceLike(dir_ / "otvet.txt", "/dev/null");
    const PressResult result = PressWith({{Call::kWrite, c.failing_write, Effect::kError, EIO}});
    EXPECT_EQ(result.code, c.code) << c.name << ": " << result;
    EXPECT_EQ(result.labels, kLabels12And30) << c.name;
    EXPECT_EQ(result.handles_left, 0) << c.name;
  }
}

// An input that is no regular file is made blocking again after its open;
// when that fails, the open fails and leaves nothing open.
TEST_F(FaultTest, BlockingAgainFails) {
  Arrange("");
  fs::remove(dir_ / "zifra.txt");
  MakeDeviceLike(dir_ / "zifra.txt", "/dev/null");
  const PressResult result = PressWith({{Call::kSetFlags, 1, Effect::kError, EINVAL}});
  ExpectOutcome(result, {87, "I/O error 87.", false, kPreviousOtvet}, "set_flags fails");
}

// Once the data has ended, the reader asks the system for nothing more.
TEST_F(FaultTest, EndOfDataStays) {
  Arrange("5");
  TextFileVar f;
  BindTextFile(f, (dir_ / "zifra.txt").string());
  IOResultCode = 0;
  OpenForReading(f);
  const FaultInjector injector({{Call::kRead, 3, Effect::kError, EIO, true}});
  EXPECT_EQ(ReadNextInteger(f), 5);  // read 1 gives "5", read 2 the end
  EXPECT_EQ(ReadNextInteger(f), 0);
  EXPECT_EQ(ReadNextInteger(f), 0);
  EXPECT_EQ(IOResultCode, 0);
  EXPECT_FALSE(injector.Fired());
  CloseTextFile(f);
}

// Fails call N of one kind, once or from then on, for N = 1, 2, ... until a
// press runs without meeting the fault. Each press must end in success or an
// EInOutError with the injected code (105 for a handle of unknown kind),
// show all three labels or none, leave otvet.txt earlier, empty or complete,
// and leave nothing open.
TEST_F(FaultTest, EveryCallFailingInTurn) {
  for (const Call call : kAllCalls) {
    for (const bool from_then_on : {false, true}) {
      for (int nth = 1;; ++nth) {
        ASSERT_LE(nth, 50) << CallName(call) << ": the faults never stop firing";
        const TempDir dir;
        WriteUsualFiles(dir.path());
        const Fault fault = {call, nth, Effect::kError, EIO, from_then_on};
        PressResult result;
        bool fired;
        {
          const FaultInjector injector({fault});
          result = PressIn(dir.path());
          fired = injector.Fired();
        }
        SCOPED_TRACE(testing::Message() << fault << ": " << result);
        if (result.code == 0) {
          EXPECT_EQ(result.labels, kLabels12And30);
          EXPECT_EQ(result.otvet, kOtvet12And30);
        } else {
          EXPECT_TRUE(result.code == 1117 || result.code == 105);
          EXPECT_FALSE(result.box_text.empty());
          if (result.labels == kCaptions) {
            EXPECT_EQ(result.otvet, kPreviousOtvet);
          } else {
            EXPECT_EQ(result.labels, kLabels12And30);
            EXPECT_TRUE(result.otvet == kPreviousOtvet || result.otvet == "" ||
                        result.otvet == kOtvet12And30);
          }
        }
        EXPECT_FALSE(result.zifra_changed);
        EXPECT_EQ(result.handles_left, 0);
        EXPECT_EQ(FilesHeldAfterPress(dir.path()), "");
        if (!fired) {
          EXPECT_EQ(result.code, 0);
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace summa::test
