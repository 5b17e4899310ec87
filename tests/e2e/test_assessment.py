"""Assessments with the real pointer: answers, Evaluate, the result, Clear."""

from glasgow_e2e import *

VERDICT_11 = "Сопор, летальность 2%"


class Assessment(GuiTest):
    def test_typical_assessment(self):
        s = self.s
        self.choose(EYE, "По команде врача")
        self.assertTrue(s.group(VERBAL).has("enabled"))
        self.assertFalse(s.group(MOTOR).has("enabled"))
        self.assertFalse(s.button(EVALUATE).has("enabled"))

        self.choose(VERBAL, "Спутанность речи")
        self.assertTrue(s.group(MOTOR).has("enabled"))
        self.assertFalse(s.button(EVALUATE).has("enabled"))

        self.choose(MOTOR, "Реакция на боль")
        s.wait_focus("push button", EVALUATE)
        self.assertEqual(self.results(), ["", "", ""])

        self.evaluate()
        self.assertEqual(self.results(), ["11", VERDICT_11, HEADING])
        self.assertFalse(s.button(EVALUATE).has("showing"))
        self.assertTrue(s.button(CLEAR).has("showing", "enabled"))
        # The answers stay as chosen.
        self.assertEqual([s.checked(h) for h in (EYE, VERBAL, MOTOR)],
                         [["По команде врача"], ["Спутанность речи"], ["Реакция на боль"]])

    def test_result_colours_on_screen(self):
        s = self.s
        self.answer_all("По команде врача", "Спутанность речи", "Реакция на боль")
        self.evaluate()
        shot = s.screenshot()
        for text, colour, other in [("11", RED, BLUE), (VERDICT_11, RED, BLUE),
                                    (HEADING, BLUE, RED)]:
            rect = s.find("label", text).extents()
            self.assertGreater(rect[2] * rect[3], 0, text)
            self.assertGreater(shot.count(rect, colour), rect[2] * rect[3] // 20, text)
            self.assertEqual(shot.count(rect, other), 0, text)

    def test_several_assessments_in_a_row(self):
        s = self.s
        # eye, verbal, motor, total, verdict; each after Clear of the one before
        cases = [
            (0, 0, 0, "15", "Сознание ясное"),
            (3, 4, 5, "3", "Смерть мозга, а это уже не лечиться!"),
            (1, 0, 0, "14", "Оглушение"),
            (0, 3, 2, "10", VERDICT_11),
            (2, 2, 3, "8", "Кома, летальность 60%"),
        ]
        for eye, verbal, motor, total, verdict in cases:
            with self.subTest(answers=(eye, verbal, motor)):
                self.answer_all(GROUPS[EYE][eye], GROUPS[VERBAL][verbal], GROUPS[MOTOR][motor])
                self.evaluate()
                self.assertEqual(self.results(), [total, verdict, HEADING])
                self.clear()

    def test_evaluate_scores_the_answers_of_the_moment(self):
        s = self.s
        self.answer_all("Самостоятельно", "Правильные ответы", "Выполняет команды")
        # Changed answers after Ready count; a new motor answer focuses Evaluate again.
        self.choose(EYE, "Отсутствует")
        self.choose(VERBAL, "Отсутствие речи")
        self.choose(MOTOR, "Отсутствует")
        s.wait_focus("push button", EVALUATE)
        self.evaluate()
        self.assertEqual(self.results()[0], "3")

    def test_the_chosen_answer_clicked_again_changes_nothing(self):
        s = self.s
        self.answer_all("По команде врача", "Спутанность речи", "Реакция на боль")
        before = s.state()
        # Were the group's click raised, Evaluate would take the focus back.
        s.click(s.answer(MOTOR, "Реакция на боль"))
        s.sync()
        focus = s.focused()
        self.assertEqual((focus.role, focus.name), ("radio button", "Реакция на боль"))
        self.assertEqual(s.state(), before)

    def test_clear_returns_to_fresh(self):
        s = self.s
        fresh = s.state()
        self.answer_all("В ответ на боль", "Отдельные неп. слова", "Целенапр. действия")
        self.evaluate()
        self.clear()
        s.sync()
        # The banner is still there: the pointer never crossed the window's surface.
        self.assertEqual(s.state(), fresh)

    def test_new_motor_answer_after_evaluation_keeps_the_result(self):
        s = self.s
        self.answer_all("По команде врача", "Спутанность речи", "Реакция на боль")
        self.evaluate()
        windows = [(w.role, w.name, w.has("showing")) for w in s.windows()]
        x_windows = s.x_windows()
        self.choose(MOTOR, "Отсутствует")
        # The arrows choose the next answer only if no box has taken the keyboard.
        s.key("Down")
        wait_for(lambda: s.checked(MOTOR) == ["Выполняет команды"], "the arrow's answer")
        s.sync()
        self.assertEqual([(w.role, w.name, w.has("showing")) for w in s.windows()], windows)
        self.assertEqual(len(s.x_windows()), len(x_windows))
        self.assertEqual(self.results(), ["11", VERDICT_11, HEADING])
        self.assertFalse(s.button(EVALUATE).has("showing"))
        self.assertTrue(s.button(CLEAR).has("showing"))
        self.assertTrue(s.main().has("active"))


if __name__ == "__main__":
    main()
