"""The About window: shown by About, one of it only, hidden by "Gut!", its text."""

from glasgow_e2e import *

NOTE = [
    "Программа создана для быстрой оценки глубины комы ",
    "по шкале Глазго. Надеюсь, что ее использование не ",
    "вызовет больших сложностей. ",
    "Но так как встречаются танкисты, то поясняю. ",
    "Выбираете нужный пункт в КАЖДОЙ группе, затем жмете",
    'кнопку с надписью "Оценить" и будет вам счастье!',
    "Если захотелось еще раз побаловаться жмете батон ",
    '(от англ. button -кнопка)"Очистить".',
    'Ахтунг! Кнопка "Оценить" активируется лишь при выборе ',
    "всех трех основопологающих признаков. ",
    "",
    'Распространяется "как есть." ',
    "",
    "Created by Mirtelis,",
]
CONTACT = "по вопросам обращаться на e-mail: "


class About(GuiTest):
    def about_windows(self):
        return [w for w in self.s.windows() if w.name == ABOUT_CAPTION]

    def memo(self):
        texts = [n for n in self.s.nodes(self.s.about()) if n.role == "text"]
        self.assertEqual(len(texts), 1, texts)
        return texts[0]

    def about_surface(self):
        """A spot of the About window clear of its text box and button."""
        x = self.s.about().extents()[0]
        return (x + 8, self.s.button(GUT, self.s.about()).centre()[1])

    def test_shown_again_and_again_one_window_focus_on_gut(self):
        s = self.s
        self.open_about()
        about = s.about()
        self.assertEqual(about.role, "frame")
        self.assertTrue(about.has("showing", "active"), about)
        self.assertEqual(about.extents()[:2], (380, 167))
        geometry = s.x_window(ABOUT_CAPTION).get_geometry()
        self.assertEqual((geometry.x, geometry.y), (380, 167))
        text = self.memo().acc.queryText().getText(0, -1)

        # About pressed while it is open: still the one window, in front, on "Gut!".
        s.click(s.button(ABOUT))
        s.sync()
        s.wait_focus("push button", GUT)
        self.assertEqual(len(self.about_windows()), 1)
        stacking = [t for _, t in s.x_windows()]  # bottom to top
        self.assertEqual(stacking.count(ABOUT_CAPTION), 1)
        self.assertGreater(stacking.index(ABOUT_CAPTION), stacking.index(MAIN_CAPTION))

        s.click(s.button(GUT, s.about()))
        wait_for(lambda: not s.about().has("showing"), "the About window to hide")
        self.assertIsNone(s.window(ABOUT_CAPTION, showing=True))
        self.assertNotIn(ABOUT_CAPTION, [t for _, t in s.x_windows()])
        self.assertTrue(s.main().has("active"))

        self.open_about()
        self.assertEqual(len(self.about_windows()), 1)
        self.assertEqual(self.memo().acc.queryText().getText(0, -1), text)

    def test_coming_back_to_it_puts_the_focus_on_gut(self):
        s = self.s
        self.open_about()
        s.key("Tab")
        s.wait_focus("text", "")
        # Over to the main window by a click on its surface, and back the same way.
        s.click_at(*s.surface_point())
        wait_for(lambda: s.main().has("active"), "the main window to be active")
        self.assertFalse(s.about().has("active"))
        s.click_at(*self.about_surface())
        wait_for(lambda: s.about().has("active"), "the About window to be active")
        s.wait_focus("push button", GUT)

    def test_clicks_that_arrive_while_the_program_is_busy_show_no_error_box(self):
        """About pressed again and Gut! at once, while the program is paused: Qt hears of
        the About window's activation (asked for by the second press) after Gut! has
        hidden it. Each try used to end in an error box, and Exit did nothing until OK."""
        s = self.s
        for attempt in range(3):
            self.open_about()
            about_x, about_y = s.button(ABOUT).centre()
            gut_x, gut_y = s.button(GUT, s.about()).centre()
            s.move(about_x, about_y)
            os.kill(s.program.pid, signal.SIGSTOP)
            try:
                s.xdotool("click", 1, "click", 1, "mousemove", gut_x, gut_y, "click", 1)
                time.sleep(0.7)
            finally:
                os.kill(s.program.pid, signal.SIGCONT)
            s.sync()
            time.sleep(0.5)  # for a late report to come, and a box to be mapped
            s.sync()
            self.assertEqual([t for _, t in s.x_windows()], [MAIN_CAPTION], f"try {attempt + 1}")
            self.assertFalse(s.about().has("showing"), f"try {attempt + 1}")
            wait_for(lambda: s.main().has("active"), "the main window to be active")
        s.click(s.button(EXIT))
        self.assertEqual(s.wait_exit(), 0)

    def test_the_note_reads_line_by_line(self):
        self.open_about()
        memo = self.memo()
        self.assertTrue(memo.has("read only", "multi line"), memo)
        self.assertFalse(memo.has("editable"), memo)
        lines = memo.acc.queryText().getText(0, -1).split("\n")
        self.assertEqual(len(lines), 15, lines)
        self.assertEqual(lines[:14], NOTE)
        self.assertTrue(lines[14].startswith(CONTACT), lines[14])
        address = lines[14][len(CONTACT):]
        self.assertRegex(address, r"^[^@\s]+@[^@\s]+\.[a-z]+$")

    def test_the_note_cannot_be_edited(self):
        s = self.s
        self.open_about()
        memo = self.memo()
        before = memo.acc.queryText().getText(0, -1)
        s.click(memo)
        s.wait_focus("text", "")
        s.key("x", "Delete", "BackSpace", "Return", "ctrl+v")
        s.sync()
        self.assertEqual(memo.acc.queryText().getText(0, -1), before)
        self.assertTrue(s.about().has("showing"))


if __name__ == "__main__":
    main()
