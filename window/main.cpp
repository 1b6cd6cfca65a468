// The program entry: the application object, the main form, the message loop.
#include "Unit1.h"

int main() {
  forms::TApplication application;
  forms::Application->Initialize();
  forms::Application->CreateForm(Form1);
  forms::Application->Run();
  return 0;
}
