/* Measures a window program from outside, as an X client: how long it takes from exec to its
 * window's first picture, how long from a key press to changed pixels in its window, and it
 * holds a key down at a steady repeat rate. tools/desktop_figures.sh runs it.
 *
 *   desktop_probe start NAME PROGRAM [ARG...]
 *       Starts PROGRAM, waits for a window titled NAME to be mapped and then for the first
 *       pixel in it that is not black, prints "mapped_us pixels_us", ends PROGRAM with SIGTERM.
 *   desktop_probe latency WINDOW COUNT KEY [KEY...]
 *       COUNT times: presses the next KEY (keysym names, taken in turn) through XTest and
 *       prints the microseconds from the press to the first damage report of the window whose
 *       area holds pixels that differ from before the press; "timeout" when none came in 1 s.
 *   desktop_probe hold WINDOW SECONDS RATE KEY
 *       Presses and releases KEY RATE times a second for SECONDS, as a held key repeats.
 *
 * WINDOW is a window id (decimal or 0x hex), as xdotool prints it. Exit status 0, or 1 with a
 * line on standard error. */
#define _POSIX_C_SOURCE 200809L

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static const long kEventTimeoutUs = 1000000;
static const long kSettleUs = 60000;

static long long NowUs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

static pid_t started_child = 0;

static void Fail(const char* what) {
  if (started_child > 0) kill(started_child, SIGTERM);
  fprintf(stderr, "desktop_probe: %s\n", what);
  exit(1);
}

static void SleepUs(long us) {
  struct timespec t = {us / 1000000, (us % 1000000) * 1000};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

/* Waits for the next X event until `deadline` (microseconds of NowUs); 0 when none came. */
static int NextEvent(Display* display, XEvent* event, long long deadline) {
  while (XPending(display) == 0) {
    const long long left = deadline - NowUs();
    if (left <= 0) return 0;
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, (int)((left + 999) / 1000));
  }
  XNextEvent(display, event);
  return 1;
}

static int DamageEventBase(Display* display) {
  int event_base = 0, error_base = 0;
  if (!XDamageQueryExtension(display, &event_base, &error_base)) Fail("the X server has no DAMAGE extension");
  return event_base;
}

static Window ParseWindow(const char* text) {
  char* end = NULL;
  const unsigned long id = strtoul(text, &end, 0);
  if (end == text || *end != '\0' || id == 0) Fail("not a window id");
  return (Window)id;
}

static KeyCode KeyOf(Display* display, const char* name) {
  const KeySym symbol = XStringToKeysym(name);
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
  if (code == 0) Fail("unknown key name");
  return code;
}

/* Whether any pixel of the window's area (x, y, width, height) is not black. */
static int AnyNonBlack(Display* display, Window window, int x, int y, int width, int height) {
  XImage* image = XGetImage(display, window, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
  if (image == NULL) return 0;
  int found = 0;
  if (image->bits_per_pixel == 32) {
    /* The pixels read in place: XGetPixel per pixel would take longer than the program under
     * test takes to draw a large window, and delay the next event's time stamp. */
    for (int row = 0; row < height && !found; ++row) {
      const unsigned char* line = (const unsigned char*)image->data + (size_t)row * (size_t)image->bytes_per_line;
      uint32_t any = 0;
      for (int column = 0; column < width; ++column) {
        uint32_t pixel;
        memcpy(&pixel, line + (size_t)column * 4, sizeof pixel);
        any |= pixel;
      }
      found = (any & 0xFFFFFF) != 0;
    }
  } else {
    for (int row = 0; row < height && !found; ++row) {
      for (int column = 0; column < width; ++column) {
        if ((XGetPixel(image, column, row) & 0xFFFFFF) != 0) {
          found = 1;
          break;
        }
      }
    }
  }
  XDestroyImage(image);
  return found;
}

/* A window may go between an event about it and a request about it; such errors are not
 * fatal here. */
static int IgnoreError(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

static int HasName(Display* display, Window window, const char* name) {
  char* title = NULL;
  const int same = XFetchName(display, window, &title) != 0 && title != NULL && strcmp(title, name) == 0;
  if (title != NULL) XFree(title);
  return same;
}

static int Start(Display* display, const char* name, char** program) {
  const int damage_base = DamageEventBase(display);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const long long started = NowUs();
  const pid_t child = fork();
  if (child < 0) Fail("fork failed");
  started_child = child;
  if (child == 0) {
    /* The program's output must not hold the caller's pipe open. */
    freopen("/dev/null", "w", stdout);
    execvp(program[0], program);
    _exit(127);
  }

  long long mapped = 0, pixels = 0;
  Window window = 0;
  Damage damage = 0;
  /* Each new window's damage is watched from its creation, before anything can be drawn in
   * it: then its first picture needs no look at the whole window when it is mapped, a look
   * that at large sizes keeps the X server and this program busy just when the picture comes. */
  enum { kWatched = 64 };
  Window created[kWatched];
  Damage createdDamage[kWatched];
  int watched = 0;
  const long long deadline = started + 10 * kEventTimeoutUs;
  XEvent event;
  while (pixels == 0 && NextEvent(display, &event, deadline)) {
    if (event.type == CreateNotify && window == 0) {
      /* The window is watched from its creation, so that its mapping is not missed. */
      XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
      if (watched < kWatched) {
        created[watched] = event.xcreatewindow.window;
        createdDamage[watched++] = XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
      }
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, event.xcreatewindow.window, &attributes) &&
          attributes.map_state == IsViewable && HasName(display, event.xcreatewindow.window, name)) {
        event.type = MapNotify;
        event.xmap.window = event.xcreatewindow.window;
      }
    }
    if (event.type == MapNotify && window == 0 && HasName(display, event.xmap.window, name)) {
      mapped = NowUs();
      window = event.xmap.window;
      damage = 0;
      for (int i = 0; i < watched; ++i) {
        if (created[i] == window) damage = createdDamage[i];
      }
      if (damage == 0) {
        damage = XDamageCreate(display, window, XDamageReportNonEmpty);
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        if (AnyNonBlack(display, window, 0, 0, attributes.width, attributes.height)) pixels = NowUs();
      }
    } else if (window != 0 && event.type == DestroyNotify && event.xdestroywindow.window == window) {
      /* SDL may put a new window in place of its first one; the next one is watched. */
      window = 0;
      mapped = 0;
    } else if (window != 0 && event.type == damage_base + XDamageNotify &&
               ((XDamageNotifyEvent*)&event)->damage == damage) {
      const long long seen = NowUs();
      XDamageSubtract(display, damage, None, None);
      XWindowAttributes attributes;
      XGetWindowAttributes(display, window, &attributes);
      if (AnyNonBlack(display, window, 0, 0, attributes.width, attributes.height)) pixels = seen;
    }
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  started_child = 0;
  if (window == 0) Fail("no window with that name was mapped within 10 s");
  if (pixels == 0) Fail("the window showed nothing but black within 10 s");
  printf("%lld %lld\n", mapped - started, pixels - started);
  return 0;
}

static XImage* WholeWindow(Display* display, Window window, int* width, int* height) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) Fail("the window is gone");
  *width = attributes.width;
  *height = attributes.height;
  XImage* image = XGetImage(display, window, 0, 0, (unsigned)*width, (unsigned)*height, AllPlanes, ZPixmap);
  if (image == NULL) Fail("cannot read the window's pixels");
  return image;
}

