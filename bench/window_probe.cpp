// Looks at a window on the X server (Xvfb in the benchmarks), found by a part of its title.
//   window_probe first-picture TITLE_PART TIMEOUT_SECONDS PROGRAM [ARGUMENT ...]
//     starts the program and prints how many seconds it takes until its window shows a pixel
//     other than black ("-" when none came in time); the program is ended then.
//   window_probe colours TITLE_PART X Y LOOKS INTERVAL_MS
//     reads the pixel at (X, Y) of the window LOOKS times, INTERVAL_MS apart, and prints each
//     colour seen with how often (a picture that blinks shows more than one).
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
#include <map>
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

int Colours(Display* display, const char* part, int x, int y, int looks, int intervalMs) {
  std::optional<Window> window = FindWindow(display, DefaultRootWindow(display), part);
  if (!window) {
    std::fprintf(stderr, "window_probe: no window with \"%s\" in its title\n", part);
    return 1;
  }
  std::map<unsigned long, int> seen;
  for (int i = 0; i < looks; ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
    XImage* image = XGetImage(display, *window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) continue;
    ++seen[XGetPixel(image, 0, 0) & 0xFFFFFF];
    XDestroyImage(image);
  }
  for (auto [colour, count] : seen) std::printf("%06lx %d\n", colour, count);
  return 0;
}

int FirstPicture(Display* display, const char* part, double timeoutSeconds, char** command) {
  const auto timeout = std::chrono::duration<double>(timeoutSeconds);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    execvp(command[0], command);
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
  if (seconds) {
    std::printf("%.3f\n", *seconds);
  } else {
    std::printf("-\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool first = argc >= 5 && std::strcmp(argv[1], "first-picture") == 0;
  const bool colours = argc == 7 && std::strcmp(argv[1], "colours") == 0;
  if (!first && !colours) {
    std::fprintf(stderr,
                 "usage: window_probe first-picture TITLE_PART TIMEOUT_SECONDS PROGRAM [ARG ...]\n"
                 "       window_probe colours TITLE_PART X Y LOOKS INTERVAL_MS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_probe: no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  int status = first ? FirstPicture(display, argv[2], std::atof(argv[3]), argv + 4)
                     : Colours(display, argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                               std::atoi(argv[5]), std::atoi(argv[6]));
  XCloseDisplay(display);
  return status;
}
