// Start-up of windowed programs: the time from CreateProcess until the
// program's window "Form1" is shown (visible), and until it is also painted
// and the program waits for input; then the peak memory so far (working set
// and committed), and the program is closed. Runs the programs in turn,
// several rounds, and prints each one's medians and the first program's
// figures as ratios to them.
//
// Usage: summa_startup_timer ROUNDS PROGRAM BASELINE...
#include <windows.h>
// The process functions need the types above.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
  DWORD process;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectVisible(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t caption[8] = {};
  GetWindowTextW(window, caption, 8);
  if (process == search.process && IsWindowVisible(window) && lstrcmpW(caption, L"Form1") == 0)
    search.windows.push_back(window);
  return TRUE;
}

std::vector<HWND> VisibleWindows(DWORD process) {
  Search search = {process, {}};
  EnumWindows(&CollectVisible, reinterpret_cast<LPARAM>(&search));
  return search.windows;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Start {
  double shown, idle;                       // seconds
  double peak_working_set, peak_committed;  // MiB
};

constexpr double kMiB = 1024.0 * 1024.0;

// One start: until a window of the program is visible, and until the
// program has painted it and waits for input.
Start TimeOneStart(const std::string& program) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::string command = "\"" + program + "\"";
  LARGE_INTEGER start, shown, idle;
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    std::exit(2);
  }
  std::vector<HWND> windows;
  while ((windows = VisibleWindows(process.dwProcessId)).empty()) Sleep(0);
  QueryPerformanceCounter(&shown);
  WaitForInputIdle(process.hProcess, 10000);
  QueryPerformanceCounter(&idle);
  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
  for (const HWND window : windows) PostMessageW(window, WM_CLOSE, 0, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return {Seconds(start, shown), Seconds(start, idle),
          static_cast<double>(memory.PeakWorkingSetSize) / kMiB,
          static_cast<double>(memory.PeakPagefileUsage) / kMiB};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ROUNDS PROGRAM BASELINE...\n", argv[0]);
    return 2;
  }
  const int rounds = std::max(1, std::atoi(argv[1]));
  const std::vector<std::string> programs(argv + 2, argv + argc);
  const std::size_t count = programs.size();
  for (const std::string& program : programs) TimeOneStart(program);  // warm the caches
  std::vector<std::vector<double>> shown(count), idle(count), working_set(count), committed(count);
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t which = 0; which < count; ++which) {
      const Start start = TimeOneStart(programs[which]);
      shown[which].push_back(start.shown);
      idle[which].push_back(start.idle);
      working_set[which].push_back(start.peak_working_set);
      committed[which].push_back(start.peak_committed);
    }
  }
  std::printf("median of %d rounds; ratio: the first program's figure to this one's\n", rounds);
  for (std::size_t which = 0; which < count; ++which) {
    const double until_shown = Median(shown[which]), until_idle = Median(idle[which]);
    const double peak = Median(working_set[which]), commit = Median(committed[which]);
    std::printf(
        "%s\n  until shown %6.1f ms (ratio %.3f)   until painted and idle %6.1f ms "
        "(ratio %.3f)\n  peak working set %6.2f MiB (ratio %.3f)   peak committed %6.2f MiB "
        "(ratio %.3f)\n",
        programs[which].c_str(), until_shown * 1000, Median(shown[0]) / until_shown,
        until_idle * 1000, Median(idle[0]) / until_idle, peak, Median(working_set[0]) / peak,
        commit, Median(committed[0]) / commit);
  }
  return 0;
}
