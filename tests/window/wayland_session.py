"""The program on a real Wayland compositor, as its user meets it.

Run by on_wayland.sh (which names the compositor, the output's scale and the
X server it draws into): starts the program with the protocol log on
(WAYLAND_DEBUG=1) in a directory without "zifra.txt", and checks that

- it is a Wayland client of its own (no fallback to XWayland), drawn sharp,
  not scaled up by the compositor: where Qt (from 6.5) and the compositor
  both speak fractional scaling (wp_fractional_scale_v1, as the log shows the
  compositor offering it), the form's buffers are its logical size times the
  output's scale and its viewport shows them at the logical size; elsewhere
  its buffer scale is the output's scale rounded up, and its buffers are its
  size times that;
- a press shows the failure box as the form's child (xdg_toplevel.set_parent)
  titled with the program's title; after a click on the blocked form the box
  is still on screen where it was, and Enter closes it;
- the next press, with "zifra.txt" in place, writes "otvet.txt";
- where Qt draws the frame (weston), the box's minimise leaves it on screen;
- closing the form ends the program with exit code 0.

It reads the screen through screenshots of that X server and gives input
through it (xdotool), and under sway closes the form through sway's IPC. A
mutter that runs headless, on no X server, shows its screen and takes input
through its remote desktop interface instead (mutter_remote.py).

With --floating (sway only), the form is made floating first, as a user does
with sway's floating toggle.

Usage: wayland_session.py [--floating] SUMMA QT_VERSION
"""

import argparse
import contextlib
import io
import json
import math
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
SCALE = float(os.environ["SUMMA_WAYLAND_SCALE"])
# The X server the compositor draws into; none for a headless one.
HEADLESS = "SUMMA_HOST_DISPLAY" not in os.environ
HOST = dict(os.environ, DISPLAY=os.environ.get("SUMMA_HOST_DISPLAY", ""))

FORM_COLOUR = (0xC0, 0xDC, 0xC0)  # the form's background
BUTTON_CENTRE = (264 + 665 // 2, 312 + 81 // 2)  # Button1's, as designed
# Where Qt's own frame (weston) draws its buttons, in logical pixels from
# the frame's top right corner (Qt 6.4 and 6.8 alike).
FRAME_MINIMISE = (-63, 15)
FRAME_CLOSE = (-17, 15)


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


# Generous: on a busy machine with two processors the compositor, the X
# server and the program take turns slowly.
WAIT_SECONDS = 30


def screenshot():
    if HEADLESS:
        return remote().screenshot()
    png = subprocess.run(["import", "-window", "root", "png:-"], env=HOST, check=True,
                         capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGB")


def area_of(colour, image=None):
    """The bounding box (left, top, right, bottom) of the pixels of exactly
    that colour on screen, or None."""
    image = image or screenshot()
    difference = ImageChops.difference(image, Image.new("RGB", image.size, colour))
    return difference.convert("L").point(lambda v: 255 if v == 0 else 0).getbbox()


def icon_area(image=None):
    """The bounding box of the box's error icon: its strong red, which Qt 6.4
    paints (255, 0, 0) and Qt 6.8 (228, 30, 37). Nothing else in the form or
    on the desktop is that red."""
    red, green, blue = (image or screenshot()).split()
    strong = red.point(lambda v: 255 if v >= 200 else 0)
    weak = ImageChops.lighter(green, blue).point(lambda v: 255 if v <= 60 else 0)
    return ImageChops.multiply(strong, weak).getbbox()


def frame_top_right(start, image=None):
    """The top right corner of the frame Qt draws (weston), found from a
    point of its plain background: rightwards, then upwards, to where the
    colour changes."""
    image = image or screenshot()
    colour = image.getpixel(start)

    def same(x, y):
        pixel = image.getpixel((x, y))
        return all(abs(a - b) <= 24 for a, b in zip(pixel, colour))
    x, y = start
    while x + 1 < image.width and same(x + 1, y):
        x += 1
    while y > 0 and same(x - 2, y - 1):
        y -= 1
    return x, y


def remote():
    """The headless mutter's screen and input (mutter_remote.py), which
    alone need GLib's D-Bus."""
    import mutter_remote
    return mutter_remote.remote()


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], env=HOST, check=True)


