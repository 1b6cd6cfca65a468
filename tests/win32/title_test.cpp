// The Win32 backend's application title: from the module path through the
// system's code pages and case rules.
#include <gtest/gtest.h>

#include "backend_win32.h"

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

}  // namespace
