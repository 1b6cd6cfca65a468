// Start-up of windowed programs: the time from CreateProcess until the
// program's window "Form1" is shown (visible), and until it is also painted
// and the program waits for input; then the peak memory so far (working set
// and committed), and the program is closed. Runs the programs in turn,
// several rounds, and prints each one's medians, and the median over rounds
// of the first program's figure divided by this one's in the same round.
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
  if (process == search.process && IsWindowVisible(window) != FALSE &&
      lstrcmpW(caption, L"Form1") == 0)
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
  if (CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process) == FALSE) {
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
  for (HWND window : windows) PostMessageW(window, WM_CLOSE, 0, 0);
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
  // Each round starts every program once, beginning with another one each
  // time, so that neither the order nor a change of the machine's load
  // in between favours one program.
  std::vector<std::vector<Start>> starts(count);
  for (std::size_t round = 0; round < static_cast<std::size_t>(rounds); ++round) {
    for (std::size_t step = 0; step < count; ++step) {
      const std::size_t which = (round + step) % count;
      starts[which].push_back(TimeOneStart(programs[which]));
    }
  }

  // An alias, since clang-format 14 and 19 space a member pointer declared
  // with a name differently.
  using Field = double Start::*;
  const struct {
    const char* name;
    const char* unit;
    double scale;
    Field field;
  } figures[] = {
      {"until shown", "ms", 1000, &Start::shown},
      {"until painted and idle", "ms", 1000, &Start::idle},
      {"peak working set", "MiB", 1, &Start::peak_working_set},
      {"peak committed", "MiB", 1, &Start::peak_committed},
  };
  std::printf(
      "medians of %d rounds; ratio: the first program's figure to this one's in the same round\n",
      rounds);
  for (std::size_t which = 0; which < count; ++which) {
    std::printf("%s\n", programs[which].c_str());
    for (const auto& figure : figures) {
      std::vector<double> values, ratios;
      for (std::size_t round = 0; round < starts[which].size(); ++round) {
        values.push_back(starts[which][round].*figure.field);
        ratios.push_back(starts[0][round].*figure.field / starts[which][round].*figure.field);
      }
      std::printf("  %-24s %8.2f %-3s  ratio %.3f\n", figure.name, Median(values) * figure.scale,
                  figure.unit, Median(ratios));
    }
  }
  return 0;
}