def key(combination):
    """Types a key, or keys held together ("alt+F4")."""
    if HEADLESS:
        remote().key(combination)
    else:
        xdotool("key", combination)


def click(x, y):
    if HEADLESS:
        remote().click(x, y)
        return
    # Weston follows the X pointer's motion relatively: a move to a corner
    # first puts both at a known place.
    xdotool("mousemove", 1, 1)
    time.sleep(0.1)
    xdotool("mousemove", x, y)
    time.sleep(0.1)
    xdotool("click", 1)


def at(origin, logical):
    return (origin[0] + round(logical[0] * SCALE), origin[1] + round(logical[1] * SCALE))


# An object in the log: libwayland 1.21 writes wl_surface@12, 1.23
# wl_surface#12 (and a queue's name before each line).
ID = r"[@#](\d+)"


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
            if m := re.search(r"get_xdg_surface\(new id xdg_surface" + ID + ", wl_surface" + ID, line):
                surfaces[m[1]] = m[2]
            elif m := re.search(r"xdg_surface" + ID + r"\.get_toplevel\(new id xdg_toplevel" + ID, line):
                toplevels[m[2]] = (number, m[1])
            elif m := re.search(r"xdg_toplevel" + ID + r"\.set_title\(\"(.*)\"\)", line):
                if m[2] == title:
                    made, xdg_surface = toplevels[m[1]]
                    found = (made, m[1], xdg_surface, surfaces[xdg_surface])
        return found

    def requests(self, interface, object_id, request, since=0):
        """The arguments of each such request after line since."""
        pattern = re.compile(r"-> " + interface + "[@#]" + object_id + r"\." + request + r"\((.*)\)")
        return [m[1] for line in self.lines()[since:] if (m := pattern.search(line))]

    def events(self, interface, object_id, event):
        """The arguments of each such event."""
        pattern = re.compile(r"[^>] " + interface + "[@#]" + object_id + r"\." + event + r"\((.*)\)")
        return [m[1] for line in self.lines() if (m := pattern.search(line))]

    def offered(self, interface):
        """Whether the compositor offered the global (wl_registry.global)."""
        pattern = re.compile(r"wl_registry" + ID + r"\.global\(\d+, \"" + interface + '"')
        return any(pattern.search(line) for line in self.lines())

    def made_for(self, request, interface, surface):
        """The id of the object a request made for the wl_surface
        (get_viewport, get_fractional_scale), or None."""
        pattern = re.compile(r"-> \w+" + ID + r"\." + request + r"\(new id " + interface + ID
                             + ", wl_surface[@#]" + surface + r"\)")
        found = None
        for line in self.lines():
            if m := pattern.search(line):
                found = m[2]
        return found

    def last_buffer_size(self, surface):
        """The size of the last buffer attached to the wl_surface."""
        sizes, size = {}, None
        for line in self.lines():
            if m := re.search(r"create_buffer\(new id wl_buffer" + ID + r", -?\d+, (\d+), (\d+),", line):
                sizes[m[1]] = (int(m[2]), int(m[3]))
            elif m := re.search(r"-> wl_surface[@#]" + surface + r"\.attach\(wl_buffer" + ID + ",", line):
                size = sizes.get(m[1])
        return size


def fractional_path(log, qt_version):
    """Whether Qt draws at the compositor's fractional scale: Qt 6.5 and
    later do, where the compositor offers it."""
    major, minor = (int(part) for part in qt_version.split(".")[:2])
    return (major, minor) >= (6, 5) and log.offered("wp_fractional_scale_manager_v1")


def window_size(log, form):
    made, _, xdg_surface, _ = form
    geometry = log.requests("xdg_surface", xdg_surface, "set_window_geometry", made)[-1]
    return tuple(int(v) for v in geometry.split(", ")[2:])


