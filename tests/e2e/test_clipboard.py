"""Ctrl+C and Ctrl+Insert put the result on the CLIPBOARD, as one line of text: read back
by another X client (xclip) after real key presses, and after the program has ended while
a clipboard manager runs."""

import ctypes
import shutil
import subprocess

from glasgow_e2e import *

B = "push button"
R = "radio button"

# The three assessments and their lines, written out in full.
ASSESSMENTS = [
    (("Отсутствует", "Отсутствие речи", "Отсутствует"),
     "Оценка по шкале Глазго равна 3. Смерть мозга, а это уже не лечиться! Открывание глаз: "
     "отсутствует (1); словесный контакт: отсутствие речи (1); двигательная активность: "
     "отсутствует (1)."),
    (("По команде врача", "Спутанность речи", "Реакция на боль"),
     "Оценка по шкале Глазго равна 11. Сопор, летальность 2%. Открывание глаз: по команде "
     "врача (3); словесный контакт: спутанность речи (4); двигательная активность: реакция "
     "на боль (4)."),
    (("Самостоятельно", "Правильные ответы", "Выполняет команды"),
     "Оценка по шкале Глазго равна 15. Сознание ясное. Открывание глаз: самостоятельно (4); "
     "словесный контакт: правильные ответы (5); двигательная активность: выполняет команды "
     "(6)."),
]
BEFORE = "what the clipboard held before"

# Keys by X keycode, the same in every layout: where a US keyboard has C and X (in the
# Russian layout «с» and «ч»), and the left Ctrl.
C_KEY, X_KEY, CTRL_KEY = 54, 53, 37
CYRILLIC_ES = 0x6D3


