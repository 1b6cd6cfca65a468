// Presses that fail for real reasons only a POSIX machine makes on demand:
// a second process holding a file, a full filesystem, a device that fails
// every write, a user without access.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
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

ChildPress PressInChild(const std::function<std::string()>& body) {
  const std::optional<std::string> answer = RunInChild(body);
  if (!answer) return {"the child died", "", {}};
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

}  // namespace
}  // namespace summa::test
