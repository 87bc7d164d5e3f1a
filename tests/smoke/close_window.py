"""Asks an X11 window to close the way a window manager does when the user
clicks its close button (tests/xreal/xwindow.py sends the request).
    python3 tests/smoke/close_window.py WINDOW_ID
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "xreal"))
from xwindow import XWindowError, send_delete_window  # noqa: E402


def main():
    try:
        send_delete_window(int(sys.argv[1], 0))
    except XWindowError as error:
        sys.exit("close_window: %s" % error)


main()
