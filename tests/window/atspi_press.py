"""atspi_press.py SUMMA: presses through the desktop's accessibility bus
(AT-SPI), as a screen reader or an automation tool does, on the program
itself: a press that fails opens the failure box; a second press by the
button's accessible action while the box is open is ignored (the labels keep
their texts, no "otvet.txt" is written); the box's OK closes it; then the same
action presses. Run on a display, inside its own D-Bus session."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# The shared helpers, imported without leaving compiled files in the source.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import waiting  # noqa: E402

TIMEOUT = 10.0


def wait_for(what, find):
    """The first value of find() that is found, polled for TIMEOUT seconds.
    A call to an object that has gone from the bus fails with GLib's error:
    objects come and go while the program starts, so that means "not yet"."""
    try:
        return waiting.wait_for(what, find, TIMEOUT, retry_on=GLib.GError)
    except waiting.WaitTimedOut as timed_out:
        sys.exit(str(timed_out))


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def labels(form):
    return [node.name for node in descendants(form) if node.getRole() == pyatspi.ROLE_LABEL]


def press(node):
    node.queryAction().doAction(0)


def main():
    summa = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        program = subprocess.Popen([summa], cwd=work, env=env)
        try:
            app = wait_for("the program on the bus", lambda: application(program.pid))
            form = wait_for("Form1", lambda: find(app, pyatspi.ROLE_FRAME, "Form1"))
            button = wait_for("Button1", lambda: find(form, pyatspi.ROLE_PUSH_BUTTON))
            start = sorted(labels(form))

            # No "zifra.txt": the press fails and the box opens.
            press(button)
            alert = wait_for("the failure box", lambda: find(app, pyatspi.ROLE_ALERT))
            with open(os.path.join(work, "zifra.txt"), "w") as f:
                f.write("1 2")
            press(button)
            time.sleep(0.5)
            if sorted(labels(form)) != start:
                sys.exit(f"a press under the box changed the labels: {labels(form)}")
            if os.path.exists(os.path.join(work, "otvet.txt")):
                sys.exit("a press under the box wrote otvet.txt")

            press(wait_for("OK", lambda: find(alert, pyatspi.ROLE_PUSH_BUTTON, "OK")))
            wait_for("the box to close", lambda: find(app, pyatspi.ROLE_ALERT) is None)
            press(button)
            wait_for("the labels of the press", lambda: "Сумма=3" in labels(form))
            if sorted(labels(form)) != sorted(["1", "2", "Сумма=3"] + [
                    name for name in start if name.startswith("Программа")]):
                sys.exit(f"labels after the press: {labels(form)}")
            if not os.path.exists(os.path.join(work, "otvet.txt")):
                sys.exit("the press after the box wrote no otvet.txt")
        finally:
            program.terminate()
            program.wait()
    print("presses through AT-SPI: ignored under the box, taken after it")


main()
