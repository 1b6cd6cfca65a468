// The application's title from the path of its executable.
#include "application_title.h"

#include <gtest/gtest.h>

namespace summa {
namespace {

TEST(ApplicationTitleTest, TitleOfEachPath) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"SUMMA.EXE", "Summa"},
      {"MY.PROG.EXE", "My"},
      {"summa.exe", "summa"},
      {"sUMMA.EXE", "summa"},  // the first character keeps its case
      {"C:\\PROGRAMS\\SUMMA.EXE", "Summa"},
      {"C:\\MY.DIR\\SUMMA.EXE", "Summa"},  // only the name's dots count
      {"/opt/summa/bin/Summa", "Summa"},
      {"C:\\DIR/SUB\\PROG.EXE", "Prog"},
      {"SUMMA", "Summa"},
      {"C:\\DIR\\", ""},
      {".EXE", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationTitle(c.path), c.title) << "path \"" << c.path << "\"";
  }
}

}  // namespace
}  // namespace summa
