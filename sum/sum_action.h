// The sum action run by each press of the button: read two integers from
// "zifra.txt", show them and their sum, write all three to "otvet.txt".
//
// It knows nothing of any window: it writes its three texts to a display.
#pragma once

#include <cstdint>
#include <string_view>

#include "text_file.h"

namespace summa {

// Where the action shows its results. Texts are UTF-8.
class SumDisplay {
 public:
  virtual void ShowFirstNumber(std::string_view text) = 0;   // Label1
  virtual void ShowSecondNumber(std::string_view text) = 0;  // Label2
  virtual void ShowSum(std::string_view text) = 0;           // Label4

 protected:
  ~SumDisplay() = default;
};

// The action's state, kept for the whole run and overwritten by each press.
extern TextFileVar InputFile;
extern TextFileVar OutputFile;
extern std::int32_t NumberA;
extern std::int32_t NumberB;
extern std::int64_t NumberSum;  // exact: two 32-bit numbers never overflow it

// One press. Returns normally, or raises EInOutError at the first failed
// check; in that case every file the press opened has been closed.
void RunSumAction(SumDisplay& display);

}  // namespace summa
