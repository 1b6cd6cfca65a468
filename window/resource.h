// Resource and control identifiers shared by summa.rc and the Win32 backend.
#pragma once

// The application manifest; the loader reads the one with this id.
#define IDR_MANIFEST 1

// The application icon is the resource named MAINICON (a name, not a number).

// Child controls are numbered in creation order from here.
#define IDC_FIRST_CONTROL 100
