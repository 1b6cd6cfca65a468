// The program entry: the process set-up for files, the application object,
// the main form, the message loop.
#include "Unit1.h"
#include "os_file.h"

int main() {
  summa::os::PrepareProcess();
  forms::TApplication application;
  forms::Application->Initialize();
  forms::Application->CreateForm(Form1);
  forms::Application->Run();
  return 0;
}
