"""What a screen reader hears: the result where the focus lands after Evaluate, and
answers chosen the way a screen reader chooses them."""

from glasgow_e2e import *


class ScreenReader(GuiTest):
    def description(self, node):
        return node.acc.description or ""

    def test_clear_carries_the_result_while_it_shows(self):
        s = self.s
        self.assertEqual(self.description(s.button(EVALUATE)), "")
        self.answer_all("По команде врача", "Спутанность речи", "Реакция на боль")
        self.evaluate()
        focus = s.focused()
        self.assertEqual((focus.role, focus.name), ("push button", CLEAR))
        self.assertEqual(self.description(focus),
                         "Оценка по шкале Глазго равна 11. Сопор, летальность 2%")
        # The labels keep their captions as names.
        self.assertTrue({"11", HEADING, "Сопор, летальность 2%"} <= set(self.results()))
        self.clear()
        self.answer_all("Самостоятельно", "Правильные ответы", "Выполняет команды")
        self.evaluate()
        self.assertEqual(self.description(s.focused()),
                         "Оценка по шкале Глазго равна 15. Сознание ясное")
        self.clear()
        self.assertEqual(self.description(s.button(CLEAR)), "")

    def test_an_answer_toggled_by_the_screen_reader_is_chosen(self):
        s = self.s
        for heading, answer in ((EYE, "В ответ на боль"), (VERBAL, "Отдельные неп. слова"),
                                (MOTOR, "Реакция на боль")):
            node = s.answer(heading, answer)
            action = node.acc.queryAction()
            names = [action.getName(i).lower() for i in range(action.nActions)]
            self.assertIn("toggle", names)
            action.doAction(names.index("toggle"))
            wait_for(lambda: s.checked(heading) == [answer], f"{answer!r} chosen")
        # The program saw each pick: the groups opened in turn and Evaluate with them.
        s.wait_focus("push button", EVALUATE)
        self.evaluate()
        self.assertIn("9", self.results())


if __name__ == "__main__":
    main()