def fractional_fault(log, form, size):
    """What is amiss with the fractional path, or None: buffers of the
    logical size times the scale, shown by the surface's viewport at the
    logical size, at the scale the compositor prefers."""
    surface = form[3]
    fraction = log.made_for("get_fractional_scale", "wp_fractional_scale_v1", surface)
    viewport = log.made_for("get_viewport", "wp_viewport", surface)
    if fraction is None or viewport is None:
        return "the form's surface has no fractional scale (%s) or viewport (%s)" % (fraction,
                                                                                    viewport)
    preferred = log.events("wp_fractional_scale_v1", fraction, "preferred_scale")
    if preferred[-1:] != [str(round(SCALE * 120))]:
        return "the compositor's preferred scale %s/120, not %g" % (preferred, SCALE)
    destination = log.requests("wp_viewport", viewport, "set_destination")[-1:]
    if destination != ["%d, %d" % size]:
        return "the viewport shows the buffer at %s, not at the window's %dx%d" % (destination,
                                                                                   *size)
    scales = log.requests("wl_surface", surface, "set_buffer_scale", form[0])
    if scales not in ([], ["1"]):
        return "a buffer scale %s beside the viewport" % scales
    return None


def integer_fault(log, form):
    """What is amiss with the buffer scale, or None: it is the output's,
    rounded up where that is a fraction."""
    scales = log.requests("wl_surface", form[3], "set_buffer_scale", form[0])
    if scales[-1:] != [str(math.ceil(SCALE))]:
        return "form's buffer scale %s, not %d" % (scales, math.ceil(SCALE))
    return None


def sharpness_fault(log, form, fractional):
    """What keeps the form from being drawn sharp, or None."""
    size = window_size(log, form)
    fault = fractional_fault(log, form, size) if fractional else integer_fault(log, form)
    if fault:
        return fault
    factor = SCALE if fractional else math.ceil(SCALE)
    buffer = log.last_buffer_size(form[3])
    expected = tuple(math.floor(length * factor + 0.5) for length in size)
    if buffer != expected:
        return "form's buffer %s for a window of %dx%d, not %dx%d" % (buffer, *size, *expected)
    return None


def check_native_and_sharp(log, qt_version):
    """The form's toplevel, once its buffers are as sharp as its path allows
    (the first may come before the compositor has said its scale)."""
    form = log.toplevel("Form1")
    if form is None:
        fail("the form is no Wayland toplevel:\n" + "\n".join(log.lines()[:20]))
    fractional = fractional_path(log, qt_version)
    seen = []

    def sharp():
        fault = sharpness_fault(log, form, fractional)
        if fault and fault not in seen:
            print("not yet sharp:", fault)
            seen.append(fault)
        return fault is None
    wait_for("sharp form", sharp, WAIT_SECONDS)
    print("native: form %dx%d, buffer %dx%d, %s scale %g (Qt %s)"
          % (*window_size(log, form), *log.last_buffer_size(form[3]),
             "fractional" if fractional else "buffer", SCALE if fractional else math.ceil(SCALE),
             qt_version))
    return form


def check_box_is_the_forms(log, form):
    """The box's toplevel, whose parent is the form's."""
    box = log.toplevel("summa")
    if box is None:
        fail("no toplevel titled 'summa' for the box")
    parents = [re.sub("#", "@", parent)
               for parent in log.requests("xdg_toplevel", box[1], "set_parent", box[0])]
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
    icon = wait_for("failure box on screen", icon_area, WAIT_SECONDS)
    box = check_box_is_the_forms(log, form)
    print("box: xdg_toplevel@%s, child of the form's xdg_toplevel@%s" % (box[1], form[1]))

    # On the form's background, as far from the box as can be.
    def distance_to_box(spot):
        x, y = at(origin, spot)
        return abs(x - icon[0]) + abs(y - icon[1])
    click(*at(origin, max(((100, 600), (100, 100), (800, 600)), key=distance_to_box)))
    # Within a second on an idle machine; a loaded one gets the usual bound,
    # and the time it took is told.
    clicked = time.monotonic()
    time.sleep(1)
    wait_for("box where it was, above the form, after a click on the form",
             lambda: icon_area() == icon, WAIT_SECONDS)
    print("box above the form, seen %.1f s after a click on the form" % (time.monotonic() - clicked))
    key("Return")
    wait_for("box closed by Enter", lambda: icon_area() is None, WAIT_SECONDS)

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
    icon = wait_for("second failure box", icon_area, WAIT_SECONDS)
    minimised = check_box_is_the_forms(log, form)
    click(*at(frame_top_right((icon[2] + 4, icon[1] - 4)), FRAME_MINIMISE))
    wait_for("box shown afresh", lambda: check_box_is_the_forms(log, form) != minimised,
             WAIT_SECONDS)
    if not log.requests("xdg_toplevel", minimised[1], "set_minimized", minimised[0]):
        fail("the click on the frame's minimise asked for nothing")
    wait_for("box back on screen after a minimise", icon_area, WAIT_SECONDS)
    key("Return")
    wait_for("box closed by Enter", lambda: icon_area() is None, WAIT_SECONDS)


