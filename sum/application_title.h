// The application's title, derived from the path of its executable: the file
// name up to its first ".", lower-cased after the first character.
#pragma once

#include <string>
#include <string_view>

namespace summa {

// Pure: "C:\\APPS\\SUMMA.EXE" gives "Summa", "MY.PROG.EXE" gives "My". The
// name starts after the last "\" (or "/", for POSIX paths). Only ASCII letters
// are lowered here; a platform with its own case rules applies them itself.
std::string ApplicationTitle(std::string_view executable_path);

}  // namespace summa
