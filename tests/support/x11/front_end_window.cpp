// A stand-in for a front end's window: a plain white 400x200 top-level window
// titled "Front End" that takes the keyboard focus like any application
// window. Prints its id once it is mapped and lives until it is killed.
//   front_end_window
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "front_end_window: no display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 100, 100, 400, 200, 0,
                                            BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, "Front End");
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(display, window, &hints);
  XSizeHints size{};
  size.flags = USPosition | USSize;
  XSetWMNormalHints(display, window, &size);
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  for (XEvent event{}; XNextEvent(display, &event) == 0;) {
    if (event.type == MapNotify) {
      std::printf("%lu\n", window);
      std::fflush(stdout);
    }
  }
  return 0;
}
