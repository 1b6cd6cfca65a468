// Successful presses: the labels and the exact bytes of otvet.txt.
#include <gtest/gtest.h>

#include "press_fixture.h"

namespace summa::test {
namespace {

struct OutputCase {
  const char* name;
  // Both views point at string literals and stop at a literal's first zero byte, so an input
  // holding one would need an explicit length.
  std::string_view input;
  // The third label carries its caption, in UTF-8 with a capital letter, while the file has a
  // lowercase word in single-byte codes.
  Labels labels;
  // The equals sign after each letter also ends its hex escape; a hex digit there would be taken
  // into the escape.
  std::string_view otvet;
};

// "а=" E0 3D, "  в=" 20 20 E2 3D, CR LF, "  сумма=" 20 20 F1 F3 EC EC E0 3D.
const OutputCase kOutputCases[] = {
    {"5 and 7", "5 7", {"5", "7", "Сумма=12"}, "\xE0=5  \xE2=7\r\n  \xF1\xF3\xEC\xEC\xE0=12"},
    {"a negative number",
     "-3 10",
     {"-3", "10", "Сумма=7"},
     "\xE0=-3  \xE2=10\r\n  \xF1\xF3\xEC\xEC\xE0=7"},
    {"zeros from an empty file",
     "",
     {"0", "0", "Сумма=0"},
     "\xE0=0  \xE2=0\r\n  \xF1\xF3\xEC\xEC\xE0=0"},
    {"a single number", "7", {"7", "0", "Сумма=7"}, "\xE0=7  \xE2=0\r\n  \xF1\xF3\xEC\xEC\xE0=7"},
    {"hexadecimal input, decimal output",
     "$FF -$1",
     {"255", "-1", "Сумма=254"},
     "\xE0=255  \xE2=-1\r\n  \xF1\xF3\xEC\xEC\xE0=254"},
    // The sum is exact, past both ends of the 32-bit range.
    {"largest sum",
     "2147483647 2147483647",
     {"2147483647", "2147483647", "Сумма=4294967294"},
     "\xE0=2147483647  \xE2=2147483647\r\n  \xF1\xF3\xEC\xEC\xE0=4294967294"},
    {"just past the largest 32-bit number",
     "2147483647 1",
     {"2147483647", "1", "Сумма=2147483648"},
     "\xE0=2147483647  \xE2=1\r\n  \xF1\xF3\xEC\xEC\xE0=2147483648"},
    {"just below the smallest 32-bit number",
     "-2147483648 -1",
     {"-2147483648", "-1", "Сумма=-2147483649"},
     "\xE0=-2147483648  \xE2=-1\r\n  \xF1\xF3\xEC\xEC\xE0=-2147483649"},
    {"smallest sum, the longest file",
     "-2147483648 -2147483648",
     {"-2147483648", "-2147483648", "Сумма=-4294967296"},
     "\xE0=-2147483648  \xE2=-2147483648\r\n  \xF1\xF3\xEC\xEC\xE0=-4294967296"},
};

TEST(OutputFileTest, LabelsAndBytes) {
  for (const OutputCase& c : kOutputCases) {
    // A new directory for each row holds no otvet.txt, so the press must create it and no earlier
    // row's result can pass for this one.
    const TempDir dir;
    WriteFileBytes(dir / "zifra.txt", c.input);
    ExpectPress(PressIn(dir.path()), {0, "", true, c.otvet, c.labels}, dir.path(), c.name);
  }
}

TEST(OutputFileTest, LongerEarlierFileIsReplaced) {
  const TempDir dir;
  WriteFileBytes(dir / "zifra.txt", "12 30");
  // 300 bytes outrun even the table's longest result, 49 bytes, so output written over the old
  // text without truncation would leave a tail of x.
  WriteFileBytes(dir / "otvet.txt", std::string(300, 'x'));
  ExpectPress(PressIn(dir.path()), {0, "", true, kOtvet12And30}, dir.path(), "longer earlier");
}

// The second press starts with the first one's otvet.txt in place; appending to it would double
// the text.
TEST(OutputFileTest, SecondPressGivesTheSameFile) {
  const TempDir dir;
  WriteFileBytes(dir / "zifra.txt", "-3 10");
  const PressResult first = PressIn(dir.path());
  const PressResult second = PressIn(dir.path());
  // Stops here on failure, since two presses failing alike could still agree in labels and file.
  ASSERT_EQ(first.code, 0) << first;
  EXPECT_EQ(second.code, 0) << second;
  EXPECT_EQ(second.labels, first.labels);
  EXPECT_EQ(second.otvet, first.otvet);
}

}  // namespace
}  // namespace summa::test
