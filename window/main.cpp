// The program entry: the process set-up for files, the application object,
// the main form, the message loop, and the end.
#include <cstdio>
#include <cstdlib>

#include "Unit1.h"
#include "os_file.h"

int main() {
  summa::os::PrepareProcess();
  forms::TApplication application;
  forms::Application->Initialize();
  forms::Application->CreateForm(Form1);
  forms::Application->Run();
  // The main form is closed and nothing is left to do: every file is closed
  // after its press, and nothing is saved at exit. Where taking the toolkit
  // down can hang for good (Qt's Wayland platform, Qt 6.4 and 6.8 alike:
  // about one close in ten under sway on a busy processor), the process
  // ends here, with the exit code the teardown would have given.
  if (forms::Application->Platform().TeardownMayHang()) {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
  }
  return 0;
}
