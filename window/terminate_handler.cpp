// What ends the program when a failure escapes everything: an abort.
//
// The runtime's own handler writes the failure's demangled type name to a
// console that a windowed program does not have, and its demangler alone
// is about a sixth of the executable. Defining the handler here keeps the
// runtime's out of the link.
#include <cstdlib>

namespace __gnu_cxx {

// The runtime calls this name, reserved for it, so it cannot be renamed.
[[noreturn]] void __verbose_terminate_handler() {  // NOLINT(bugprone-reserved-identifier)
  std::abort();
}

}  // namespace __gnu_cxx
