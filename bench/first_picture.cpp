// Starts a program and tells how long it takes until its window, found by a part of its title,
// shows a pixel other than black on the X server (Xvfb in the benchmarks). The program is ended
// then. Prints the seconds, or "-" when no such picture came in time.
// Usage: first_picture TITLE_PART TIMEOUT_SECONDS PROGRAM [ARGUMENT ...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr auto kPoll = std::chrono::milliseconds(2);

std::string Title(Display* display, Window w) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  if (title.empty()) {
    char* name = nullptr;
    if (XFetchName(display, w, &name) && name) {
      title = name;
      XFree(name);
    }
  }
  return title;
}

std::optional<Window> FindWindow(Display* display, Window under, const char* part) {
  if (Title(display, under).find(part) != std::string::npos) return under;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) found = FindWindow(display, children[i], part);
  if (children) XFree(children);
  return found;
}

bool ShowsAnything(Display* display, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, w, &a) || a.map_state != IsViewable) return false;
  XImage* image = XGetImage(display, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return false;
  bool any = false;
  for (int y = 0; y < a.height && !any; ++y) {
    if (image->bits_per_pixel == 32) {
      // The common layout, read straight from memory: a poll must not take longer than the
      // steps it is to tell apart.
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
      for (int x = 0; x < a.width && !any; ++x) any = (row[x] & 0xFFFFFF) != 0;
    } else {
      for (int x = 0; x < a.width && !any; ++x) any = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    }
  }
  XDestroyImage(image);
  return any;
}

int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;  // a window that went away between two calls
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: first_picture TITLE_PART TIMEOUT_SECONDS PROGRAM [ARGUMENT ...]\n");
    return 2;
  }
  const char* part = argv[1];
  const auto timeout = std::chrono::duration<double>(std::atof(argv[2]));
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_picture: no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  std::optional<double> seconds;
  std::optional<Window> window;
  while (std::chrono::steady_clock::now() - start < timeout) {
    if (!window) window = FindWindow(display, DefaultRootWindow(display), part);
    if (window && ShowsAnything(display, *window)) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
    if (waitpid(child, nullptr, WNOHANG) == child) {
      child = 0;
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  if (child > 0) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
  }
  XCloseDisplay(display);
  if (seconds) {
    std::printf("%.3f\n", *seconds);
  } else {
    std::printf("-\n");
  }
  return 0;
}
