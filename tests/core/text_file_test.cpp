// The rules of text file variables below the press: codes for files in the
// wrong state, when buffered bytes reach the disk, and re-opening.
#include <gtest/gtest.h>

#include <string>

#include "io_result.h"
#include "number_reader.h"
#include "press_fixture.h"
#include "result_writer.h"

namespace summa::test {
namespace {

// The code an operation stores, starting from none pending.
template <typename Operation>
std::int32_t CodeOf(Operation operation) {
  IOResultCode = 0;
  operation();
  const std::int32_t code = IOResultCode;
  IOResultCode = 0;
  return code;
}

class TextFileTest : public testing::Test {
 protected:
  TextFileTest() { WriteFileBytes(path_, "1 2"); }

  const TempDir dir_;
  const fs::path path_ = dir_ / "file.txt";
  TextFileVar f_;
};

TEST_F(TextFileTest, WrongStateCodes) {
  BindTextFile(f_, path_.string());
  EXPECT_EQ(CodeOf([&] { CloseTextFile(f_); }), 103);
  EXPECT_EQ(CodeOf([&] { FlushHook(f_); }), 103);
  EXPECT_EQ(CodeOf([&] { WriteTextBytes(f_, "x"); }), 105);

  OpenForReading(f_);
  EXPECT_EQ(CodeOf([&] { FlushHook(f_); }), 0);
  EXPECT_EQ(CodeOf([&] { WriteTextBytes(f_, "x"); }), 105);
  EXPECT_EQ(CodeOf([&] { CloseTextFile(f_); }), 0);
  EXPECT_EQ(CodeOf([&] { CloseTextFile(f_); }), 103);
  EXPECT_EQ(ReadFileBytes(path_), "1 2");
}

// A disk file gets its bytes when a 128-byte buffer fills and at closing,
// never at a line break.
TEST_F(TextFileTest, BufferReachesTheDiskWhenFullOrClosed) {
  struct BufferCase {
    std::size_t size;
    bool line_break;
    std::size_t before_close;  // bytes on disk before the file is closed
  };
  const BufferCase cases[] = {
      {1, false, 0},     {127, false, 0},   {128, false, 128},
      {130, false, 128}, {300, false, 256}, {1, true, 0},
  };
  for (const BufferCase& c : cases) {
    const std::string text(c.size, 'b');
    BindTextFile(f_, path_.string());
    ASSERT_EQ(CodeOf([&] { OpenForWriting(f_); }), 0);
    EXPECT_EQ(CodeOf([&] {
                WriteTextBytes(f_, text);
                if (c.line_break) WriteLineBreak(f_);
              }),
              0);
    EXPECT_EQ(ReadFileBytes(path_), text.substr(0, c.before_close)) << c.size << " bytes";
    EXPECT_EQ(CodeOf([&] { CloseTextFile(f_); }), 0);
    EXPECT_EQ(ReadFileBytes(path_), text + (c.line_break ? "\r\n" : "")) << c.size << " bytes";
  }
}

// Opening an open file closes it first, so the new open meets no handle of
// its own; for output the closing writes what was buffered.
TEST_F(TextFileTest, OpeningAgainClosesFirst) {
  BindTextFile(f_, path_.string());
  ASSERT_EQ(CodeOf([&] { OpenForWriting(f_); }), 0);
  WriteTextBytes(f_, "41 ");
  ASSERT_EQ(CodeOf([&] { OpenForReading(f_); }), 0);
  std::int32_t value = 0;
  EXPECT_EQ(CodeOf([&] { value = ReadNextInteger(f_); }), 0);
  EXPECT_EQ(value, 41);
  ASSERT_EQ(CodeOf([&] { OpenForWriting(f_); }), 0);
  WriteTextBytes(f_, "second");
  EXPECT_EQ(CodeOf([&] { CloseTextFile(f_); }), 0);
  EXPECT_EQ(ReadFileBytes(path_), "second");
}

// Binding again drops an open file without writing its buffer.
TEST_F(TextFileTest, BindingAgainReleasesTheFile) {
  BindTextFile(f_, path_.string());
  ASSERT_EQ(CodeOf([&] { OpenForWriting(f_); }), 0);
  WriteTextBytes(f_, "dropped");
  BindTextFile(f_, path_.string());
  EXPECT_EQ(f_.mode, FileMode::kClosed);
  EXPECT_EQ(CreateForWritingElsewhere(path_), 0);
  EXPECT_EQ(ReadFileBytes(path_), "");
}

}  // namespace
}  // namespace summa::test
