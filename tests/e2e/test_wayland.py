"""The program on Wayland, under a headless compositor of the test's own: the typical
assessment, done and read over the accessibility bus, as xdotool has no way in. And the
same compositor as a window on an X server of its own, which passes the keys xdotool
sends it on to the program: Ctrl+C, and the clipboard read back with wl-paste."""

import os
import shutil
import subprocess

from glasgow_e2e import *


class WaylandSession(Session):
    def _start_x(self):
        # No X at all: only the compositor's socket says where to show the window.
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS",
                                 "XAUTHORITY", "SESSION_MANAGER")}
        runtime = os.path.join(self.tmp, "run")
        os.mkdir(runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        socket = "glasgow-test"
        self._spawn(["weston", "--backend=headless-backend.so", "--use-pixman",
                     f"--socket={socket}", "--width=1280", "--height=1024", "--idle-time=0"],
                    "weston")
        wait_for(lambda: os.path.exists(os.path.join(runtime, socket)), "the compositor")
        self.env["WAYLAND_DISPLAY"] = socket
        os.environ["XDG_RUNTIME_DIR"] = runtime

    def _start_program(self):
        self.program_env = dict(self.program_env, QT_QPA_PLATFORM="wayland")
        super()._start_program()

    def act(self, node, *names):
        """Does the first of the node's actions that has one of these names."""
        action = node.acc.queryAction()
        for i in range(action.nActions):
            if action.getName(i).lower() in names:
                action.doAction(i)
                return
        raise AssertionError(f"{node!r} offers none of {names}")


class WaylandOnXSession(WaylandSession):
    """The compositor in a window of its own X server: keys sent to that server reach the
    program through the compositor; the program itself sees only Wayland."""

    def _start_x(self):
        Session._start_x(self)
        runtime = self.env["XDG_RUNTIME_DIR"]
        socket = "glasgow-test"
        self._spawn(["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={socket}",
                     "--width=1280", "--height=1024", "--idle-time=0"], "weston")
        wait_for(lambda: os.path.exists(os.path.join(runtime, socket)), "the compositor")
        self.env["WAYLAND_DISPLAY"] = socket
        os.environ["XDG_RUNTIME_DIR"] = runtime

    def _start_program(self):
        super()._start_program()
        # Keys go where the pointer is: over the compositor's window.
        self.xdotool("mousemove", 640, 1000)

    def paste(self):
        env = {k: v for k, v in self.env.items() if k != "DISPLAY"}
        r = subprocess.run(["wl-paste", "--no-newline"], env=env, capture_output=True,
                           timeout=WAIT)
        return r.stdout.decode() if r.returncode == 0 else None


class Wayland(unittest.TestCase):
    def setUp(self):
        if not shutil.which("weston"):
            self.fail("weston is missing (scripts/setup.sh test installs it)")
        self.s = WaylandSession()
        self.s.__enter__()
        self.addCleanup(self.s.stop)

    def choose(self, heading, text):
        self.s.act(self.s.answer(heading, text), "toggle", "click", "press")
        wait_for(lambda: self.s.checked(heading) == [text], f"{text!r} chosen in {heading}")

    def evaluate_typical(self):
        self.choose(EYE, "По команде врача")
        self.choose(VERBAL, "Спутанность речи")
        self.choose(MOTOR, "Реакция на боль")
        self.s.act(self.s.button(EVALUATE), "press", "click")
        wait_for(lambda: self.s.button(CLEAR).has("showing"), "Clear in Evaluate's place")

    def test_typical_assessment(self):
        s = self.s
        self.evaluate_typical()
        names = {n.name for n in s.labels()}
        self.assertTrue({"11", HEADING, "Сопор, летальность 2%"} <= names, names)


@unittest.skipUnless(shutil.which("weston") and shutil.which("wl-paste"),
                     "weston or wl-paste is not installed")
class WaylandClipboard(unittest.TestCase):
    def setUp(self):
        self.s = WaylandOnXSession()
        self.s.__enter__()
        self.addCleanup(self.s.stop)

    choose = Wayland.choose
    evaluate_typical = Wayland.evaluate_typical

    def test_ctrl_c_puts_the_line_on_the_clipboard(self):
        s = self.s
        self.evaluate_typical()
        # One paste only: wl-paste takes the keyboard from the program to read the
        # selection, and does not give it back.
        s.key("ctrl+c")
        time.sleep(0.5)
        wait_for(lambda: s.paste() == LINE, "the line on the Wayland clipboard")
        print(f"wl-paste: {s.paste()}")


LINE = ("Оценка по шкале Глазго равна 11. Сопор, летальность 2%. Открывание глаз: по команде "
        "врача (3); словесный контакт: спутанность речи (4); двигательная активность: реакция "
        "на боль (4).")


if __name__ == "__main__":
    main()
