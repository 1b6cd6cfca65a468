#!/bin/sh
# orca_speech.sh SUMMA: what Orca says of the program, read from its speech
# log (ORCA_LOG; run under with_orca.sh on a display), with keys typed
# through xdotool as a user types them. At start the focus is on the button.
# A press (space) with "12 30" is announced at once, the numbers and the sum
# in the order of the design, and Orca's "where am I" still finds the
# button. A press with "12abc" brings the failure box, spoken as an alert
# with its title, its text and its OK button; Enter closes it and Orca
# speaks the button again. Exits 77 (skipped) without xdotool.
summa=$1
command -v xdotool >/dev/null || { echo "no xdotool: skipped"; exit 77; }
. "$(dirname "$0")/../support/wait.sh"
button="Внимание! Нахожу сумму чисел  push button"
work=$(mktemp -d)
program=
stop() {
  [ -z "$program" ] || kill "$program" 2>/dev/null
  wait
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM

# said TEXT: whether Orca has said the text after all it was heard saying
# before; its line, counted from there, is then in $line.
said() {
  line=$(tail -n "+$((heard + 1))" "$ORCA_LOG" | grep -anF "SPEECH OUTPUT: '$1" |
    head -n 1 | cut -d: -f1) && [ -n "$line" ]
}

# heard TEXT...: waits until Orca has said each text, in this order, after
# all it was heard saying before; twenty seconds at most for each, and not
# after the program has ended.
heard=0
heard() {
  for text in "$@"; do
    if ! wait_until -p "$program" 20 "Orca to say \"$text\"" said "$text"; then
      echo "Orca never said \"$text\"; it said:"
      tail -n "+$((heard + 1))" "$ORCA_LOG" | grep -a "SPEECH OUTPUT"
      exit 1
    fi
    heard=$((heard + line))
  done
}

cd "$work" || exit 1
printf '12 30' >zifra.txt
"$summa" &
program=$!
heard "Form1 frame." "$button"

xdotool key space
heard "notification 12, 30, Сумма=42."
# Where am I: the object with the focus.
xdotool key KP_Enter
heard "$button"

printf '12abc' >zifra.txt
xdotool key space
heard "alert summa." "Invalid numeric input." "OK push button."
xdotool key Return
heard "$button"
echo "Orca: the press's result announced, the failure box spoken, the focus back on the button"
