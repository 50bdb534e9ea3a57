#include "tests/desktop/window_manager_close.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace test_support {
namespace {

// The top-level window whose _NET_WM_PID is `pid`, or 0.
Window window_of(Display* display, pid_t pid) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &value) == Success &&
        value && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid)
      found = children[i];
    if (value) XFree(value);
  }
  if (children) XFree(children);
  return found;
}

// What a window manager sends when the window's close button is pressed.
void send_delete_window(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

}  // namespace

bool send_close_request(const std::string& display_name, pid_t pid) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return false;
  const Window window = window_of(display, pid);
  if (window) send_delete_window(display, window);
  XCloseDisplay(display);
  return window != 0;
}

}  // namespace test_support
