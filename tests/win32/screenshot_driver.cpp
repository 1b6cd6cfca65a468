// summa_screenshots.exe [--high-contrast]: the program's form as its entry
// makes it, pressed once in the current directory and left open until it
// is closed, for a picture taken from outside (docs/windows.md). With
// --high-contrast its backend reports high contrast, as Windows does under a
// contrast theme and Wine never does; the colours are the system's.
#include <windows.h>

#include <cstring>

#include "Unit1.h"
#include "backend_win32.h"

int main(int argc, char** argv) {
  const bool high_contrast = argc > 1 && std::strcmp(argv[1], "--high-contrast") == 0;
  forms::TApplication application(
      forms::win32::CreateBackend(0, nullptr, [high_contrast] { return high_contrast; }));
  application.Initialize();
  application.CreateForm(Form1);
  application.MainForm()->Show();
  SendMessageW(forms::win32::WindowOf(Form1->Button1->Peer()), BM_CLICK, 0, 0);
  application.Platform().RunMessageLoop(Form1->Peer());
  return 0;
}
