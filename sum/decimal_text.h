// Decimal text of an integer, as the labels and the result file show it:
// an optional "-" and the digits, no leading zeros, no padding, no grouping.
#pragma once

#include <cstdint>
#include <string>

namespace summa {

std::string DecimalText(std::int64_t value);

}  // namespace summa
