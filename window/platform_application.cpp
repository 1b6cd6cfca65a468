// The application object with the toolkit this build was made for: built
// with the toolkit's backend, apart from forms.cpp, which names no toolkit.
#include "forms.h"

namespace forms {

TApplication::TApplication() : TApplication(CreatePlatformBackend()) {}

}  // namespace forms
