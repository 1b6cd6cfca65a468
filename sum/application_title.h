// The application's title, derived from the path of its executable: the file
// name up to its first ".", lowered after the first character by the
// platform's case rules.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace summa {

// A platform's case rule: the UTF-8 text with every character lowered.
using LowerCase = std::function<std::string(std::string_view utf8)>;

// "C:\\APPS\\SUMMA.EXE" gives "Summa", "MY.PROG.EXE" gives "My". The name
// starts after the last "\" (or "/", for POSIX paths). The path is UTF-8;
// the first character (code point) keeps its case, the rest goes through
// lower_case, which is not called when there is no rest.
std::string ApplicationTitle(std::string_view executable_path, const LowerCase& lower_case);

}  // namespace summa
