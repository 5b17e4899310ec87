// Starts a program and times its first top-level window from outside, through the X server:
// MapNotify on the root window, then the first Damage on the window (its first drawing).
// Prints "map_ms draw_ms vmhwm_kib cpu_ms WIDTHxHEIGHT frames last_ms server_cpu_ms" once the
// window has been drawn and the program settled (no picture for MS, 300 by default); cpu_ms is
// the program's time on a CPU up to its first drawing, frames the pictures the server received
// for the window until it settled (each drawing request into it; one request's rectangles come
// as several reports, the last one saying no more follow), last_ms when the last of them came:
// the complete frame. --server names a process that works for the program (Wine's wineserver):
// server_cpu_ms is its time on a CPU from the exec to the first drawing, else 0.
//   glasgow_bench_watch [--settle MS] [--timeout MS] [--server PID] [--verbose 1] PROGRAM [ARG...]
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

namespace {

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

long StatusKib(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::strtol(line.c_str() + n + 1, nullptr, 10);
    return -1;
}

// Time on a CPU of all the process's live threads so far (schedstat counts nanoseconds).
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
            double onCpu = 0;
            if (in >> onCpu)
                ns += onCpu;
        }
        closedir(dir);
    }
    return ns / 1e6;
}

pid_t child = 0;
bool verbose = false;

// A window may go before its Damage is made, or be InputOnly: such errors are not ours to stop.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

[[noreturn]] void Fail(const char* message) {
    std::fprintf(stderr, "glasgow_bench_watch: %s\n", message);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

// Handles events until the deadline; returns false when it passed.
template <class Handler> bool Pump(Display* dpy, double deadline, Handler&& handle) {
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (handle(e))
                return true;
        }
        const double left = deadline - NowMs();
        if (left <= 0)
            return false;
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left) + 1) < 0 && errno != EINTR)
            Fail("poll failed");
        if (waitpid(child, nullptr, WNOHANG) == child) {
            child = 0;
            Fail("the program ended before its window was drawn");
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    int settleMs = 300, timeoutMs = 20000, first = 1;
    pid_t server = 0;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (std::strcmp(argv[first], "--settle") == 0)
            settleMs = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "--timeout") == 0)
            timeoutMs = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "--server") == 0)
            server = static_cast<pid_t>(std::atoi(argv[first + 1]));
        else if (std::strcmp(argv[first], "--verbose") == 0)
            verbose = std::atoi(argv[first + 1]) != 0;
        else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr,
                     "usage: %s [--settle MS] [--timeout MS] [--server PID] [--verbose 1] PROGRAM "
                     "[ARG...]\n",
                     argv[0]);
        return 2;
    }

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        Fail("cannot open the display");
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError))
        Fail("the display has no DAMAGE extension");
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double serverStart = server ? CpuMs(server) : 0;
    const double start = NowMs();
    child = fork();
    if (child < 0)
        Fail("fork failed");
    if (child == 0) {
        close(ConnectionNumber(dpy));
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "glasgow_bench_watch: cannot run %s: %s\n", argv[first],
                     std::strerror(errno));
        _exit(127);
    }

    // The first of its top-level windows to be mapped is the one timed: Qt also makes some
    // that are never mapped (its client leader, for one).
    std::set<Window> created;
    Window shown = 0;
    double mapped = 0, drawn = 0, last = 0, cpu = 0, serverCpu = 0;
    int frames = 0;
    // The last report of a drawing into the shown window.
    auto picture = [&](const XEvent& e) {
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
        if (e.type != damageEvent + XDamageNotify || !shown || d.drawable != shown || d.more)
            return false;
        ++frames;
        last = NowMs();
        return true;
    };
    const bool ok = Pump(dpy, start + timeoutMs, [&](const XEvent& e) {
        if (verbose)
            std::fprintf(stderr, "%8.2f ms event %d window 0x%lx\n", NowMs() - start, e.type,
                         e.xany.window);
        if (e.type == CreateNotify && e.xcreatewindow.parent == root &&
            !e.xcreatewindow.override_redirect) {
            created.insert(e.xcreatewindow.window);
            XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportRawRectangles);
            XFlush(dpy);
        } else if (e.type == MapNotify && !shown && created.count(e.xmap.window)) {
            shown = e.xmap.window;
            mapped = NowMs();
        } else if (picture(e)) {
            drawn = NowMs();
            cpu = CpuMs(child);
            if (server)
                serverCpu = CpuMs(server) - serverStart;
            return true;
        }
        return false;
    });
    if (!ok)
        Fail("no window was mapped and drawn in time");

    Window rootOf = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(dpy, shown, &rootOf, &x, &y, &width, &height, &border, &depth);

    // Let it finish its frame, until no picture has come for a while, then read its peak.
    while (Pump(dpy, std::min(last + settleMs, start + timeoutMs), [&](const XEvent& e) {
        if (verbose)
            std::fprintf(stderr, "%8.2f ms event %d window 0x%lx (settling)\n", NowMs() - start,
                         e.type, e.xany.window);
        return picture(e);
    })) {
    }
    const long hwm = StatusKib(child, "VmHWM");
    // Asked to go first; one that does not within two seconds is killed, so none is left behind.
    kill(child, SIGTERM);
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        gone = waitpid(child, nullptr, WNOHANG) == child;
        if (!gone)
            usleep(10000);
    }
    if (!gone) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    child = 0;
    XCloseDisplay(dpy);
    if (hwm < 0)
        Fail("cannot read VmHWM");
    std::printf("%.2f %.2f %ld %.2f %ux%u %d %.2f %.2f\n", mapped - start, drawn - start, hwm, cpu,
                width, height, frames, last - start, serverCpu);
    return 0;
}
