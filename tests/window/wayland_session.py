"""The program on a real Wayland compositor, as its user meets it.

Run by on_wayland.sh (which names the compositor, the output's scale and the
X server it draws into): starts the program with the protocol log on
(WAYLAND_DEBUG=1) in a directory without "zifra.txt", and checks that

- it is a Wayland client of its own (no fallback to XWayland), and its form's
  surface has the output's buffer scale and buffers of its size times that
  scale: drawn sharp, not scaled up by the compositor;
- a press shows the failure box as the form's child (xdg_toplevel.set_parent)
  titled with the program's title; after a click on the blocked form the box
  is still on screen where it was, and Enter closes it;
- the next press, with "zifra.txt" in place, writes "otvet.txt";
- where Qt draws the frame (weston), the box's minimise leaves it on screen;
- closing the form ends the program with exit code 0.

It reads the screen through screenshots of that X server and gives input
through it (xdotool), and under sway closes the form through sway's IPC.

Usage: wayland_session.py SUMMA
"""

import io
import os
import re
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

# The shared helpers, imported without leaving compiled files in the source.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from waiting import WaitTimedOut, wait_for  # noqa: E402

COMPOSITOR = os.environ["SUMMA_COMPOSITOR"]
SCALE = int(os.environ["SUMMA_WAYLAND_SCALE"])
HOST = dict(os.environ, DISPLAY=os.environ["SUMMA_HOST_DISPLAY"])

FORM_COLOUR = (0xC0, 0xDC, 0xC0)  # the form's background
ICON_COLOUR = (0xFF, 0x00, 0x00)  # the red of the box's error icon
BUTTON_CENTRE = (264 + 665 // 2, 312 + 81 // 2)  # Button1's, as designed
# Where Qt's own frame (weston) draws its buttons, in logical pixels: the
# box's minimise from its icon's top left corner, the form's close from the
# top right corner of its client area.
BOX_MINIMISE = (83, -26)
FORM_CLOSE = (-15, -15)


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


# Generous: on a busy machine with two processors the compositor, the X
# server and the program take turns slowly.
WAIT_SECONDS = 30


def screenshot():
    png = subprocess.run(["import", "-window", "root", "png:-"], env=HOST, check=True,
                         capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGB")


def area_of(colour, image=None):
    """The bounding box (left, top, right, bottom) of the pixels of exactly
    that colour on screen, or None."""
    image = image or screenshot()
    difference = ImageChops.difference(image, Image.new("RGB", image.size, colour))
    return difference.convert("L").point(lambda v: 255 if v == 0 else 0).getbbox()


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], env=HOST, check=True)


def click(x, y):
    # Weston follows the X pointer's motion relatively: a move to a corner
    # first puts both at a known place.
    xdotool("mousemove", 1, 1)
    time.sleep(0.1)
    xdotool("mousemove", x, y)
    time.sleep(0.1)
    xdotool("click", 1)


def at(origin, logical):
    return origin[0] + logical[0] * SCALE, origin[1] + logical[1] * SCALE


