"""Runs the built program on a display of its own and drives it from outside.

A Session starts Xvfb, a session D-Bus and the program, each in a process group
of its own, and ends all of them however the test ends. The program is seen
only as a user and a screen reader see it: the real pointer and keyboard
(xdotool), the accessibility tree (AT-SPI), screenshots and X window
properties.
"""

import ctypes
import functools
import os
import random
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

MAIN_CAPTION = "Оценка глубины комы по шкале Глазго."
ABOUT_CAPTION = "О программе"

EYE = "ОТКРЫВАНИЕ ГЛАЗ"
VERBAL = "СЛОВЕСНЫЙ КОНТАКТ"
MOTOR = "ДВИГАТЕЛЬНАЯ АКТИВНОСТЬ"
GROUPS = {
    EYE: ["Самостоятельно", "По команде врача", "В ответ на боль", "Отсутствует"],
    VERBAL: ["Правильные ответы", "Спутанность речи", "Отдельные неп. слова",
             "Нечленораздельные звуки", "Отсутствие речи"],
    MOTOR: ["Выполняет команды", "Целенапр. действия", "Реакция на боль",
            "Декортикационная регидность", "Децеребрационная регидность", "Отсутствует"],
}
EVALUATE = "ОЦЕНИТЬ!"
CLEAR = "ОЧИСТИТЬ"
ABOUT = "О программе"
EXIT = "ВЫХОД"
GUT = "Gut!"
BANNER = 'Сделай выбор по каждому признаку и нажми кнопку "оценить!"'
HEADING = "Оценка по шкале Глазго равна"

# Long enough for a loaded machine running the suite in parallel; a wait ends
# as soon as its condition holds.
WAIT = 20.0
POLL = 0.02

RED = (255, 0, 0)
BLUE = (0, 0, 255)


def _die_with_parent():
    # Should the test be killed outright, its children go with it.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _terminated(signum, frame):
    raise SystemExit(f"stopped by signal {signum}")


