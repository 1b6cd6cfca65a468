// Presses that meet real conditions only a POSIX machine makes on demand:
// a second process holding a file, a full filesystem, a file-size limit, a
// device that fails every write, a user without access, FIFOs and sockets.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "posix_child.h"
#include "posix_devices.h"
#include "press_fixture.h"
#include "sharing_cases.h"

namespace summa::test {
namespace {

// A child's answer: the press it made, or why it could not make the fault.
struct ChildPress {
  std::string skipped;  // non-empty: the fault could not be made here
  std::string held;     // FilesHeldAfterPress, seen from inside the child
  PressResult result;
};

constexpr std::string_view kSkip = "skip:";

std::string Skip(const char* what) {
  return std::string(kSkip) + what + ": " + std::strerror(errno);
}

std::string Answer(const TempDir& dir, bool check_held) {
  const PressResult result = PressIn(dir.path());
  return (check_held ? FilesHeldAfterPress(dir.path()) : "") + "\n" + EncodePressResult(result);
}

// A child that dies is a failure of the test, not a fault it could not make.
ChildPress PressInChild(const std::function<std::string()>& body) {
  const std::optional<std::string> answer = RunInChild(body);
  if (!answer) {
    ADD_FAILURE() << "the child process died";
    return {"the child died", "", {}};
  }
  if (answer->starts_with(kSkip)) return {answer->substr(kSkip.size()), "", {}};
  const std::size_t line = answer->find('\n');
  return {"", answer->substr(0, line), DecodePressResult(answer->substr(line + 1))};
}

TEST(FailedPressPosixTest, FileHeldByAnotherProcess) { ExpectSharingCases<ChildHolder>(); }

// Fills the filesystem that holds path, one page at a time.
bool FillUp(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string page(4096, 'f');
  while (::write(fd, page.data(), page.size()) > 0) {
  }
  const bool full = errno == ENOSPC;
  ::close(fd);
  return full;
}

// A tiny filesystem of its own, mounted in a mount namespace of the child's
// so that it vanishes with the child. Creating otvet.txt needs no space;
// writing its bytes at closing does.
TEST(FailedPressPosixTest, FullDiskAtClosing) {
  const TempDir dir;
  const ChildPress press = PressInChild([&]() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0) return Skip("unshare");
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Skip("mount");
    if (::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=16k") != 0) return Skip("tmpfs");
    WriteFileBytes(dir / "zifra.txt", "12 30");
    if (!FillUp(dir / "filler")) return Skip("filling");
    return Answer(dir, true);
  });
  if (!press.skipped.empty()) GTEST_SKIP() << "no small filesystem: " << press.skipped;
  ExpectOutcome(press.result, {112, "I/O error 112.", true, ""}, "full disk");
  EXPECT_EQ(press.held, "");
}

// A file-size limit below the result's 49 bytes: the write at closing fails
// as on a full disk, with nothing of it left, and the process lives on. At
// 20 bytes the write first stops short, and what got in is taken back.
TEST(FailedPressPosixTest, FileSizeLimitAtClosing) {
  for (const rlim_t limit : {rlim_t{0}, rlim_t{20}}) {
    const TempDir dir;
    WriteUsualFiles(dir.path());
    const ChildPress press = PressInChild([&]() -> std::string {
      os::PrepareProcess();
      const struct rlimit size_limit = {limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &size_limit) != 0) return Skip("setrlimit");
      return Answer(dir, true);
    });
    if (!press.skipped.empty()) GTEST_SKIP() << "no file-size limit: " << press.skipped;
    const std::string row = "limit " + std::to_string(limit) + " bytes";
    ExpectOutcome(press.result, {112, "I/O error 112.", true, ""}, row);
    EXPECT_EQ(press.held, "") << row;
  }
}

// A character device gets its bytes at every line break, so the failure
// comes at step 9 already. The device is reached through a node of the
// test's own and, as a user would set it up, through a symbolic link.
TEST(FailedPressPosixTest, DeviceThatFailsEveryWrite) {
  for (const bool own_node : {true, false}) {
    const TempDir dir;
    WriteUsualFiles(dir.path());
    fs::remove(dir / "otvet.txt");
    if (own_node) {
      MakeDeviceLike(dir / "otvet.txt", "/dev/full");
    } else {
      fs::create_symlink("/dev/full", dir / "otvet.txt");
    }
    const PressResult result = PressIn(dir.path());
    EXPECT_TRUE(fs::is_character_file(dir / "otvet.txt"));
    ExpectPress(result, {112, "I/O error 112.", true, std::nullopt}, dir.path(),
                own_node ? "device node" : "link to /dev/full");
  }
}

