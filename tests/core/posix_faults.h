// Faults the machine cannot make on demand (a read error, a failing close, a
// short write), injected into the POSIX file layer through its table of
// system calls: the Nth call of one kind fails in a chosen way, once or from
// then on. Everything else passes through to the real calls.
#pragma once

#include <ostream>
#include <vector>

#include "posix_calls.h"

namespace summa::test {

// One enumerator per call of the layer's table, in its order: kOpen, kClose, ...
enum class Call {
#define SUMMA_CALL_ENUMERATOR(Name, name, result, parameters, arguments) k##Name,
  SUMMA_POSIX_CALLS(SUMMA_CALL_ENUMERATOR)
#undef SUMMA_CALL_ENUMERATOR
};

inline constexpr Call kAllCalls[] = {
#define SUMMA_CALL_ENTRY(Name, name, result, parameters, arguments) Call::k##Name,
    SUMMA_POSIX_CALLS(SUMMA_CALL_ENTRY)
#undef SUMMA_CALL_ENTRY
};

// The table member's name: "open", "set_lock", ...
const char* CallName(Call call);

enum class Effect {
  kError,      // returns -1 with the errno; a close still releases the descriptor, as Linux does
  kShort,      // a write that takes only the first half of its bytes
  kZeroBytes,  // a write that takes nothing and reports 0
};

struct Fault {
  Call call;
  int nth;  // 1 is the first call of that kind after installing
  Effect effect = Effect::kError;
  int error = 0;
  bool from_then_on = false;  // also every later call of the kind
};

std::ostream& operator<<(std::ostream& out, const Fault& fault);

// Installs the faults into the layer's table while the object lives; only one
// may live at a time. The destructor puts the real calls back.
class FaultInjector {
 public:
  explicit FaultInjector(std::vector<Fault> faults);
  ~FaultInjector();
  FaultInjector(const FaultInjector&) = delete;
  FaultInjector& operator=(const FaultInjector&) = delete;

  // Whether any fault has been injected so far.
  bool Fired() const;
};

// Puts the real calls back into the layer's table.
void RestoreRealCalls();

}  // namespace summa::test
