// The file interface on POSIX systems.
//
// Windows' share rules for the program's two opens are met with
// open-file-description locks: a reader holds a shared lock, a writer an
// exclusive one, so a read and a write of one file conflict both ways, also
// within one process. The locks are advisory and bind every program that
// opens through this layer. Only regular files are locked: a lock on a device
// such as /dev/null would bind every program on the machine. Opens never
// wait for a partner: a FIFO with no writer reads as empty, one with no
// reader (or a socket) is refused with a code. errno values become Windows
// error codes in one table, TranslateErrno. Every system call goes through
// the replaceable table (posix_calls.h), whose real entries are in
// posix_calls.cpp: this file calls none itself.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "os_file.h"
#include "posix_calls.h"

namespace summa::os {

namespace {

constexpr std::int32_t kAccessDenied = 5;
constexpr std::int32_t kSharingViolation = 32;
constexpr std::int32_t kPathNotFound = 3;
// An errno with no Windows counterpart keeps its number, marked with the bit
// Windows leaves to applications, so that each stays distinct and stable.
constexpr std::int32_t kUnmappedErrno = 0x20000000;

std::int32_t TranslateErrno(int error) {
  // One row per errno; several share a code.
  // NOLINTBEGIN(bugprone-branch-clone)
  // clang-format off
  switch (error) {
    case ENOENT:       return 2;    // file not found
    case ENOTDIR:      return 3;    // path not found
    case EMFILE:       return 4;    // too many open files
    case ENFILE:       return 4;
    case EACCES:       return 5;    // access denied
    case EPERM:        return 5;
    case EISDIR:       return 5;
    case EROFS:        return 5;
    case EBADF:        return 6;    // invalid handle
    case ENOMEM:       return 8;    // not enough memory
    case EXDEV:        return 17;   // not the same device
    case ETXTBSY:      return 32;   // sharing violation
    case EINVAL:       return 87;   // invalid parameter
    case EPIPE:        return 109;  // broken pipe
    case ENOSPC:       return 112;  // disk full
    case EDQUOT:       return 112;
    case EFBIG:        return 112;
    case EBUSY:        return 170;  // busy
    case ENAMETOOLONG: return 206;  // file name too long
    case ENXIO:        return 433;  // no such device: a FIFO with no reader, a socket
    case ELOOP:        return 1921; // link cannot be resolved
    case EIO:          return 1117; // device I/O error
    default:           return kUnmappedErrno | error;
  }
  // clang-format on
  // NOLINTEND(bugprone-branch-clone)
}

// ENOENT means "path not found" when the directory part is missing too.
std::int32_t OpenError(const char* name, int error) {
  if (error != ENOENT) return TranslateErrno(error);
  std::string directory(name);
  const auto slash = directory.find_last_of('/');
  if (slash == std::string::npos) return TranslateErrno(error);
  directory.resize(slash == 0 ? 1 : slash);
  struct stat st;
  if (Posix().stat(directory.c_str(), &st) != 0) return kPathNotFound;
  return TranslateErrno(error);
}

// Takes the whole-file lock of this open on a regular file; a lock held by
// another open is a sharing violation, whatever errno the system uses for it.
std::int32_t LockWholeFile(int fd, const struct stat& st, short type) {
  if (!S_ISREG(st.st_mode)) return 0;
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  if (Posix().set_lock(fd, &lock) == 0) return 0;
  if (errno == EAGAIN || errno == EACCES) return kSharingViolation;
  return TranslateErrno(errno);
}

// Opens without waiting: a plain open of a FIFO waits until its other end
// is opened, possibly forever. With O_NONBLOCK a FIFO opened for reading
// with no writer reads as the end of the data, and one opened for writing
// with no reader fails with ENXIO at once.
int OpenRetrying(const char* name, int flags, mode_t mode = 0) {
  int fd;
  do fd = Posix().open(name, flags | O_CLOEXEC | O_NONBLOCK, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Makes the descriptor of an open blocking again, so that a read waits for
// a slow writer instead of failing with EAGAIN. Regular files ignore the
// flag, so they are spared the call.
std::int32_t ClearNonBlocking(int fd, const struct stat& st) {
  if (S_ISREG(st.st_mode) || Posix().set_flags(fd, 0) == 0) return 0;
  return TranslateErrno(errno);
}

// Closes fd on a failed open and passes the code on.
std::int32_t Refuse(int fd, std::int32_t code) {
  Posix().close(fd);
  return code;
}

}  // namespace

void PrepareProcess() {
  // Past the file-size limit (ulimit -f) a write raises SIGXFSZ, which ends
  // the process; ignored, the write fails with EFBIG, reported as disk full.
  std::signal(SIGXFSZ, SIG_IGN);
}

std::int32_t OpenRead(const char* name, Handle* handle) {
  const int fd = OpenRetrying(name, O_RDONLY);
  if (fd < 0) return OpenError(name, errno);
  // Linux opens a directory for reading and fails only at the first read.
  struct stat st;
  if (Posix().fstat(fd, &st) != 0) return Refuse(fd, TranslateErrno(errno));
  if (S_ISDIR(st.st_mode)) return Refuse(fd, kAccessDenied);
  if (const std::int32_t code = ClearNonBlocking(fd, st); code != 0) return Refuse(fd, code);
  if (const std::int32_t code = LockWholeFile(fd, st, F_RDLCK); code != 0) return Refuse(fd, code);
  *handle = fd;
  return 0;
}

std::int32_t CreateWrite(const char* name, Handle* handle) {
  // Never truncate before the lock is won: a file someone else has open must
  // come through a refused open untouched.
  // The file usually exists: open it first, and create it only when it is
  // missing. O_EXCL tells whether this open made the file; it fails on a
  // file that appeared meanwhile and on a dangling symbolic link, which the
  // last open then opens or creates through, so no open is tried twice.
  bool created = false;
  int fd = OpenRetrying(name, O_WRONLY);
  if (fd < 0 && errno == ENOENT) {
    fd = OpenRetrying(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = OpenRetrying(name, O_WRONLY | O_CREAT, 0666);
  }
  if (fd < 0) return OpenError(name, errno);

  struct stat st;
  if (Posix().fstat(fd, &st) != 0) return Refuse(fd, TranslateErrno(errno));
  // No write bit at all is the read-only attribute, which binds root too.
  if (!created && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) {
    return Refuse(fd, kAccessDenied);
  }
  if (const std::int32_t code = ClearNonBlocking(fd, st); code != 0) return Refuse(fd, code);
  if (const std::int32_t code = LockWholeFile(fd, st, F_WRLCK); code != 0) return Refuse(fd, code);
  if (S_ISREG(st.st_mode) && st.st_size != 0 && Posix().ftruncate(fd, 0) != 0) {
    return Refuse(fd, TranslateErrno(errno));
  }
  *handle = fd;
  return 0;
}

std::int32_t Read(Handle handle, void* buffer, std::uint32_t size, std::uint32_t* got) {
  ssize_t n;
  do n = Posix().read(static_cast<int>(handle), buffer, size);
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    *got = 0;
    return TranslateErrno(errno);
  }
  *got = static_cast<std::uint32_t>(n);
  return 0;
}

std::int32_t Write(Handle handle, const void* buffer, std::uint32_t size, std::uint32_t* written) {
  const int fd = static_cast<int>(handle);
  const char* bytes = static_cast<const char*>(buffer);
  std::uint32_t done = 0;
  // A write may stop short (a filling disk); go on until done or failed.
  while (done < size) {
    const ssize_t n = Posix().write(fd, bytes + done, size - done);
    if (n > 0) {
      done += static_cast<std::uint32_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int error = n < 0 ? errno : 0;
    if (done != 0) {
      // Take back what got in, so a failed write leaves nothing of itself.
      const off_t end = Posix().lseek(fd, 0, SEEK_CUR);
      if (end >= static_cast<off_t>(done) && Posix().ftruncate(fd, end - done) == 0) {
        Posix().lseek(fd, end - done, SEEK_SET);
        done = 0;
      }
    }
    *written = done;
    return error == 0 ? 0 : TranslateErrno(error);
  }
  *written = done;
  return 0;
}

std::int32_t Close(Handle handle) {
  // Not retried on EINTR: Linux has released the descriptor either way.
  if (Posix().close(static_cast<int>(handle)) != 0 && errno != EINTR) return TranslateErrno(errno);
  return 0;
}

FileKind KindOf(Handle handle) {
  struct stat st;
  if (Posix().fstat(static_cast<int>(handle), &st) != 0) return FileKind::kUnknown;
  if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)) return FileKind::kDisk;
  if (S_ISCHR(st.st_mode)) return FileKind::kCharacter;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return FileKind::kPipe;
  return FileKind::kUnknown;
}

}  // namespace summa::os