// Run as a user without access: nobody, since root may read and write
// everything the others may not.
TEST(FailedPressPosixTest, NoAccess) {
  if (::geteuid() != 0) GTEST_SKIP() << "taking another user's place needs root";
  struct AccessCase {
    const char* name;
    fs::perms zifra;
    bool otvet_exists;
    Expected expected;
  };
  using fs::perms;
  const perms rw_r_r =
      perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
  const perms rwx_rx_rx = rw_r_r | perms::owner_exec | perms::group_exec | perms::others_exec;
  const AccessCase cases[] = {
      {"input unreadable", perms::none, true, {5, "File access denied.", false, kPreviousOtvet}},
      {"output not writable", rw_r_r, true, {5, "File access denied.", true, kPreviousOtvet}},
      {"directory not writable", rw_r_r, false, {5, "File access denied.", true, std::nullopt}},
  };
  for (const AccessCase& c : cases) {
    const TempDir dir;
    WriteUsualFiles(dir.path());
    fs::permissions(dir.path(), rwx_rx_rx);
    fs::permissions(dir / "zifra.txt", c.zifra);
    fs::permissions(dir / "otvet.txt", rw_r_r);
    if (!c.otvet_exists) fs::remove(dir / "otvet.txt");
    const ChildPress press = PressInChild([&]() -> std::string {
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
        return Skip("setuid");
      }
      ::prctl(PR_SET_DUMPABLE, 1);  // a changed user loses it, and with it /proc/self/fd
      return Answer(dir, false);
    });
    if (!press.skipped.empty()) GTEST_SKIP() << "no other user: " << press.skipped;
    ExpectOutcome(press.result, c.expected, c.name);
    fs::permissions(dir / "zifra.txt", rw_r_r);
    EXPECT_EQ(ReadFileBytes(dir / "zifra.txt"), "12 30") << c.name;
  }
}

// A Unix socket bound at path; the file stays when the socket is closed.
void MakeSocket(const fs::path& path) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const std::string name = path.string();
  ASSERT_LT(name.size(), sizeof address.sun_path);
  name.copy(address.sun_path, name.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

void MakeFifo(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << std::strerror(errno);
}

// The press runs in a child under an alarm: an open that waits for the
// FIFO's other end ends the child, and so fails the row, instead of hanging.
PressResult PressInChildWithAlarm(const TempDir& dir) {
  const ChildPress press = PressInChild([&] {
    ::alarm(10);
    return Answer(dir, false);
  });
  return press.result;
}

const Labels kZeros = {"0", "0", "Сумма=0"};
constexpr std::string_view kOtvetZeros = "\xE0=0  \xE2=0\r\n  \xF1\xF3\xEC\xEC\xE0=0";

struct PartnerlessCase {
  const char* name;
  const char* file;  // which file is replaced
  void (*make)(const fs::path& path);
  Expected expected;
};

// A FIFO or a socket in a file's place, with nobody at the other end: the
// input reads as empty, anything else fails at once with "no such device".
const PartnerlessCase kPartnerlessCases[] = {
    {"input a FIFO with no writer", "zifra.txt", MakeFifo, {0, "", true, kOtvetZeros, kZeros}},
    {"input a socket", "zifra.txt", MakeSocket, {433, "I/O error 433.", false, kPreviousOtvet}},
    {"output a FIFO with no reader",
     "otvet.txt",
     MakeFifo,
     {433, "I/O error 433.", true, std::nullopt}},
    {"output a socket", "otvet.txt", MakeSocket, {433, "I/O error 433.", true, std::nullopt}},
};

TEST(PipePressPosixTest, NobodyAtTheOtherEnd) {
  for (const PartnerlessCase& c : kPartnerlessCases) {
    const TempDir dir;
    WriteUsualFiles(dir.path());
    fs::remove(dir / c.file);
    c.make(dir / c.file);
    ExpectOutcome(PressInChildWithAlarm(dir), c.expected, c.name);
    EXPECT_FALSE(fs::is_regular_file(dir / c.file)) << c.name;
  }
}

// A FIFO input whose writer is there but writes only after a while: the
// reads wait for its bytes rather than find none yet.
TEST(PipePressPosixTest, InputFifoWithSlowWriter) {
  const TempDir dir;
  WriteUsualFiles(dir.path());
  MakeFifo(dir / "zifra.txt");
  // Read and write at once, so the open does not wait; the writer child
  // keeps a copy, writes after a pause and exits, which ends the data.
  const int fifo = ::open((dir / "zifra.txt").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fifo, 0) << std::strerror(errno);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    ::usleep(200'000);
    const bool written = ::write(fifo, "12 30", 5) == 5;
    ::_exit(written ? 0 : 1);
  }
  ::close(fifo);
  ExpectOutcome(PressInChildWithAlarm(dir), {0, "", true, kOtvet12And30}, "slow writer");
  int status = 0;
  ::waitpid(writer, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A FIFO output with a reader waiting gets the whole result.
TEST(PipePressPosixTest, OutputFifoWithReader) {
  const TempDir dir;
  WriteUsualFiles(dir.path());
  MakeFifo(dir / "otvet.txt");
  const int reader = ::open((dir / "otvet.txt").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0) << std::strerror(errno);
  ExpectOutcome(PressInChildWithAlarm(dir), {0, "", true, std::nullopt}, "reader waiting");
  std::string got(64, '\0');
  const ssize_t size = ::read(reader, got.data(), got.size());
  ::close(reader);
  got.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  EXPECT_EQ(got, kOtvet12And30);
}

}  // namespace
}  // namespace summa::test
