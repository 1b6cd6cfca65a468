// Decimal text of an integer.
#include "decimal_text.h"

namespace summa {

std::string DecimalText(std::int64_t value) {
  // Work on the magnitude as unsigned so that the most negative value needs
  // no special case.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char digits[20];
  char* p = digits + sizeof digits;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::string text;
  if (value < 0) text += '-';
  text.append(p, digits + sizeof digits);
  return text;
}

}  // namespace summa