def xkb_group(display, lock):
    """Locks the keyboard group of the X server at display, as a layout switch does, and
    returns the group then in force."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    for f in (x11.XkbLockGroup, x11.XkbGetState):
        f.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    use_core_keyboard = 0x100
    d = x11.XOpenDisplay(display.encode())
    try:
        x11.XkbLockGroup(d, use_core_keyboard, lock)
        x11.XSync(d, 0)
        state = ctypes.create_string_buffer(64)  # XkbStateRec; its first byte is the group
        x11.XkbGetState(d, use_core_keyboard, state)
        return state.raw[0]
    finally:
        x11.XCloseDisplay(d)


@unittest.skipUnless(shutil.which("xclip"), "xclip is not installed")
class Clipboard(GuiTest):
    def paste(self):
        """The CLIPBOARD's text as another program pastes it, or None."""
        r = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                           env=self.s.env, capture_output=True, timeout=WAIT)
        return r.stdout.decode() if r.returncode == 0 else None

    def put(self, text):
        """Another program owns the CLIPBOARD with this text (xclip serves it until
        someone else takes it)."""
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(),
                       env=self.s.env, check=True, timeout=WAIT)
        wait_for(lambda: self.paste() == text, "the text on the clipboard")

    def copy(self, key="ctrl+c"):
        self.s.key(key)
        self.s.sync()

    def test_the_line_of_three_assessments_from_wherever_the_focus_is(self):
        s = self.s
        for (eye, verbal, motor), line in ASSESSMENTS:
            with self.subTest(total=line.split()[5]):
                self.answer_all(eye, verbal, motor)
                self.evaluate()
                self.copy("ctrl+c")
                wait_for(lambda: self.paste() == line, f"the line {line!r}")
                print(f"pasted: {self.paste()}")
                # Elsewhere, and with the other copy key, the same.
                self.put(BEFORE)
                s.key("Tab")
                s.wait_focus(B, ABOUT)
                self.copy("ctrl+Insert")
                wait_for(lambda: self.paste() == line, "the line after Ctrl+Insert")
                self.put(BEFORE)
                s.click(s.answer(EYE, eye))
                s.wait_focus(R, eye)
                self.copy("ctrl+c")
                wait_for(lambda: self.paste() == line, "the line with an answer focused")
                self.clear()

    def press_with_ctrl(self, keycode):
        """Ctrl and the key with this keycode, as the keyboard sends them."""
        from Xlib import X
        from Xlib.ext import xtest
        d = self.s.x_display()
        for code, kind in ((CTRL_KEY, X.KeyPress), (keycode, X.KeyPress),
                           (keycode, X.KeyRelease), (CTRL_KEY, X.KeyRelease)):
            xtest.fake_input(d, kind, code)
        d.sync()
        self.s.sync()

    def test_ctrl_c_is_the_c_key_in_the_russian_layout(self):
        """The key that types «с» copies with Ctrl while the Russian group is in force,
        beside a Latin group or alone; the key of «ч» does not."""
        s = self.s
        (eye, verbal, motor), line = ASSESSMENTS[1]
        self.answer_all(eye, verbal, motor)
        self.evaluate()
        for layout, group in (("us,ru", 1), ("ru", 0)):
            with self.subTest(layout=layout):
                subprocess.run(["setxkbmap", "-layout", layout], env=s.env, check=True,
                               timeout=WAIT)
                self.assertEqual(xkb_group(s.display, group), group)
                keysyms = s.x_display().get_keyboard_mapping(C_KEY, 1)[0]
                self.assertEqual(keysyms[2 * group], CYRILLIC_ES, "the key types «с»")
                self.put(BEFORE)
                self.press_with_ctrl(X_KEY)
                self.assertEqual(self.paste(), BEFORE, "Ctrl with the key of «ч»")
                self.press_with_ctrl(C_KEY)
                wait_for(lambda: self.paste() == line, "the line after Ctrl with «с»")
                print(f"{layout}, group {group + 1}: pasted {self.paste()[:40]}...")

    def test_what_was_evaluated_is_copied_and_nothing_while_no_result_is_shown(self):
        s = self.s
        self.put(BEFORE)
        self.copy("ctrl+c")
        self.copy("ctrl+Insert")
        self.assertEqual(self.paste(), BEFORE, "a copy in a fresh window")
        self.answer_all("По команде врача", "Спутанность речи", "Реакция на боль")
        self.copy("ctrl+c")
        self.assertEqual(self.paste(), BEFORE, "a copy before ОЦЕНИТЬ!")
        self.evaluate()
        # Other answers after the evaluation change neither the result nor its line.
        self.choose(EYE, "Самостоятельно")
        self.choose(MOTOR, "Отсутствует")
        self.assertEqual(self.results(), ["11", "Сопор, летальность 2%", HEADING])
        self.copy("ctrl+c")
        wait_for(lambda: self.paste() == ASSESSMENTS[1][1], "the evaluated line")
        print(f"after re-picking, pasted: {self.paste()}")
        self.clear()
        self.put(BEFORE)
        self.copy("ctrl+c")
        self.copy("ctrl+Insert")
        self.assertEqual(self.paste(), BEFORE, "a copy after ОЧИСТИТЬ")
        print(f"after ОЧИСТИТЬ, pasted: {self.paste()}")

    def test_the_about_note_copies_its_selection(self):
        s = self.s
        self.answer_all("По команде врача", "Спутанность речи", "Реакция на боль")
        self.evaluate()
        self.open_about()
        self.put(BEFORE)
        # The note's first words, selected with the pointer, then copied.
        note = [n for n in s.nodes(s.about()) if n.role == "text"][0]
        x, y, w, h = note.extents()
        s.move(x + 4, y + 8)
        s.xdotool("mousedown", 1)
        s.move(x + 60, y + 8)
        s.xdotool("mouseup", 1)
        self.copy("ctrl+c")
        wait_for(lambda: self.paste() not in (BEFORE, None), "the selection copied")
        copied = self.paste()
        self.assertTrue("Программа создана для быстрой оценки".startswith(copied) and copied,
                        copied)

    @unittest.skipUnless(shutil.which("xfce4-clipman"), "xfce4-clipman is not installed")
    def test_the_line_outlives_the_program_with_a_clipboard_manager(self):
        s = self.s
        manager = s._spawn(["xfce4-clipman"], "clipman")
        from Xlib import display as xdisplay
        d = xdisplay.Display(s.display)
        owner = lambda: d.get_selection_owner(d.intern_atom("CLIPBOARD_MANAGER")).id != 0
        wait_for(owner, "a clipboard manager on the display")
        line = ASSESSMENTS[1][1]
        self.answer_all(*ASSESSMENTS[1][0])
        self.evaluate()
        self.copy("ctrl+c")
        wait_for(lambda: self.paste() == line, "the line")
        s.click(s.button(EXIT))
        self.assertEqual(s.wait_exit(), 0)
        wait_for(lambda: self.paste() == line, "the line after the program ended")
        print(f"after Exit, pasted: {self.paste()}")
        self.assertIsNone(manager.poll())


if __name__ == "__main__":
    main()
