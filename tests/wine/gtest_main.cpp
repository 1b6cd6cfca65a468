// The main of the test programs of the Windows build: GoogleTest's, with
// GoogleTest's own thread running before the first test.
//
// On Windows GoogleTest starts a thread the first time a thread of the
// program uses one of its per-thread values (SCOPED_TRACE does): it waits
// for that thread to end. Wine 8 can crash (a segmentation fault in its own
// signal handling) when a process ends while one of its threads is still
// starting, and a quick test that ends right after its first SCOPED_TRACE
// did that now and then on a busy machine. So that thread is started here
// and the tests begin once it runs, which the loader tells by calling the
// program's thread callback in it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

namespace {

// Set once a thread other than the first has started.
HANDLE thread_started = nullptr;

void NTAPI OnThreadEvent(PVOID /*module*/, DWORD reason, PVOID /*reserved*/) {
  if (reason == DLL_THREAD_ATTACH && thread_started != nullptr) SetEvent(thread_started);
}

constexpr DWORD kStartMilliseconds = 30000;

}  // namespace

// The loader calls the callbacks in the .CRT$XL* sections for every thread
// that starts or ends, once the thread is set up.
extern "C" __attribute__((used, section(".CRT$XLY"))) void(NTAPI* const summa_thread_callback)(
    PVOID, DWORD, PVOID) = OnThreadEvent;

int main(int argc, char** argv) {
  thread_started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  testing::InitGoogleTest(&argc, argv);
  {
    SCOPED_TRACE("starts GoogleTest's thread");
  }
  if (WaitForSingleObject(thread_started, kStartMilliseconds) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "GoogleTest's thread did not start within %lu s\n",
                 kStartMilliseconds / 1000);
    return 1;
  }
  return RUN_ALL_TESTS();
}
