"""The screen and the input of a headless mutter, for the session tests.

mutter from version 50 runs on no X server, only headless, so no X server
shows what it draws and none takes input for it. It offers both to a
remote desktop instead, on its D-Bus session bus: a screen cast of its
monitor, streamed through PipeWire (a frame of which gst-launch turns into
a picture), and input given as a remote desktop's pointer and keys.

on_wayland.sh runs such a mutter, with PipeWire and its session manager,
and tells its bus (SUMMA_MUTTER_BUS) and PipeWire's socket
(SUMMA_PIPEWIRE_SOCKET).
"""

import io
import os
import subprocess
import time

from gi.repository import Gio, GLib
from PIL import Image

REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
SCREEN_CAST = "org.gnome.Mutter.ScreenCast"
BUTTON_LEFT = 0x110  # the kernel's BTN_LEFT
KEYSYMS = {"Return": 0xFF0D, "alt": 0xFFE9, "shift": 0xFFE1, "F4": 0xFFC1}
STREAM_SECONDS = 10  # for the stream to come up, and for a frame of it


class Remote:
    """A remote desktop session of the monitor, with its screen cast."""

    def __init__(self, bus_address, pipewire_socket):
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.bus = Gio.DBusConnection.new_for_address_sync(bus_address, flags, None, None)
        self.env = dict(os.environ, PIPEWIRE_REMOTE=pipewire_socket)
        self.desktop = self.call(REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop",
                                 REMOTE_DESKTOP, "CreateSession", None)[0]
        session_id = self.call(REMOTE_DESKTOP, self.desktop, "org.freedesktop.DBus.Properties",
                               "Get", ("(ss)", (REMOTE_DESKTOP + ".Session", "SessionId")))[0]
        cast = self.call(SCREEN_CAST, "/org/gnome/Mutter/ScreenCast", SCREEN_CAST, "CreateSession",
                         ("(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", session_id)},)))[0]
        # The pointer drawn into no frame: the screenshots show the windows.
        self.stream = self.call(SCREEN_CAST, cast, SCREEN_CAST + ".Session", "RecordMonitor",
                                ("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})))[0]
        nodes = []
        self.bus.signal_subscribe(None, SCREEN_CAST + ".Stream", "PipeWireStreamAdded", self.stream,
                                  None, Gio.DBusSignalFlags.NONE,
                                  lambda *signal: nodes.append(signal[5].unpack()[0]))
        self.session_call("Start")
        end = time.monotonic() + STREAM_SECONDS
        context = GLib.MainContext.default()
        while not nodes:
            if time.monotonic() > end:
                raise RuntimeError("mutter's screen cast never started its PipeWire stream")
            context.iteration(False)
            time.sleep(0.01)
        self.node = nodes[0]
        # mutter adds the session's pointer and keyboard to the seat at
        # their first events, and a client that is there already misses
        # what made them: one of each now, before the program starts, so
        # that it finds both when it connects.
        self.session_call("NotifyPointerMotionAbsolute", ("(sdd)", (self.stream, 0.0, 0.0)))
        self.key("shift")

    def call(self, name, path, interface, method, arguments):
        parameters = GLib.Variant(*arguments) if arguments else None
        reply = self.bus.call_sync(name, path, interface, method, parameters, None,
                                   Gio.DBusCallFlags.NONE, 5000, None)
        return reply.unpack() if reply else ()

    def session_call(self, method, arguments=None):
        self.call(REMOTE_DESKTOP, self.desktop, REMOTE_DESKTOP + ".Session", method, arguments)

    def screenshot(self):
        """The monitor as it is now: one frame of the stream."""
        png = subprocess.run(
            ["gst-launch-1.0", "-q", "pipewiresrc", "target-object=%d" % self.node, "num-buffers=1",
             "!", "videoconvert", "!", "pngenc", "!", "fdsink"],
            env=self.env, check=True, capture_output=True, timeout=STREAM_SECONDS).stdout
        return Image.open(io.BytesIO(png)).convert("RGB")

    def click(self, x, y):
        self.session_call("NotifyPointerMotionAbsolute", ("(sdd)", (self.stream, x, y)))
        time.sleep(0.1)
        for pressed in (True, False):
            self.session_call("NotifyPointerButton", ("(ib)", (BUTTON_LEFT, pressed)))

    def key(self, combination):
        """Types a key, or keys held together ("alt+F4"), as xdotool names
        them."""
        keysyms = [KEYSYMS[name] for name in combination.split("+")]
        for keysym in keysyms:
            self.session_call("NotifyKeyboardKeysym", ("(ub)", (keysym, True)))
        for keysym in reversed(keysyms):
            self.session_call("NotifyKeyboardKeysym", ("(ub)", (keysym, False)))


_remote = None


def remote():
    """The one remote desktop session of this test, made at first use."""
    global _remote
    if _remote is None:
        _remote = Remote(os.environ["SUMMA_MUTTER_BUS"], os.environ["SUMMA_PIPEWIRE_SOCKET"])
    return _remote
