#!/bin/sh
# atspi_press.sh SUMMA: runs atspi_press.py against the program in a D-Bus
# session of its own, on the display it is given. Exits 77 (skipped) when
# the session runner or Debian's Python with pyatspi is missing.
here=$(dirname "$0")
python=/usr/bin/python3
command -v dbus-run-session >/dev/null || { echo "no dbus-run-session: skipped"; exit 77; }
"$python" -c "import pyatspi" 2>/dev/null || { echo "no pyatspi for $python: skipped"; exit 77; }
exec dbus-run-session -- "$python" "$here/atspi_press.py" "$1"