def _group_alive(pgid):
    try:
        os.killpg(pgid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def program_path():
    path = os.environ.get("GLASGOW_PROGRAM")
    if not path or not os.access(path, os.X_OK):
        raise RuntimeError("GLASGOW_PROGRAM must name the built glasgow executable")
    return path


def wait_for(condition, what, timeout=WAIT):
    """Polls until condition() returns something true and returns it."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            last = condition()
        except Exception as error:  # the tree may change while it is read
            last = error
        else:
            if last:
                return last
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}; last seen: {last!r}")
        time.sleep(POLL)


class Image:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def count(self, rect, colour):
        x0, y0, w, h = rect
        return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                   if self.pixel(x, y) == colour)


def parse_ppm(raw):
    # P6 header: magic, width, height, maxval, each separated by whitespace.
    fields, pos = [], 0
    while len(fields) < 4:
        while raw[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not raw[pos:pos + 1].isspace():
            pos += 1
        fields.append(raw[start:pos])
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("unexpected screenshot format")
    width, height = int(fields[1]), int(fields[2])
    data = raw[pos + 1:pos + 1 + width * height * 3]
    return Image(width, height, data)


class Node:
    """One accessible object as a screen reader reads it; each property is read
    once, when first asked for."""

    def __init__(self, acc):
        self.acc = acc

    @functools.cached_property
    def role(self):
        return self.acc.getRoleName()

    @functools.cached_property
    def name(self):
        return self.acc.name or ""

    @functools.cached_property
    def states(self):
        import pyatspi
        return {pyatspi.stateToString(s) for s in self.acc.getState().getStates()}

    def __repr__(self):
        return f"<{self.role} {self.name!r} {sorted(self.states)}>"

    def has(self, *states):
        return all(s in self.states for s in states)

    def extents(self):
        import pyatspi
        e = self.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)

    def centre(self):
        x, y, w, h = self.extents()
        return (x + w // 2, y + h // 2)


class Session:
    """The program on a private X display and D-Bus; use as a context manager."""

    def __init__(self, screen="1280x1024x24", program_env=None):
        self.screen = screen
        self.program_env = program_env or {}
        # Orphans of our children come to us rather than to init, so that stop()
        # can see them gone.
        PR_SET_CHILD_SUBREAPER = 36
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1)
        self.tmp = tempfile.mkdtemp(prefix="glasgow-e2e-")
        self.procs = []
        self.program = None
        self.display = None
        self.app = None

    # -- lifetime ---------------------------------------------------------

    def __enter__(self):
        try:
            self._start_x()
            self._start_dbus()
            self._start_program()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def _spawn(self, args, name, **kwargs):
        log = open(os.path.join(self.tmp, name + ".log"), "wb")
        proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stderr=log,
                                stdout=kwargs.pop("stdout", log),
                                start_new_session=True, preexec_fn=_die_with_parent,
                                env=kwargs.pop("env", self.env), **kwargs)
        log.close()
        self.procs.append(proc)
        return proc

    def _start_x(self):
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS",
                                 "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY", "SESSION_MANAGER")}
        runtime = os.path.join(self.tmp, "run")
        os.mkdir(runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        rng = random.Random()
        for _ in range(50):
            n = rng.randrange(100, 30000)
            if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            read_end, write_end = os.pipe()
            xvfb = self._spawn(["Xvfb", f":{n}", "-screen", "0", self.screen,
                                "-nolisten", "tcp", "-noreset", "-displayfd", str(write_end)],
                               f"xvfb-{n}", pass_fds=(write_end,))
            os.close(write_end)
            # The server writes its number once it accepts clients; nothing means
            # it lost the number to another server started at the same moment.
            ready = b""
            deadline = time.monotonic() + WAIT
            while not ready.endswith(b"\n") and time.monotonic() < deadline:
                r, _, _ = select.select([read_end], [], [], 0.5)
                if r:
                    chunk = os.read(read_end, 64)
                    if not chunk:
                        break
                    ready += chunk
                elif xvfb.poll() is not None:
                    break
            os.close(read_end)
            if ready.strip() == str(n).encode():
                self.display = f":{n}"
                self.env["DISPLAY"] = self.display
                return
            self._end(xvfb)
            self.procs.remove(xvfb)
        raise RuntimeError("could not start Xvfb on a free display")

    def _start_dbus(self):
        dbus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                            "--print-address=1"], "dbus", stdout=subprocess.PIPE)
        r, _, _ = select.select([dbus.stdout], [], [], WAIT)
        address = dbus.stdout.readline().decode().strip() if r else ""
        if not address:
            raise RuntimeError("the session D-Bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # This process reads the accessibility tree over the same bus.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            if key in self.env:
                os.environ[key] = self.env[key]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def _start_program(self):
        env = dict(self.env)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        env.update(self.program_env)
        self.program = self._spawn([program_path()], "glasgow", env=env)
        self.app = wait_for(self._find_app, "the program on the accessibility bus")
        wait_for(lambda: self.window(MAIN_CAPTION, showing=True), "the main window")

    def _find_app(self):
        import pyatspi
        if self.program.poll() is not None:
            raise AssertionError(f"the program ended at start with code {self.program.returncode}:"
                                 f" {self.log('glasgow')}")
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "glasgow":
                # Every read goes to the program: no stale answers.
                import gi
                gi.require_version("Atspi", "2.0")
                from gi.repository import Atspi
                app.set_cache_mask(Atspi.Cache.NONE)
                return app
        return None

    def log(self, name):
        try:
            with open(os.path.join(self.tmp, name + ".log"), "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    @staticmethod
    def _end(proc):
        if proc.poll() is None:
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(proc.pid, sig)
                except ProcessLookupError:
                    pass
                try:
                    proc.wait(timeout=5)
                    break
                except subprocess.TimeoutExpired:
                    continue
        # Whatever the group started (the accessibility bus and registry) goes too.
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        if proc.stdout:
            proc.stdout.close()

    def stop(self):
        # Program first, then the bus it talks to, then the display.
        groups = [p.pid for p in self.procs]
        for proc in reversed(self.procs):
            self._end(proc)
        self.procs.clear()
        if hasattr(self, "_xdisplay"):
            del self._xdisplay
        said = self.log("glasgow").strip()
        if said:
            print(f"--- the program wrote:\n{said}", file=sys.stderr)
        shutil.rmtree(self.tmp, ignore_errors=True)
        # The processes the bus started are orphans now, ours to reap (see
        # __init__); anything still there after that is a leak.
        def gone():
            try:
                while os.waitpid(-1, os.WNOHANG)[0]:
                    pass
            except ChildProcessError:
                pass
            return not any(_group_alive(g) for g in groups)

        wait_for(gone, "every started process to be gone", timeout=10)

    def wait_exit(self):
        """Waits for the program to end by itself and returns its exit code."""
        try:
            return self.program.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end")

    # -- outside input ----------------------------------------------------

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=WAIT)

    def move(self, x, y):
        # xdotool's --sync waits for a motion, and a move to where the pointer
        # already is makes none.
        pointer = self.x_display().screen().root.query_pointer()
        if (pointer.root_x, pointer.root_y) != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def click_at(self, x, y):
        self.move(x, y)
        self.xdotool("click", 1)

    def click(self, node):
        self.click_at(*node.centre())

    def key(self, *keys):
        for k in keys:
            self.xdotool("key", k)

    # -- what a screen reader reads ---------------------------------------

    def windows(self):
        return [Node(self.app.getChildAtIndex(i)) for i in range(self.app.childCount)]

    def window(self, caption, showing=None):
        for w in self.windows():
            if w.name == caption and (showing is None or w.has("showing") == showing):
                return w
        return None

    def main(self):
        w = self.window(MAIN_CAPTION)
        if w is None:
            raise AssertionError(f"no main window among {self.windows()}")
        return w

    def about(self):
        return self.window(ABOUT_CAPTION)

    def nodes(self, root=None):
        """Every object under root (default: the main window), depth first."""
        out = []

        def walk(acc):
            for i in range(acc.childCount):
                child = acc.getChildAtIndex(i)
                out.append(Node(child))
                walk(child)

        walk((root or self.main()).acc)
        return out

    def find(self, role, name, root=None):
        found = [n for n in self.nodes(root) if n.role == role and n.name == name]
        if len(found) != 1:
            raise AssertionError(f"expected one {role} {name!r}, found {found}")
        return found[0]

    def children(self, node):
        return [Node(node.acc.getChildAtIndex(i)) for i in range(node.acc.childCount)]

    def group(self, heading):
        # The groups sit right on the window: no need to walk the whole tree.
        found = [n for n in self.children(self.main()) if n.role == "panel" and n.name == heading]
        if len(found) != 1:
            raise AssertionError(f"expected one group {heading!r}, found {found}")
        return found[0]

    def answers(self, heading):
        return self.children(self.group(heading))

    def answer(self, heading, text):
        return [a for a in self.answers(heading) if a.name == text][0]

    def button(self, caption, root=None):
        return self.find("push button", caption, root)

    def labels(self):
        return [n for n in self.nodes() if n.role == "label"]

    def focused(self):
        """The focused object of the active window, or None. A focused text box
        also marks its inner viewport: the outermost one counts."""
        hits = []

        def walk(acc):
            for i in range(acc.childCount):
                child = Node(acc.getChildAtIndex(i))
                if child.has("focused"):
                    hits.append(child)
                else:
                    walk(child.acc)

        for w in self.windows():
            if w.has("active"):
                walk(w.acc)
        if len(hits) > 1:
            raise AssertionError(f"more than one object has the focus: {hits}")
        return hits[0] if hits else None

    def wait_focus(self, role, name):
        return wait_for(lambda: (lambda f: f if f and (f.role, f.name) == (role, name) else None)(
            self.focused()), f"the focus on {role} {name!r}")

    def checked(self, heading):
        return [a.name for a in self.answers(heading) if a.has("checked")]

    def snapshot(self):
        """Everything a screen reader can tell about every window, for comparing."""
        return [(w.role, w.name, frozenset(w.states),
                 tuple((n.role, n.name, frozenset(n.states)) for n in self.nodes(w)))
                for w in self.windows()]

    def state(self, ignore=("focused", "is default", "active")):
        """snapshot() without the states that follow the keyboard focus."""
        drop = frozenset(ignore)
        return [(role, name, states - drop, tuple((r, n, st - drop) for r, n, st in nodes))
                for role, name, states, nodes in self.snapshot()]

    def surface_point(self):
        """A point of the main window's own surface, clear of every visible control."""
        wx, wy, ww, wh = self.main().extents()
        controls = [n.extents() for n in self.nodes() if n.has("showing")]
        margin = 3
        for y in range(wy + margin, wy + wh - margin, 2):
            for x in range(wx + margin, wx + ww - margin, 2):
                if all(not (cx - margin <= x < cx + cw + margin
                            and cy - margin <= y < cy + ch + margin)
                       for cx, cy, cw, ch in controls):
                    return (x, y)
        raise AssertionError("no free spot on the window's surface")

    def sync(self):
        """Returns once the program has handled all input sent so far: it answers
        a window manager's ping only after the events queued before it."""
        from Xlib import X, protocol
        d = self.x_display()
        root = d.screen().root
        root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        win = self.x_window(MAIN_CAPTION)
        protocols = d.intern_atom("WM_PROTOCOLS")
        ping = d.intern_atom("_NET_WM_PING")
        self._ping = getattr(self, "_ping", 1000) + 1
        event = protocol.event.ClientMessage(window=win, client_type=protocols,
                                             data=(32, [ping, self._ping, win.id, 0, 0]))
        win.send_event(event, event_mask=X.NoEventMask)
        d.flush()
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            while d.pending_events():
                e = d.next_event()
                if (e.type == X.ClientMessage and e.client_type == protocols
                        and e.data[1][0] == ping and e.data[1][1] == self._ping):
                    self.app.childCount  # and the accessibility side has caught up
                    return
            time.sleep(POLL)
        raise AssertionError("the program did not answer a ping")

    # -- what the screen shows --------------------------------------------

    def screenshot(self):
        raw = subprocess.run(["import", "-display", self.display, "-window", "root",
                              "-depth", "8", "ppm:-"], env=self.env, check=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             timeout=WAIT).stdout
        return parse_ppm(raw)

    # -- X windows ----------------------------------------------------------

    def x_display(self):
        from Xlib import display
        if not hasattr(self, "_xdisplay"):
            self._xdisplay = display.Display(self.display)
        return self._xdisplay

    def x_windows(self):
        """The top-level X windows on the screen, bottom to top, with their titles."""
        from Xlib import X, error
        d = self.x_display()
        out = []
        for w in d.screen().root.query_tree().children:
            try:
                if w.get_attributes().map_state != X.IsViewable:
                    continue
                prop = w.get_full_property(d.intern_atom("_NET_WM_NAME"),
                                           d.intern_atom("UTF8_STRING"))
            except error.BadWindow:
                continue  # another client's window, gone since the list was made
            title = prop.value.decode() if prop else ""
            out.append((w, title))
        return out

    def x_window(self, caption):
        hits = [w for w, title in self.x_windows() if title == caption]
        if len(hits) != 1:
            raise AssertionError(f"expected one X window {caption!r}, found {len(hits)}")
        return hits[0]

    def send_close_request(self, caption):
        """What a window manager sends when the user clicks a close box."""
        from Xlib import X, protocol
        d = self.x_display()
        win = self.x_window(caption)
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        advertised = win.get_wm_protocols() or []
        if delete not in advertised:
            raise AssertionError(f"{caption!r} does not take WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=win, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        win.send_event(event, event_mask=X.NoEventMask)
        d.flush()


class FocusEvents:
    """The focus changes the program reports over AT-SPI, as a screen reader hears
    them: (role, name) of each object that gained the focus, in order."""

    def __init__(self):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self._context = GLib.MainContext.default()
        self._seen = []
        self._listener = Atspi.EventListener.new(self._event)
        self._listener.register("object:state-changed:focused")

    def _event(self, event):
        if event.detail1 == 1:
            self._seen.append((event.source.get_role_name(), event.source.get_name()))

    def collect(self, seconds=0.5):
        """Delivers what arrived, waiting `seconds` for stragglers, and returns it."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self._context.iteration(False):
                pass
            time.sleep(POLL)
        seen, self._seen = self._seen, []
        return seen

    def close(self):
        self._listener.deregister("object:state-changed:focused")


class GuiTest(unittest.TestCase):
    """Each test gets the program freshly started, and ends it however it goes."""

    screen = "1280x1024x24"
    program_env = {}

    def setUp(self):
        signal.signal(signal.SIGTERM, _terminated)
        self.s = Session(self.screen, self.program_env)
        self.s.__enter__()
        self.addCleanup(self.s.stop)

    # Steps a user takes, each waiting for the window to have reacted.

    def choose(self, heading, text):
        self.s.click(self.s.answer(heading, text))
        wait_for(lambda: self.s.checked(heading) == [text], f"{text!r} chosen in {heading}")

    def answer_all(self, eye, verbal, motor):
        self.choose(EYE, eye)
        self.choose(VERBAL, verbal)
        self.choose(MOTOR, motor)
        self.s.wait_focus("push button", EVALUATE)

    def evaluate(self):
        self.s.click(self.s.button(EVALUATE))
        self.s.wait_focus("push button", CLEAR)

    def clear(self):
        self.s.click(self.s.button(CLEAR))
        wait_for(lambda: self.s.button(EVALUATE).has("showing"), "Evaluate back")

    def results(self):
        """The names of the total, verdict and heading labels, in that order."""
        return [n.name for n in self.s.labels() if n.name != BANNER]

    def hide_banner(self):
        self.s.move(*self.s.surface_point())
        wait_for(lambda: not self.s.find("label", BANNER).has("showing"), "the banner to go")

    def open_about(self):
        self.s.click(self.s.button(ABOUT))
        wait_for(lambda: self.s.window(ABOUT_CAPTION, showing=True), "the About window")
        self.s.wait_focus("push button", GUT)


def flat(suite):
    for t in suite:
        if isinstance(t, unittest.TestSuite):
            yield from flat(t)
        else:
            yield t


def main():
    """Entry of every test file. With a test's name, runs that test; with none,
    runs each test in a process of its own (the accessibility client binds to
    the first bus it sees)."""
    names = sys.argv[1:]
    module = sys.modules["__main__"]
    if names == ["--list"]:
        for t in flat(unittest.defaultTestLoader.loadTestsFromModule(module)):
            print(t._testMethodName)
        return
    tests = list(flat(unittest.defaultTestLoader.loadTestsFromModule(module)))
    known = [t._testMethodName for t in tests]
    unknown = [n for n in names if n not in known]
    if unknown:
        sys.exit(f"no such test: {' '.join(unknown)}")
    if len(names) != 1:
        failed = [n for n in (names or known)
                  if subprocess.run([sys.executable, sys.argv[0], n]).returncode]
        print("failed:" if failed else "all passed", *failed)
        sys.exit(1 if failed else 0)
    chosen = [t for t in tests if t._testMethodName == names[0]]
    result = unittest.TextTestRunner(verbosity=2).run(unittest.TestSuite(chosen))
    sys.exit(0 if result.wasSuccessful() else 1)