def sway_content_rect():
    """Where sway shows the form's content, in logical pixels (left, top,
    right, bottom), as its tree of windows says; None before it has one."""
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], check=True,
                                     capture_output=True, text=True).stdout)
    nodes = [tree]
    while nodes:
        node = nodes.pop()
        if node.get("app_id") == "summa" and node.get("name") == "Form1":
            outer, inner = node["rect"], node["window_rect"]
            left, top = outer["x"] + inner["x"], outer["y"] + inner["y"]
            return left, top, left + inner["width"], top + inner["height"]
        nodes += node.get("nodes", []) + node.get("floating_nodes", [])
    return None


def form_on_screen(log):
    """The form's area on screen, under sway once it shows the form at the
    size the program last gave it and where sway says it is: sway shows a
    tiled form at its own size, centred in its tile, until the program has
    drawn it at the tile's size, and on a busy machine a screenshot can
    catch that, which would put every place found from it off. One device
    pixel either way is rounding at a fractional scale. Weston shows a
    toplevel at the size it asks for from the first frame (its window
    geometry there holds Qt's frame too)."""
    def settled():
        area = area_of(FORM_COLOUR)
        if area is None or COMPOSITOR != "sway":
            return area
        form = log.toplevel("Form1")
        rect = sway_content_rect()
        if form is None or rect is None or not log.requests("xdg_surface", form[2],
                                                            "set_window_geometry", form[0]):
            return None
        if (rect[2] - rect[0], rect[3] - rect[1]) != window_size(log, form):
            return None
        return area if all(abs(a - e * SCALE) <= 1 for a, e in zip(area, rect)) else None
    return wait_for("form on screen at its size", settled, WAIT_SECONDS)


def make_floating(log):
    """Floats the form as sway's floating toggle does, and waits until sway
    has given it its own size back."""
    subprocess.run(["swaymsg", "-q", "[app_id=summa] floating enable"], check=True)
    form = log.toplevel("Form1")
    wait_for("form floating at its own size", lambda: window_size(log, form) == (870, 640),
             WAIT_SECONDS)
    return form_on_screen(log)


@contextlib.contextmanager
def running(summa, work):
    """The program, started in work with its protocol log on; yields the
    process and the log. Ends it if it is still running afterwards, and then
    shows the log's last lines."""
    if HEADLESS:
        remote()  # its pointer and keyboard on the seat before the program
    log = ProtocolLog(os.path.join(work, "protocol.log"))
    env = dict(os.environ, WAYLAND_DEBUG="1")
    with open(log.path, "w") as out:
        program = subprocess.Popen([summa], cwd=work, env=env, stdout=out, stderr=out)
    try:
        yield program, log
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
            print("protocol log tail:\n" + "\n".join(log.lines()[-30:]))


def session(summa, qt_version, floating, work):
    with running(summa, work) as (program, log):
        form_area = form_on_screen(log)
        if floating:
            form_area = make_floating(log)
        origin = form_area[:2]
        form = check_native_and_sharp(log, qt_version)
        press_failing_then_working(log, form, work, origin)
        if COMPOSITOR == "weston":
            minimise_on_qts_frame(log, form, work, origin)
            click(*at(frame_top_right((form_area[2] - 3, form_area[1] - 3)), FRAME_CLOSE))
        else:
            subprocess.run(["swaymsg", "-q", "[app_id=summa] kill"], check=True)
        code = program.wait(timeout=30)
        if code != 0:
            fail("exit code %d after the form was closed" % code)
        print("closed: exit code 0")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--floating", action="store_true")
    parser.add_argument("summa")
    parser.add_argument("qt_version")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        try:
            session(arguments.summa, arguments.qt_version, arguments.floating, work)
        except WaitTimedOut as timed_out:
            fail(timed_out)


if __name__ == "__main__":
    main()
