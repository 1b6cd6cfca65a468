"""The failure box on GNOME's compositor, on the program itself.

Run by on_wayland.sh mutter 1 (mutter nested in an Xvfb, or from mutter 50
headless, seen and worked through its remote desktop). Starts the program
with the protocol log on in a directory without "zifra.txt", presses its
button, and checks that

- the box is the form's child (xdg_toplevel.set_parent) and is marked a
  modal dialog: by the program (gtk_surface1.set_modal, which mutter 43
  needs) and, from Qt 6.8 on, by Qt (xdg_dialog_v1.set_modal);
- mutter places it as it places GNOME's dialogs: centred across the form,
  a third of the way down (twice the room below it as above), within a
  few pixels; the box lies wholly over the form;
- after a click on the blocked form the box is still on top, where it was;
- after a minimise on the box's frame, the box shown afresh is placed and
  marked as the first time;
- Enter closes it; the next press, with "zifra.txt" in place, writes
  "otvet.txt"; Alt+F4 closes the form and the program exits with code 0.

The rectangles are measured on the screenshot: Qt draws both frames itself
in one flat colour, so each window is the region of that colour around a
point of its frame (the form's title bar, the box's edge by its icon); the
box's once it stays put.

Usage: gnome_box.py SUMMA
"""

import os
import re
import sys
import tempfile
import time

from PIL import ImageChops, ImageDraw

# The session helpers, imported without leaving compiled files in the source.
sys.dont_write_bytecode = True
import wayland_session as session  # noqa: E402

TOLERANCE = 3  # pixels
SETTLE_SECONDS = 0.5
# The minimise button on Qt's own frame, from the window's top right corner.
MINIMISE = (-63, 14)


def wait(what, predicate):
    """Waits for the predicate as the Wayland session test does."""
    return session.wait_for(what, predicate, session.WAIT_SECONDS)


def region_around(image, seed):
    """The region of the seed's colour around it, as a mask."""
    filled = image.copy()
    colour = image.getpixel(seed)
    ImageDraw.floodfill(filled, seed, tuple(255 - c for c in colour), thresh=0)
    return ImageChops.difference(image, filled).convert("L").point(lambda v: 255 if v else 0)


def form_on_screen():
    """The form's window (the region of its frame's colour around its title
    bar) and client area, as masks of the screen and rectangles."""
    image = session.screenshot()
    client = session.area_of(session.FORM_COLOUR, image)
    if client is None:
        return None
    frame = region_around(image, (client[0] + 50, client[1] - 5))
    return frame, frame.getbbox(), client


def box_on_screen(form_frame):
    """The box's window, or None while it is not on screen: the region of its
    frame's colour around its icon, less the form's frame, which it touches
    when it opens beside the form."""
    image = session.screenshot()
    icon = session.icon_area(image)
    if icon is None:
        return None
    around = region_around(image, (icon[0] - 3, icon[1] + 3))
    return ImageChops.subtract(around, form_frame).getbbox()


def box_at_rest(what, form_frame):
    """The box's window once it stays put: the same rectangle on two
    screenshots half a second apart. The program can mark the box modal
    only after Qt's first commit of it, and mutter, which has taken it for
    an ordinary window by then, maps it at the screen's corner and moves it
    over the form a frame or more later; on a busy machine a screenshot
    catches that first frame."""
    seen = {}

    def settled():
        box = box_on_screen(form_frame)
        now = time.monotonic()
        if box is None or box != seen.get("box"):
            seen.update(box=box, since=now)
            return None
        return box if now - seen["since"] >= SETTLE_SECONDS else None

    return wait(what, settled)


def check_placed_over(form, box):
    """GNOME's dialog place: centred across, a third of the way down."""
    width, height = form[2] - form[0], form[3] - form[1]
    box_width, box_height = box[2] - box[0], box[3] - box[1]
    across = (form[0] + form[2]) / 2 - (box[0] + box[2]) / 2
    down = (box[1] - form[1]) - (height - box_height) / 3
    print("form %dx%d at %d,%d; box %dx%d at %d,%d: %+.1f across, %+.1f down from GNOME's place"
          % (width, height, form[0], form[1], box_width, box_height, box[0], box[1], across, down))
    if abs(across) > TOLERANCE or abs(down) > TOLERANCE:
        session.fail("the box is not placed over the form")
    if not (form[0] < box[0] and box[2] < form[2] and form[1] < box[1] and box[3] < form[3]):
        session.fail("the box is not wholly over the form")


def titled_box(log):
    return [line for line in log.lines() if re.search(r'\.set_title\("summa"\)', line)]


def check_marked_child(log):
    """The box's toplevel has the form's as its parent, and after it was
    made the box was marked modal: by the program (gtk_surface1) or by Qt
    (xdg_dialog_v1). Reads either format of libwayland's log (wl_surface@12,
    wl_surface#12)."""
    form = log.toplevel("Form1")
    if form is None:
        session.fail("no toplevel titled 'Form1'")
    made = session.check_box_is_the_forms(log, form)[0]
    modal = r"-> (gtk_surface1|xdg_dialog_v1)[@#]\d+\.set_modal\(\)"
    marks = sorted({m[1] for line in log.lines()[made:] if (m := re.search(modal, line))})
    if not marks:
        session.fail("the box was not marked modal")
    print("box: the form's child, marked modal by", " and ".join(marks))


def run(summa, work):
    with session.running(summa, work) as (program, log):
        form_frame, form, client = wait("form on screen", form_on_screen)
        button = session.at(client[:2], session.BUTTON_CENTRE)
        session.click(*button)
        box = box_at_rest("failure box on screen, at rest", form_frame)
        check_placed_over(form, box)
        check_marked_child(log)

        session.click(client[0] + 100, client[1] + 600)
        time.sleep(0.5)
        if box_on_screen(form_frame) != box:
            session.fail("after a click on the form the box is no longer on top where it was")
        print("box on top after a click on the form")

        # Qt's frame offers a minimise, after which the box is shown afresh:
        # mapped anew, it must be placed anew, over the form again.
        shown = len(titled_box(log))
        session.click(box[2] + MINIMISE[0], box[1] + MINIMISE[1])
        wait("box shown afresh", lambda: len(titled_box(log)) > shown)
        time.sleep(0.5)
        again = box_at_rest("box back on screen, at rest", form_frame)
        check_placed_over(form, again)
        check_marked_child(log)
        session.key("Return")
        wait("box closed by Enter", lambda: box_on_screen(form_frame) is None)

        with open(os.path.join(work, "zifra.txt"), "w") as numbers:
            numbers.write("12 30")
        session.click(*button)
        expected = "а=12  в=30\r\n  сумма=42".encode("cp1251")
        wait("otvet.txt of the second press",
             lambda: session.read(os.path.join(work, "otvet.txt")) == expected)

        session.key("alt+F4")
        code = program.wait(timeout=30)
        if code != 0:
            session.fail("exit code %d after Alt+F4" % code)
        print("Alt+F4: exit code 0")


def main():
    with tempfile.TemporaryDirectory() as work:
        try:
            run(sys.argv[1], work)
        except session.WaitTimedOut as timed_out:
            session.fail(timed_out)


if __name__ == "__main__":
    main()
