/*
 * Finds a process's window over a fresh X connection and either asks it to close or reads the
 * properties it shows to a window manager. Both public functions open the display, look the window
 * up by process id and close the display before returning, so no X state outlives a call. A
 * display that does not open gives the same answer as a missing window.
 */
#include "tests/desktop/window_manager_close.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test_support {
namespace {

// The top-level window whose _NET_WM_PID is `pid`, or 0.
Window window_of(Display* display, pid_t pid) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  // Only direct children of the root are looked at, which is where top-level windows sit when no
  // window manager reparents them.
  for (unsigned i = 0; i < count && !found; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    // Xlib hands format 32 items over as longs, even where a long has 64 bits, hence the read
    // through unsigned long.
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
  // With an empty event mask the event goes to the client that created the window.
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

namespace test_support {

WindowFacts window_facts(const std::string& display_name, pid_t pid) {
  WindowFacts facts;
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return facts;
  const Window window = window_of(display, pid);
  facts.found = window != 0;
  if (window) {
    XSizeHints hints{};
    long supplied = 0;
    // Without the PMinSize flag the minimum fields carry no meaning, so the zeros stay.
    if (XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize)) {
      facts.min_width = hints.min_width;
      facts.min_height = hints.min_height;
    }
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    // The length counts 32-bit units: 1024 allows 4096 bytes, and a longer title is cut there.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &items, &after,
                           &value) == Success && value)
      facts.title.assign(reinterpret_cast<const char*>(value), items);
    if (value) XFree(value);
    // Cleared so that a failing second read cannot lead to freeing the title's memory twice.
    value = nullptr;
    // Icon data starts with width and height, so two items suffice: 128, 128 gives 128.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 2, False, XA_CARDINAL,
                           &type, &format, &items, &after, &value) == Success && value && items == 2)
      facts.icon_width = static_cast<int>(reinterpret_cast<unsigned long*>(value)[0]);
    if (value) XFree(value);
  }
  XCloseDisplay(display);
  return facts;
}

}  // namespace test_support
