#!/bin/sh
# x11_box.sh SUMMA: on an X server with a window manager (on_screen.sh), the
# failure box is the form's: a modal dialog transient for it, titled with
# the program's title, asking for neither minimise nor maximise, centred
# over the form; after a click on the blocked form the box is still the
# active window, Enter closes it, and the next press works.
summa=$1
. "$(dirname "$0")/../support/wait.sh"
work=$(mktemp -d)
program=
trap '[ -z "$program" ] || kill "$program" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# property WINDOW NAME: the property's value as xprop prints it.
property() { xprop -id "$1" "$2" | sed 's/^[^=]*= //'; }

# client WINDOW: the left, top, width and height of its client area.
client() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                           /Width/ { w = $2 } /Height/ { h = $2 } END { print x, y, w, h }'
}

# shown NAME: whether a window of that name is on screen; the first is then
# in $shown.
shown() { shown=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$shown" ]; }
box_gone() { ! shown summa; }

# The program stamps each input it takes with the server's time on the
# window it came to.
user_time() { property "$form" _NET_WM_USER_TIME; }
clicked() { [ "$(user_time)" != "$before_click" ]; }

cd "$work" || exit 1
"$summa" 2>"$work/stderr" &
program=$!
wait_until 10 "the form" shown Form1 || { echo "FAIL: no form"; cat "$work/stderr"; exit 1; }
form=$shown
xdotool windowactivate --sync "$form" key space
wait_until 10 "the failure box" shown summa || { echo "FAIL: no box"; exit 1; }
box=$shown

[ "$(printf '%d' "$(property "$box" WM_TRANSIENT_FOR | sed 's/.*# //')")" = "$form" ] ||
  fail "box not transient for the form: $(property "$box" WM_TRANSIENT_FOR)"
property "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
  fail "box not modal: $(property "$box" _NET_WM_STATE)"
property "$box" _NET_WM_WINDOW_TYPE | grep -q '^_NET_WM_WINDOW_TYPE_DIALOG' ||
  fail "box not a dialog: $(property "$box" _NET_WM_WINDOW_TYPE)"
[ "$(property "$box" _NET_WM_NAME)" = '"summa"' ] || fail "box titled $(property "$box" _NET_WM_NAME)"
# Motif hints: flags, functions, decorations; bit 1 of either means "all
# but those named". Minimise and maximise are 0x8 and 0x10 among the
# functions, 0x20 and 0x40 among the decorations.
hints=$(property "$box" _MOTIF_WM_HINTS)
set -- $(echo "$hints" | tr -d ,)
[ $(($2 & 0x1)) -eq 0 ] && [ $(($2 & 0x18)) -eq 0 ] && [ $(($3 & 0x1)) -eq 0 ] &&
  [ $(($3 & 0x60)) -eq 0 ] || fail "box asks for minimise or maximise: $hints"

# Centred over the form's client area, give or take the frame, which Qt
# allows for above and left of the box.
set -- $(client "$form") $(client "$box")
set -- $(($1 * 2 + $3)) $(($2 * 2 + $4)) $(($5 * 2 + $7)) $(($6 * 2 + $8))  # centres, doubled
frame=$(property "$form" _NET_FRAME_EXTENTS | tr -d ,)
left=$(echo "$frame" | cut -d' ' -f1) top=$(echo "$frame" | cut -d' ' -f3)
dx=$(($1 - $3)) dy=$(($2 - $4))
[ "$dx" -ge -2 ] && [ "$dx" -le $((2 * left + 2)) ] && [ "$dy" -ge -2 ] &&
  [ "$dy" -le $((2 * top + 2)) ] || fail "box centred $((dx / 2)),$((dy / 2)) off the form's centre"

# A click on the blocked form, on its background, once the program has
# taken it.
before_click=$(user_time)
xdotool mousemove --window "$form" 100 600 click 1
wait_until 5 "the program to take the click on the form" clicked ||
  fail "the program never took the click on the form"
[ "$(xdotool getactivewindow)" = "$box" ] || fail "after a click on the form the box is not active"
xdotool key Return
wait_until 5 "the box to close" box_gone || fail "Enter did not close the box"

printf '12 30' >zifra.txt
xdotool key space
wait_until 5 "otvet.txt" test -f otvet.txt || fail "the press after the box wrote no otvet.txt"

[ "$failures" -eq 0 ] || exit 1
echo "the box is the form's modal dialog, centred over it"
