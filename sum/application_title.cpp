// The application's title from its executable's path.
#include "application_title.h"

namespace summa {

namespace {

// The length in bytes of the first UTF-8 character: its lead byte and the
// continuation bytes after it.
std::size_t FirstCharacterLength(std::string_view utf8) {
  std::size_t length = utf8.empty() ? 0 : 1;
  while (length < utf8.size() && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

}  // namespace

std::string ApplicationTitle(std::string_view executable_path, const LowerCase& lower_case) {
  std::string_view name = executable_path;
  if (const auto slash = name.find_last_of("\\/"); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  name = name.substr(0, name.find('.'));
  const std::size_t first = FirstCharacterLength(name);
  std::string title(name.substr(0, first));
  if (first < name.size()) title += lower_case(name.substr(first));
  return title;
}

}  // namespace summa
