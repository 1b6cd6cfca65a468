#!/bin/sh
# orca_speech.sh SUMMA: what Orca says of the program, read from its speech
# log (ORCA_LOG; run under with_orca.sh on a display), with keys typed
# through xdotool as a user types them. At start the focus is on the button.
# A press (space) with "12 30" is announced at once, the numbers and the sum
# in the order of the design, and Orca's "where am I" still finds the
# button. A press with "12abc" brings the failure box, spoken as an alert
# with its title, its text and its OK button; Enter closes it and Orca
# speaks the button again. Orca 43, 48 and 51 word the same speech apart
# ("push button" or "button", a closing period or none, "notification"
# before the result or none, "Form1 frame" or "Form1"): an utterance is
# compared whole, in one wording (see spoken). Exits 77 (skipped) without
# xdotool.
summa=$1
command -v xdotool >/dev/null || { echo "no xdotool: skipped"; exit 77; }
here=$(dirname "$0")
. "$here/../support/teardown.sh"
. "$here/../support/wait.sh"
button="Внимание! Нахожу сумму чисел  button"

# spoken FROM TEXT: the number of the first line after line FROM of Orca's
# log that says TEXT, in one wording: the utterance between the quotes of
# "SPEECH OUTPUT: 'TEXT'" (Orca 48 adds its voice after them), without
# trailing blanks or period, "push button" said "button", and the role words
# of a notification, which Orca 48 says on its own, and of the frame, which
# Orca 51 does not say, left out.
spoken() {
  awk -v from="$1" -v text="$2" 'NR > from && sub(/.*SPEECH OUTPUT: \047/, "") {
    sub(/\047 *\{\047established.*$/, ""); sub(/ *$/, ""); sub(/\.$/, "")
    sub(/^notification /, ""); sub(/ push button$/, " button"); sub(/ frame$/, "")
    if ($0 == text) { print NR; exit }
  }' "$ORCA_LOG"
}

# said TEXT: whether Orca has said the text since all it was heard saying
# before; the number of its line is then in $line.
said() {
  line=$(spoken "$heard" "$1") && [ -n "$line" ]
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
    heard=$line
  done
}

cd "$work" || exit 1
printf '12 30' >zifra.txt
"$summa" &
program=$!
stop_at_exit "$program"
heard "Form1" "$button"

xdotool key space
heard "12, 30, Сумма=42"
# Where am I: the object with the focus.
xdotool key KP_Enter
heard "$button"

printf '12abc' >zifra.txt
xdotool key space
heard "alert summa" "Invalid numeric input" "OK button"
xdotool key Return
heard "$button"
echo "Orca: the press's result announced, the failure box spoken, the focus back on the button"
