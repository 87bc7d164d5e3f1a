"""Top-level X11 windows as a window manager handles them: the request to close one, as
its close button sends it, and its place and size as the X server has them; and the
selections (the clipboard, PRIMARY) left with no owner, as after their owner has gone. Plain libX11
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
