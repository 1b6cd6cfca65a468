// Forked children for the POSIX tests.
#include "posix_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace summa::test {

namespace {

// One descriptor, closed when the object goes or on Close().
class UniqueFd {
 public:
  // The default -1 means no descriptor, and Close() skips it, so a Pipe can hold empty ends until
  // pipe() has filled in both.
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  ~UniqueFd() { Close(); }
  // The source is left at -1, so only one of the two objects closes the descriptor.
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    return *this;
  }
  int get() const { return fd_; }
  // Gives up ownership without closing: the caller must close what it gets.
  int Release() { return std::exchange(fd_, -1); }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

struct Pipe {
  UniqueFd read_end;
  UniqueFd write_end;
  Pipe() {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    read_end = UniqueFd(fds[0]);
    write_end = UniqueFd(fds[1]);
  }
};

// Loops because write may take only part of the text. An interrupted call is repeated; any other
// failure ends the loop silently, and the reader then sees a shorter text.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Collects until end of file, which a pipe reports only once every copy of its write end is
// closed, in parent and child alike.
std::string ReadAll(int fd) {
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

pid_t Fork() {
  std::fflush(nullptr);  // else the child's copy of unwritten output is written twice
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  return pid;
}

// Reaps the child, retrying when a signal interrupts the wait. A child killed by a signal counts
// as not clean, just like one with a nonzero status.
bool ExitedCleanly(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The length goes in front, so a field may itself hold colons or line breaks: "a:b" becomes
// "3:a:b".
void AppendField(std::string& text, std::string_view field) {
  text += std::to_string(field.size());
  text += ':';
  text += field;
}

// Moves at past the field it returns. With "2:121:0" and at 0, the colon is at 1 and the size is
// 2, so it returns "12" and leaves at on 4, where "1:0" starts.
std::string TakeField(const std::string& text, std::size_t& at) {
  const std::size_t colon = text.find(':', at);
  const std::size_t size = std::stoul(text.substr(at, colon - at));
  at = colon + 1 + size;
  return text.substr(colon + 1, size);
}

}  // namespace

std::optional<std::string> RunInChild(const std::function<std::string()>& body) {
  Pipe answer;
  const pid_t pid = Fork();
  if (pid == 0) {
    answer.read_end.Close();
    int status = 0;
    try {
      WriteAll(answer.write_end.get(), body());
    } catch (...) {
      // An exception must not unwind into the parent's code copied by fork; the status turns it
      // into nullopt over there.
      status = 2;
    }
    ::_exit(status);
  }
  // The parent's own copy of the write end would keep ReadAll from ever seeing the end.
  answer.write_end.Close();
  // Read before waiting: a child whose answer overfills the pipe blocks in write until someone
  // reads, so waiting first could hang both.
  std::string text = ReadAll(answer.read_end.get());
  if (!ExitedCleanly(pid)) return std::nullopt;
  return text;
}

ChildHolder::ChildHolder(const fs::path& path, Hold hold) {
  Pipe ready;
  Pipe release;
  pid_ = Fork();
  if (pid_ == 0) {
    ready.read_end.Close();
    // Without this the child's own copy would keep the release pipe open, and its ReadAll below
    // would never return.
    release.write_end.Close();
    {
      // The inner block makes held close its file before _exit, which runs no destructors.
      const HeldFile held(path, hold);
      WriteAll(ready.write_end.get(), std::to_string(held.code()));
      ready.write_end.Close();
      ReadAll(release.read_end.get());  // returns when the parent closes its end
    }
    ::_exit(0);
  }
  ready.write_end.Close();
  release_fd_ = release.write_end.Release();
  // Blocks until the child has tried its open and closed its end, so the file is already held when
  // the constructor returns with code 0.
  const std::string code = ReadAll(ready.read_end.get());
  code_ = code.empty() ? -1 : std::stoi(code);
}

ChildHolder::~ChildHolder() {
  ::close(release_fd_);
  // Waiting for the exit ensures the child has let go of the file before the destructor returns.
  ExitedCleanly(pid_);
}

// DecodePressResult takes the fields back by position, so both must keep the same order.
std::string EncodePressResult(const PressResult& result) {
  std::string text;
  for (const std::string& label : result.labels) AppendField(text, label);
  AppendField(text, std::to_string(result.code));
  AppendField(text, result.box_text);
  // The sign tells an absent file ("-") from an empty one ("+").
  AppendField(text, result.otvet ? "+" + *result.otvet : "-");
  AppendField(text, std::to_string(result.handles_left));
  return text;
}

PressResult DecodePressResult(const std::string& text) {
  PressResult result;
  std::size_t at = 0;
  for (std::string& label : result.labels) label = TakeField(text, at);
  result.code = std::stoi(TakeField(text, at));
  result.box_text = TakeField(text, at);
  const std::string otvet = TakeField(text, at);
  if (otvet[0] == '+') result.otvet = otvet.substr(1);
  result.handles_left = std::stoi(TakeField(text, at));
  return result;
}

}  // namespace summa::test
