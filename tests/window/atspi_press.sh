#!/bin/sh
# atspi_press.sh SUMMA: runs atspi_press.py against the program in an
# accessibility session of its own (with_accessibility.sh), on the display
# it is given. Exits 77 (skipped) when the session runner or Debian's Python
# with pyatspi is missing.
here=$(dirname "$0")
python=/usr/bin/python3
"$python" -c "import pyatspi" 2>/dev/null || { echo "no pyatspi for $python: skipped"; exit 77; }
exec sh "$here/with_accessibility.sh" "$python" "$here/atspi_press.py" "$1"
