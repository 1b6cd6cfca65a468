// The sum action: twelve steps, a check after every file step.
#include "sum_action.h"

#include <exception>

#include "decimal_text.h"
#include "io_error.h"
#include "number_reader.h"
#include "result_writer.h"

namespace summa {

TextFileVar InputFile;
TextFileVar OutputFile;
std::int32_t NumberA = 0;
std::int32_t NumberB = 0;
std::int64_t NumberSum = 0;

namespace {

// Closes what a failing press opened, so that no file stays open or locked
// once the failure has left the action. The failure itself goes on unchanged.
class CloseFilesOnFailure {
 public:
  CloseFilesOnFailure() : failures_(std::uncaught_exceptions()) {}
  ~CloseFilesOnFailure() {
    if (std::uncaught_exceptions() == failures_) return;
    AbandonTextFile(InputFile);
    AbandonTextFile(OutputFile);
  }
  CloseFilesOnFailure(const CloseFilesOnFailure&) = delete;
  CloseFilesOnFailure& operator=(const CloseFilesOnFailure&) = delete;

 private:
  int failures_;
};

// Result-file texts in Windows-1251: "а=", "  в=" and "  сумма=".
constexpr std::string_view kFirstLabel = "\xE0=";
constexpr std::string_view kSecondLabel = "  \xE2=";
constexpr std::string_view kSumLabel = "  \xF1\xF3\xEC\xEC\xE0=";

}  // namespace

void RunSumAction(SumDisplay& display) {
  const CloseFilesOnFailure guard;
  BindTextFile(InputFile, "zifra.txt");
  BindTextFile(OutputFile, "otvet.txt");
  OpenForReading(InputFile);
  CheckIOResult();

  // Both reads run before the one check, even when the first one failed.
  NumberA = ReadNextInteger(InputFile);
  NumberB = ReadNextInteger(InputFile);
  CheckIOResult();

  display.ShowFirstNumber(DecimalText(NumberA));
  display.ShowSecondNumber(DecimalText(NumberB));
  NumberSum = std::int64_t{NumberA} + NumberB;
  display.ShowSum("Сумма=" + DecimalText(NumberSum));

  OpenForWriting(OutputFile);
  CheckIOResult();
  WriteTextBytes(OutputFile, kFirstLabel);
  WriteDecimal(OutputFile, NumberA);
  WriteTextBytes(OutputFile, kSecondLabel);
  WriteDecimal(OutputFile, NumberB);
  WriteLineBreak(OutputFile);
  CheckIOResult();
  WriteTextBytes(OutputFile, kSumLabel);
  WriteDecimal(OutputFile, NumberSum);
  FlushHook(OutputFile);
  CheckIOResult();

  CloseTextFile(InputFile);
  CheckIOResult();
  CloseTextFile(OutputFile);
  CheckIOResult();
}

}  // namespace summa
