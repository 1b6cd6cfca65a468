// The application's title from the path of its executable.
#include "application_title.h"

#include <gtest/gtest.h>

#include <string>

namespace summa {
namespace {

// Marks what it was given, so that each row shows which part was lowered.
std::string Marked(std::string_view utf8) { return "<" + std::string(utf8) + ">"; }

// Deliberate breaks this caught: the first character taken as one byte (the
// Cyrillic and the four-byte rows), and the case rule called on an empty rest.
TEST(ApplicationTitleTest, TitleOfEachPath) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"SUMMA.EXE", "S<UMMA>"},
      {"MY.PROG.EXE", "M<Y>"},
      {"sUMMA.EXE", "s<UMMA>"},  // the first character keeps its case
      {"C:\\PROGRAMS\\SUMMA.EXE", "S<UMMA>"},
      {"C:\\MY.DIR\\SUMMA.EXE", "S<UMMA>"},  // only the name's dots count
      {"/opt/summa/bin/Summa", "S<umma>"},
      {"C:\\DIR/SUB\\PROG.EXE", "P<ROG>"},
      {"SUMMA", "S<UMMA>"},
      {"X.EXE", "X"},                                     // nothing to lower
      {"/bin/ПРОГ", "П<РОГ>"},                            // a first character of two bytes
      {"/bin/\xF0\x9F\x98\x80X", "\xF0\x9F\x98\x80<X>"},  // and of four
      {"C:\\DIR\\", ""},
      {".EXE", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationTitle(c.path, Marked), c.title) << "path \"" << c.path << "\"";
  }
}

}  // namespace
}  // namespace summa