class ProtocolLog:
    """The client's requests and events as WAYLAND_DEBUG prints them. Object
    ids are reused once an object is gone: a toplevel is known by the line
    that made it, and its requests are those after that line."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            return log.read().splitlines()

    def toplevel(self, title):
        """The last toplevel titled so: (its line, xdg_toplevel, xdg_surface,
        wl_surface ids), or None."""
        surfaces, toplevels, found = {}, {}, None
        for number, line in enumerate(self.lines()):
            if m := re.search(r"get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", line):
                surfaces[m[1]] = m[2]
            elif m := re.search(r"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
                toplevels[m[2]] = (number, m[1])
            elif m := re.search(r"xdg_toplevel@(\d+)\.set_title\(\"(.*)\"\)", line):
                if m[2] == title:
                    made, xdg_surface = toplevels[m[1]]
                    found = (made, m[1], xdg_surface, surfaces[xdg_surface])
        return found

    def requests(self, interface_id, request, since):
        """The arguments of each such request after line since."""
        pattern = re.compile(r"-> " + re.escape(interface_id) + r"\." + request + r"\((.*)\)")
        return [m[1] for line in self.lines()[since:] if (m := pattern.search(line))]

    def last_buffer_size(self, surface):
        """The size of the last buffer attached to the wl_surface."""
        sizes, size = {}, None
        for line in self.lines():
            if m := re.search(r"create_buffer\(new id wl_buffer@(\d+), -?\d+, (\d+), (\d+),", line):
                sizes[m[1]] = (int(m[2]), int(m[3]))
            elif m := re.search(r"-> wl_surface@" + surface + r"\.attach\(wl_buffer@(\d+),", line):
                size = sizes.get(m[1])
        return size


def check_native_and_sharp(log):
    form = log.toplevel("Form1")
    if form is None:
        fail("the form is no Wayland toplevel:\n" + "\n".join(log.lines()[:20]))
    made, _, xdg_surface, surface = form
    scales = log.requests("wl_surface@" + surface, "set_buffer_scale", made)
    if scales[-1:] != [str(SCALE)]:
        fail("form's buffer scale %s, not %d" % (scales, SCALE))
    geometry = log.requests("xdg_surface@" + xdg_surface, "set_window_geometry", made)[-1]
    width, height = (int(v) for v in geometry.split(", ")[2:])
    buffer = log.last_buffer_size(surface)
    if buffer != (width * SCALE, height * SCALE):
        fail("form's buffer %s for a window of %dx%d" % (buffer, width, height))
    print("native: form %dx%d, buffer %dx%d at scale %d" % (width, height, *buffer, SCALE))
    return form


def check_box_is_the_forms(log, form):
    """The box's toplevel, whose parent is the form's."""
    box = log.toplevel("summa")
    if box is None:
        fail("no toplevel titled 'summa' for the box")
    parents = log.requests("xdg_toplevel@" + box[1], "set_parent", box[0])
    if parents != ["xdg_toplevel@" + form[1]]:
        fail("box's parent %s, not the form's xdg_toplevel@%s" % (parents, form[1]))
    return box


def read(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as file:
        return file.read()


def press_failing_then_working(log, form, work, origin):
    """A failed press, a click on the blocked form, Enter, a press that works."""
    click(*at(origin, BUTTON_CENTRE))
    icon = wait_for("failure box on screen", lambda: area_of(ICON_COLOUR), WAIT_SECONDS)
    box = check_box_is_the_forms(log, form)
    print("box: xdg_toplevel@%s, child of the form's xdg_toplevel@%s" % (box[1], form[1]))

    # On the form's background, as far from the box as can be.
    def distance_to_box(spot):
        x, y = at(origin, spot)
        return abs(x - icon[0]) + abs(y - icon[1])
    click(*at(origin, max(((100, 600), (100, 100), (800, 600)), key=distance_to_box)))
    time.sleep(0.5)
    if area_of(ICON_COLOUR) != icon:
        fail("after a click on the form the box is no longer where it was")
    xdotool("key", "Return")
    wait_for("box closed by Enter", lambda: area_of(ICON_COLOUR) is None, WAIT_SECONDS)

    with open(os.path.join(work, "zifra.txt"), "w") as numbers:
        numbers.write("12 30")
    click(*at(origin, BUTTON_CENTRE))
    expected = "а=12  в=30\r\n  сумма=42".encode("cp1251")
    wait_for("otvet.txt of the second press",
             lambda: read(os.path.join(work, "otvet.txt")) == expected, WAIT_SECONDS)


def minimise_on_qts_frame(log, form, work, origin):
    """Qt's own frame offers the box a minimise: the box stays in sight."""
    os.remove(os.path.join(work, "zifra.txt"))
    click(*at(origin, BUTTON_CENTRE))
    icon = wait_for("second failure box", lambda: area_of(ICON_COLOUR), WAIT_SECONDS)
    minimised = check_box_is_the_forms(log, form)
    click(*at(icon[:2], BOX_MINIMISE))
    wait_for("box shown afresh", lambda: check_box_is_the_forms(log, form) != minimised,
             WAIT_SECONDS)
    if not log.requests("xdg_toplevel@" + minimised[1], "set_minimized", minimised[0]):
        fail("the click on the frame's minimise asked for nothing")
    wait_for("box back on screen after a minimise", lambda: area_of(ICON_COLOUR), WAIT_SECONDS)
    xdotool("key", "Return")
    wait_for("box closed by Enter", lambda: area_of(ICON_COLOUR) is None, WAIT_SECONDS)


def session(summa, work):
    log = ProtocolLog(os.path.join(work, "protocol.log"))
    env = dict(os.environ, WAYLAND_DEBUG="1")
    with open(log.path, "w") as out:
        program = subprocess.Popen([summa], cwd=work, env=env, stdout=out, stderr=out)
    try:
        form_area = wait_for("form on screen", lambda: area_of(FORM_COLOUR), WAIT_SECONDS)
        origin = form_area[:2]
        form = check_native_and_sharp(log)
        press_failing_then_working(log, form, work, origin)
        if COMPOSITOR == "weston":
            minimise_on_qts_frame(log, form, work, origin)
            click(*at((form_area[2], form_area[1]), FORM_CLOSE))
        else:
            subprocess.run(["swaymsg", "-q", "[app_id=summa] kill"], check=True)
        code = program.wait(timeout=30)
        if code != 0:
            fail("exit code %d after the form was closed" % code)
        print("closed: exit code 0")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
            print("protocol log tail:\n" + "\n".join(log.lines()[-30:]))


def main():
    with tempfile.TemporaryDirectory() as work:
        try:
            session(sys.argv[1], work)
        except WaitTimedOut as timed_out:
            fail(timed_out)


if __name__ == "__main__":
    main()
