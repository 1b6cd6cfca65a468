// The application's title from its executable's path.
#include "application_title.h"

namespace summa {

std::string ApplicationTitle(std::string_view executable_path) {
  std::string_view name = executable_path;
  if (const auto slash = name.find_last_of("\\/"); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string title(name);
  for (std::size_t i = 1; i < title.size(); ++i) {
    if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
  }
  return title;
}

}  // namespace summa
