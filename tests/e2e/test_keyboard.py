"""The window with the keyboard only: Tab order, arrows, Space and Enter, Escape."""

from glasgow_e2e import *

R = "radio button"
B = "push button"


class Keyboard(GuiTest):
    def focus(self):
        f = self.s.focused()
        return (f.role, f.name) if f else None

    def press(self, key, role, name):
        self.s.key(key)
        self.s.wait_focus(role, name)

    def test_whole_assessment_with_keys(self):
        s = self.s
        self.assertEqual(self.focus(), (R, "Самостоятельно"))
        self.assertEqual(s.checked(EYE), [])

        self.press("Down", R, "По команде врача")
        self.assertEqual(s.checked(EYE), ["По команде врача"])
        wait_for(lambda: s.group(VERBAL).has("enabled"), "the verbal group enabled")

        self.press("Tab", R, "Правильные ответы")
        self.assertEqual(s.checked(VERBAL), [])
        self.press("Down", R, "Спутанность речи")
        wait_for(lambda: s.group(MOTOR).has("enabled"), "the motor group enabled")

        # The first arrow in the motor group already answers it: Evaluate takes
        # the focus, and Shift+Tab goes back to the chosen answer to change it.
        self.press("Tab", R, "Выполняет команды")
        self.press("Down", B, EVALUATE)
        self.assertEqual(s.checked(MOTOR), ["Целенапр. действия"])
        self.press("shift+Tab", R, "Целенапр. действия")
        self.press("Down", B, EVALUATE)
        self.assertEqual(s.checked(MOTOR), ["Реакция на боль"])

        self.press("Return", B, CLEAR)
        self.assertEqual(self.results(), ["11", "Сопор, летальность 2%", HEADING])
        self.assertFalse(s.button(EVALUATE).has("showing"))

        s.key("space")
        wait_for(lambda: s.button(EVALUATE).has("showing"), "Evaluate back after Clear")
        self.assertEqual(self.results(), ["", "", ""])
        self.assertEqual([s.checked(h) for h in GROUPS], [[], [], []])
        self.assertFalse(s.group(VERBAL).has("enabled"))
        # Clear hid itself; the focus went on to the next button, and one
        # Shift+Tab starts the next assessment.
        self.assertEqual(self.focus(), (B, ABOUT))
        self.press("shift+Tab", R, "Самостоятельно")
        s.key("space")
        wait_for(lambda: s.checked(EYE) == ["Самостоятельно"], "Space to choose")

    def test_tab_order_in_each_state(self):
        s = self.s
        eye, verbal, motor = "По команде врача", "Спутанность речи", "Реакция на боль"
        # A state, how to reach it from the one before, the Tab cycle from its focus.
        states = [
            ("Fresh", None, [(B, ABOUT), (B, EXIT), (R, "Самостоятельно")]),
            ("Eye answered", lambda: self.choose(EYE, eye),
             [(R, "Правильные ответы"), (B, ABOUT), (B, EXIT), (R, eye)]),
            ("Verbal answered", lambda: self.choose(VERBAL, verbal),
             [(R, "Выполняет команды"), (B, ABOUT), (B, EXIT), (R, eye), (R, verbal)]),
            ("Ready", lambda: self.choose(MOTOR, motor),
             [(B, ABOUT), (B, EXIT), (R, eye), (R, verbal), (R, motor), (B, EVALUATE)]),
            ("Evaluated", self.evaluate,
             [(B, ABOUT), (B, EXIT), (R, eye), (R, verbal), (R, motor), (B, CLEAR)]),
        ]
        for name, reach, cycle in states:
            with self.subTest(state=name):
                if reach:
                    reach()
                start = self.focus()
                self.assertEqual(start, cycle[-1])
                for expected in cycle:
                    self.press("Tab", *expected)
                back = [cycle[i] for i in range(len(cycle) - 2, -1, -1)] + [cycle[-1]]
                for expected in back:
                    self.press("shift+Tab", *expected)

    def test_arrows_move_choose_and_wrap(self):
        s = self.s
        # key, answer that gets the focus and is chosen
        steps = [
            (EYE, "Up", "Отсутствует"), (EYE, "Down", "Самостоятельно"),
            (EYE, "Right", "По команде врача"), (EYE, "Down", "В ответ на боль"),
            (EYE, "Left", "По команде врача"),
            (VERBAL, "Tab", "Правильные ответы"),
            (VERBAL, "Up", "Отсутствие речи"), (VERBAL, "Down", "Правильные ответы"),
        ]
        for group, key, answer in steps:
            with self.subTest(key=key, answer=answer):
                self.press(key, R, answer)
                if key != "Tab":
                    self.assertEqual(s.checked(group), [answer])
        # Each arrow raised the group's click just as the pointer does.
        self.assertTrue(s.group(MOTOR).has("enabled"))
        self.assertEqual(s.checked(MOTOR), [])

    def test_space_chooses_the_focused_answer(self):
        s = self.s
        self.assertEqual(self.focus(), (R, "Самостоятельно"))
        s.key("space")
        wait_for(lambda: s.checked(EYE) == ["Самостоятельно"], "Space to choose")
        wait_for(lambda: s.group(VERBAL).has("enabled"), "the verbal group enabled")

    def test_escape_and_enter_do_nothing_but_what_they_should(self):
        s = self.s

        def unchanged(key):
            before = s.state(ignore=())
            s.key(key)
            s.sync()
            self.assertEqual(s.state(ignore=()), before)
            self.assertIsNone(s.program.poll())

        # state reached, keys that must change nothing there
        for reach, keys in [
            (None, ["Escape", "Return", "KP_Enter"]),  # on an answer, nothing to press
            (lambda: self.answer_all("Самостоятельно", "Правильные ответы",
                                     "Выполняет команды"), ["Escape"]),
            (self.evaluate, ["Escape"]),
            (self.open_about, ["Escape"]),
        ]:
            if reach:
                reach()
            for key in keys:
                with self.subTest(focus=self.focus(), key=key):
                    unchanged(key)

    def test_space_or_enter_on_gut_closes_about(self):
        s = self.s
        for key in ("space", "Return"):
            with self.subTest(key=key):
                self.open_about()
                self.press("Tab", "text", "")
                self.press("Tab", B, GUT)
                s.key(key)
                wait_for(lambda: not s.about().has("showing"), "the About window to hide")
                # The keyboard comes back to the main window, on the About button.
                s.wait_focus(B, ABOUT)
                self.assertTrue(s.main().has("active"))


if __name__ == "__main__":
    main()
