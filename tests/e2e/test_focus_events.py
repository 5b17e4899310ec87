"""One step of the user's, one focus change: what a screen reader hears of the focus
moving, counted from the accessibility events the program sends."""

from glasgow_e2e import *

R = "radio button"
B = "push button"


class FocusChanges(GuiTest):
    def test_each_step_moves_the_focus_once_to_where_it_ends(self):
        s = self.s
        s.wait_focus(R, "Самостоятельно")
        events = FocusEvents()
        self.addCleanup(events.close)
        events.collect()
        steps = [
            ("Down in the eye group", "Down", (R, "По команде врача")),
            ("Tab", "Tab", (R, "Правильные ответы")),
            ("Down in the verbal group", "Down", (R, "Спутанность речи")),
            ("Tab", "Tab", (R, "Выполняет команды")),
            ("Down in the motor group", "Down", (B, EVALUATE)),
            ("Shift+Tab back to the motor group", "shift+Tab", (R, "Целенапр. действия")),
            ("Tab on to Evaluate", "Tab", (B, EVALUATE)),
            ("Space on Evaluate", "space", (B, CLEAR)),
            ("Space on Clear", "space", (B, ABOUT)),
            ("Space on About", "space", (B, GUT)),
            ("Space on Gut!", "space", (B, ABOUT)),
        ]
        for what, key, target in steps:
            s.key(key)
            s.wait_focus(*target)
            s.sync()
            self.assertEqual(events.collect(), [target], what)


if __name__ == "__main__":
    main()
