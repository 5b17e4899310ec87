"""Every way the program ends, each with exit code 0 and nothing left running;
and the one close that must not end it."""

from glasgow_e2e import *


def exit_button(t):
    t.s.click(t.s.button(EXIT))


def exit_by_keyboard(t):
    # From the first answer, backwards past the start of the tab order.
    t.s.key("shift+Tab")
    t.s.wait_focus("push button", EXIT)
    t.s.key("Return")


def close_request(t):
    t.s.send_close_request(MAIN_CAPTION)


def after_an_evaluation(t):
    t.answer_all("По команде врача", "Спутанность речи", "Реакция на боль")
    t.evaluate()


def with_about_open(t):
    t.open_about()


def with_about_open_and_main_active(t):
    t.open_about()
    t.s.click_at(*t.s.surface_point())
    t.s.wait_focus("push button", ABOUT)


def exit_by_keyboard_from_about_button(t):
    t.s.key("Tab")
    t.s.wait_focus("push button", EXIT)
    t.s.key("space")


# name: steps before the ending, the ending
ENDINGS = {
    "exit_button": ([], exit_button),
    "exit_button_after_an_evaluation": ([after_an_evaluation], exit_button),
    "exit_button_with_about_open": ([with_about_open], exit_button),
    "exit_key_with_about_open": ([with_about_open_and_main_active],
                                 exit_by_keyboard_from_about_button),
    "exit_key": ([], exit_by_keyboard),
    "close_request": ([], close_request),
    "close_request_with_about_open": ([with_about_open], close_request),
    "close_request_with_about_shown_and_hidden": (
        [with_about_open, lambda t: t.s.key("Return"),
         lambda t: t.s.wait_focus("push button", ABOUT)], close_request),
}


class Endings(GuiTest):
    def end(self, steps, ending):
        for step in steps:
            step(self)
        ending(self)
        self.assertEqual(self.s.wait_exit(), 0)

    def test_close_request_to_about_only_hides_it(self):
        s = self.s
        self.open_about()
        s.send_close_request(ABOUT_CAPTION)
        wait_for(lambda: not s.about().has("showing"), "the About window to hide")
        s.sync()
        self.assertIsNone(s.program.poll())
        self.assertTrue(s.main().has("showing", "active"))
        self.open_about()
        exit_button(self)
        self.assertEqual(s.wait_exit(), 0)


for _name, (_steps, _ending) in ENDINGS.items():
    setattr(Endings, "test_" + _name,
            lambda self, steps=_steps, ending=_ending: self.end(steps, ending))


if __name__ == "__main__":
    main()
