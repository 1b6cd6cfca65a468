// The Win32 backend's pure rules: the application title from the module
// path through the system's code pages and case rules, and the form's outer
// bounds on screens of other densities.
#include <gtest/gtest.h>

#include "backend_win32.h"
#include "bounds_printer.h"

namespace {

TEST(ApplicationTitle, CutsTheFileNameAndLowersAllButTheFirstCharacter) {
  const struct {
    const char* path;
    const char* title;
  } rows[] = {
      {"C:\\APPS\\SUMMA.EXE", "Summa"}, {"C:\\MY.PROG.EXE", "My"},
      {"C:\\apps\\summa.exe", "summa"}, {"C:\\DIR.WITH.DOTS\\PROGRAM", "Program"},
      {"Z:\\a/b\\X.EXE", "X"},          {"C:\\.HIDDEN", ""},
  };
  for (const auto& row : rows)
    EXPECT_EQ(forms::win32::TitleFromModulePath(row.path), row.title) << row.path;
}

// The path is read as OEM text, converted to ANSI, then lowered with the
// system's rules, which know letters beyond ASCII; the title is UTF-8.
TEST(ApplicationTitle, ConvertsFromOemAndLowersBeyondAscii) {
  const struct {
    UINT oem, ansi;
    const char* path;
    const char* title;
  } rows[] = {
      {437, 1252, "C:\\\x8E\x8E.EXE", "Ää"},            // ÄÄ.EXE
      {866, 1251, "C:\\\x8F\x90\x8E\x83.EXE", "Прог"},  // ПРОГ.EXE
  };
  bool ran = false;
  for (const auto& row : rows) {
    if (GetOEMCP() != row.oem || GetACP() != row.ansi) continue;
    ran = true;
    EXPECT_EQ(forms::win32::TitleFromModulePath(row.path), row.title) << row.path;
  }
  if (!ran) GTEST_SKIP() << "no row for code pages " << GetOEMCP() << "/" << GetACP();
}

// The client area the design leaves inside its frame at 96 pixels per inch
// scales; the screen's frame goes around it; the position stays. So at 96
// the window has exactly its designed outer size. Frames as Wine draws them.
TEST(FormBounds, DesignedClientAreaScalesThePositionStays) {
  const forms::Size frame96 = {8, 27};
  const struct {
    int pixels_per_inch;
    forms::Size frame;
    forms::Rect bounds;
  } rows[] = {
      {96, {8, 27}, {192, 113, 870, 640}},
      {120, {10, 33}, {192, 113, 10 + 1078, 33 + 766}},  // client 862x613 by 5/4, rounded
      {144, {10, 38}, {192, 113, 10 + 1293, 38 + 920}},  // by 3/2, rounded to nearest
      {192, {10, 47}, {192, 113, 10 + 1724, 47 + 1226}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(forms::win32::OuterBounds(forms::TFORM1, row.pixels_per_inch, frame96, row.frame),
              row.bounds)
        << row.pixels_per_inch;
  }
}

}  // namespace
