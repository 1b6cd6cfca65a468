// The program's entry as it is, with the first-expose marker added before
// the message loop runs.
#include "Unit1.h"
#include "expose_marker.h"

int main() {
  forms::TApplication application;
  forms::Application->Initialize();
  forms::Application->CreateForm(Form1);
  QuitOnFirstExpose();
  forms::Application->Run();
  return 0;
}