/* Whether the window's area differs from `before`, which holds the whole window. */
static int AreaChanged(Display* display, Window window, XImage* before, int width, int height, XRectangle area) {
  int x1 = area.x, y1 = area.y, x2 = area.x + area.width, y2 = area.y + area.height;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > width) x2 = width;
  if (y2 > height) y2 = height;
  if (x1 >= x2 || y1 >= y2) return 0;
  XImage* now = XGetImage(display, window, x1, y1, (unsigned)(x2 - x1), (unsigned)(y2 - y1), AllPlanes, ZPixmap);
  if (now == NULL) return 0;
  int changed = 0;
  for (int y = y1; y < y2 && !changed; ++y) {
    for (int x = x1; x < x2; ++x) {
      if (XGetPixel(now, x - x1, y - y1) != XGetPixel(before, x, y)) {
        changed = 1;
        break;
      }
    }
  }
  XDestroyImage(now);
  return changed;
}

static int Latency(Display* display, Window window, int count, char** keys, int key_count) {
  const int damage_base = DamageEventBase(display);
  const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
  for (int i = 0; i < count; ++i) {
    const KeyCode key = KeyOf(display, keys[i % key_count]);
    int width = 0, height = 0;
    XImage* before = WholeWindow(display, window, &width, &height);
    /* Reports of earlier drawing are dropped. */
    XSync(display, False);
    XEvent event;
    while (XPending(display) > 0) XNextEvent(display, &event);
    XDamageSubtract(display, damage, None, None);
    XSync(display, False);
    while (XPending(display) > 0) XNextEvent(display, &event);

    const long long pressed = NowUs();
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XFlush(display);
    long long changed = 0;
    while (changed == 0 && NextEvent(display, &event, pressed + kEventTimeoutUs)) {
      if (event.type != damage_base + XDamageNotify) continue;
      const long long seen = NowUs();
      const XDamageNotifyEvent* report = (const XDamageNotifyEvent*)&event;
      if (AreaChanged(display, window, before, width, height, report->area)) changed = seen;
    }
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XFlush(display);
    XDestroyImage(before);
    if (changed == 0) {
      printf("timeout\n");
    } else {
      printf("%lld\n", changed - pressed);
    }
    fflush(stdout);
    SleepUs(kSettleUs);
  }
  XDamageDestroy(display, damage);
  return 0;
}

static int Hold(Display* display, double seconds, double rate, const char* name) {
  const KeyCode key = KeyOf(display, name);
  const long long period = (long long)(1e6 / rate);
  const long long end = NowUs() + (long long)(seconds * 1e6);
  for (long long next = NowUs(); next < end; next += period) {
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XFlush(display);
    const long long wait = next + period - NowUs();
    if (wait > 0) SleepUs((long)wait);
  }
  XSync(display, False);
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 2) Fail("usage: desktop_probe start|latency|hold ...");
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) Fail("cannot open the X display");
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) Fail("the X server has no XTEST");
  XSetErrorHandler(IgnoreError);
  int status = 1;
  if (strcmp(argv[1], "start") == 0 && argc >= 4) {
    status = Start(display, argv[2], argv + 3);
  } else if (strcmp(argv[1], "latency") == 0 && argc >= 5) {
    status = Latency(display, ParseWindow(argv[2]), atoi(argv[3]), argv + 4, argc - 4);
  } else if (strcmp(argv[1], "hold") == 0 && argc == 6) {
    status = Hold(display, atof(argv[3]), atof(argv[4]), argv[5]);
    (void)ParseWindow(argv[2]);
  } else {
    Fail("usage: desktop_probe start|latency|hold ...");
  }
  XCloseDisplay(display);
  return status;
}
