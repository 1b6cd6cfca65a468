/* summa_bare_press_tool: the press tool's whole job written in C with bare
 * system calls, the floor summa-press is measured against as a whole
 * process. It makes the same calls the file layer makes for two regular
 * files (non-blocking opens, shared and exclusive whole-file locks,
 * truncation, one write) and prints the same three lines. No C++ runtime,
 * no buffering, no formatting library, no error texts: any failure exits
 * with 1. Built with _GNU_SOURCE, for the open-file-description locks. */
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kReadSize = 128 };

static int LockWholeFile(int fd, short type) {
  struct flock lock = {0};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_SETLK, &lock);
}

/* Appends the text, then the decimal digits of value; returns the end. */
static char* Append(char* at, const char* text, long value) {
  while (*text != '\0') *at++ = *text++;
  char digits[24];
  int count = 0;
  unsigned long magnitude = value < 0 ? 0UL - (unsigned long)value : (unsigned long)value;
  do {
    digits[count++] = (char)('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *at++ = '-';
  while (count > 0) *at++ = digits[--count];
  return at;
}

static int WriteAll(int fd, const char* bytes, size_t size) {
  return write(fd, bytes, size) == (ssize_t)size ? 0 : -1;
}

int main(void) {
  signal(SIGXFSZ, SIG_IGN);

  const int input = open("zifra.txt", O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st;
  if (input < 0 || fstat(input, &st) != 0 || !S_ISREG(st.st_mode)) return 1;
  if (LockWholeFile(input, F_RDLCK) != 0) return 1;
  char text[kReadSize + 1];
  size_t size = 0;
  while (size < kReadSize) {
    const ssize_t got = read(input, text + size, kReadSize - size);
    if (got < 0) return 1;
    if (got == 0) break;
    size += (size_t)got;
  }
  text[size] = '\0';
  char* rest = NULL;
  const long a = strtol(text, &rest, 10);
  const long b = strtol(rest, NULL, 10);

  const int output = open("otvet.txt", O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (output < 0 || fstat(output, &st) != 0 || !S_ISREG(st.st_mode)) return 1;
  if ((st.st_mode & 0222) == 0 || LockWholeFile(output, F_WRLCK) != 0) return 1;
  if (st.st_size != 0 && ftruncate(output, 0) != 0) return 1;
  /* "а=", "  в=", CR LF and "  сумма=" in Windows-1251. */
  char result[64];
  char* end = Append(result, "\xE0=", a);
  end = Append(end, "  \xE2=", b);
  end = Append(end, "\r\n  \xF1\xF3\xEC\xEC\xE0=", a + b);
  if (WriteAll(output, result, (size_t)(end - result)) != 0) return 1;
  if (close(input) != 0 || close(output) != 0) return 1;

  /* The labels, in UTF-8. */
  char labels[80];
  end = Append(labels, "", a);
  end = Append(end, "\n", b);
  end = Append(end, "\n\xD0\xA1\xD1\x83\xD0\xBC\xD0\xBC\xD0\xB0=", a + b);
  *end++ = '\n';
  return WriteAll(STDOUT_FILENO, labels, (size_t)(end - labels)) == 0 ? 0 : 1;
}
