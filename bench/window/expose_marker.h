// The start-up benchmark's marker: the first time a window is exposed, the
// program prints "exposed" on stdout and leaves its message loop.
#pragma once

// Call after the QApplication exists, before its message loop runs.
void QuitOnFirstExpose();
