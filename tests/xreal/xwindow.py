"""Top-level X11 windows as a window manager handles them: the request to close one, as
its close button sends it, a ping that tells whether its program still answers, and its
place and size as the X server has them; and the selections (the clipboard, PRIMARY)
left with no owner, as after their owner has gone. Plain libX11
through ctypes and xdotool, so the suites need no Python X binding. Used by the real-X
cases and by tests/smoke/close_window.py."""

import ctypes
import os
import subprocess

CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0
CURRENT_TIME = 0


class XWindowError(RuntimeError):
    pass


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def _libx11():
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
    x.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    x.XGetSelectionOwner.restype = ctypes.c_ulong
    x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    return x


def _open(x, display_name):
    display = x.XOpenDisplay(display_name.encode() if display_name else None)
    if not display:
        raise XWindowError("cannot open the display " + (display_name or os.environ.get("DISPLAY") or "(no DISPLAY)"))
    return display


def send_delete_window(window, display_name=None):
    """WM_DELETE_WINDOW through WM_PROTOCOLS, what a window manager sends when the user
    clicks the close button. Without a display name, the one DISPLAY names."""
    x = _libx11()
    display = _open(x, display_name)
    event = Event()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = int(window)
    event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = CURRENT_TIME
    sent = x.XSendEvent(display, int(window), 0, NO_EVENT_MASK, ctypes.byref(event))
    x.XFlush(display)
    x.XCloseDisplay(display)
    if not sent:
        raise XWindowError("XSendEvent failed")


def visible_window(env, caption):
    """The first visible window titled exactly `caption`, or None."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % caption], env=env,
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def window_geometry(display_name, window):
    """(left, top, width, height) of the window on the screen."""
    shown = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)], check=True,
                           capture_output=True, text=True, env=dict(os.environ, DISPLAY=display_name)).stdout
    values = dict(line.split("=", 1) for line in shown.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


NO_OWNER = 0


def release_selections(display_name, names=("CLIPBOARD", "PRIMARY")):
    """Leaves each selection with no owner, as when the program that owned it has ended;
    answers whether none of them has one now."""
    x = _libx11()
    display = _open(x, display_name)
    atoms = [x.XInternAtom(display, name.encode(), 0) for name in names]
    for atom in atoms:
        x.XSetSelectionOwner(display, atom, NO_OWNER, CURRENT_TIME)
    x.XFlush(display)
    unowned = all(x.XGetSelectionOwner(display, atom) == NO_OWNER for atom in atoms)
    x.XCloseDisplay(display)
    return unowned


PROPERTY_NOTIFY = 28
PROPERTY_CHANGE_MASK = 1 << 22
ANY_PROPERTY_TYPE = 0


class PropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("atom", ctypes.c_ulong),
                ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_IGNORE_ERRORS = _ERROR_HANDLER(lambda display, error: 0)


class Pinger:
    """Whether a program still answers its user, and how soon: a toolkit notes the time of
    every key press it handles in the _NET_WM_USER_TIME property of the window that got
    it, so the time from a press to that note is how long the press waited in its event
    loop. `poke` presses the key; every top-level window is watched, pop-ups included."""

    def __init__(self, display_name):
        self.x = _libx11()
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong))]
        # A pop-up may be gone by the time it is watched or read: Xlib's own handler
        # would end the process for that.
        self.x.XSetErrorHandler(_IGNORE_ERRORS)
        self.display = _open(self.x, display_name)
        self.root = self.x.XDefaultRootWindow(self.display)
        self.user_time = self.x.XInternAtom(self.display, b"_NET_WM_USER_TIME", 0)

    def _watch_top_levels(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return
        for i in range(count.value):
            self.x.XSelectInput(self.display, children[i], PROPERTY_CHANGE_MASK)
        if children:
            self.x.XFree(children)

    def _noted_press(self, window):
        """The server time of the press the window's note names."""
        kind, format_, items, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ulong)()
        status = self.x.XGetWindowProperty(self.display, window, self.user_time, 0, 1, 0, ANY_PROPERTY_TYPE,
                                           ctypes.byref(kind), ctypes.byref(format_), ctypes.byref(items),
                                           ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not data:
            return None
        value = data[0] if items.value else None
        self.x.XFree(data)
        return value

    def _drain(self, event):
        """The milliseconds from the press to its note, when a note has come."""
        waited = None
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))
            note = ctypes.cast(ctypes.byref(event), ctypes.POINTER(PropertyEvent)).contents
            if note.type != PROPERTY_NOTIFY or note.atom != self.user_time or waited is not None:
                continue
            pressed = self._noted_press(note.window)
            # Both are the server's own millisecond clock, which wraps at 2^32.
            waited = (note.time - pressed) % (1 << 32) if pressed is not None else 0
        return waited

    def ping(self, poke, timeout):
        """Seconds from the press to its note by the server's clock, or None when none
        came within `timeout`."""
        import select
        import time
        event = Event()
        self._watch_top_levels()
        self.x.XSync(self.display, 0)
        self._drain(event)
        started = time.monotonic()
        poke()
        descriptor = self.x.XConnectionNumber(self.display)
        while True:
            waited = self._drain(event)
            if waited is not None:
                return waited / 1000.0
            left = started + timeout - time.monotonic()
            if left <= 0:
                return None
            select.select([descriptor], [], [], left)

    def close(self):
        self.x.XCloseDisplay(self.display)
