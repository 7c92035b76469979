#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Asks an X window to close, as a window manager's close box does (WM_DELETE_WINDOW)."""
import sys

from Xlib import X, display, protocol

dpy = display.Display()
window = dpy.create_resource_object("window", int(sys.argv[1], 0))
wm_protocols = dpy.intern_atom("WM_PROTOCOLS")
delete_window = dpy.intern_atom("WM_DELETE_WINDOW")
event = protocol.event.ClientMessage(
    window=window, client_type=wm_protocols, data=(32, [delete_window, X.CurrentTime, 0, 0, 0]))
window.send_event(event, event_mask=X.NoEventMask)
dpy.flush()
