// Bounds and sizes as test failures print them. Every test source that
// compares them includes this: a source without it would print them as raw
// bytes, and the linker keeps one printer for the whole program.
#pragma once

#include <ostream>

#include "backend.h"

namespace forms {

inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << rect.left << "," << rect.top << " " << rect.width << "x" << rect.height;
}

inline void PrintTo(const Size& size, std::ostream* out) {
  *out << size.width << "x" << size.height;
}

}  // namespace forms
