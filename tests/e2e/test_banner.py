"""The red instruction banner: it goes on the first pointer move over the window's
own surface, and only then."""

from glasgow_e2e import *


class Banner(GuiTest):
    def banner(self):
        return self.s.find("label", BANNER)

    def test_stays_while_the_pointer_is_on_the_banner_or_a_control(self):
        s = self.s
        bx, by, bw, bh = self.banner().extents()
        # The pointer comes from outside the window straight onto the banner,
        # wanders over it, then over every other visible control, enabled or not.
        s.move(5, 5)
        spots = [(bx + 2, by + 2), (bx + bw // 2, by + bh // 2), (bx + bw - 3, by + bh - 3),
                 (bx + bw // 3, by + 1)]
        spots += [n.centre() for n in s.nodes() if n.has("showing") and n.role != "label"]
        for x, y in spots:
            s.move(x, y)
        s.sync()
        self.assertTrue(self.banner().has("showing"))

    def test_goes_on_the_first_move_over_the_surface_and_stays_gone(self):
        s = self.s
        rect = self.banner().extents()
        s.move(rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
        s.move(*s.surface_point())
        wait_for(lambda: not self.banner().has("showing"), "the banner to go")
        self.assertFalse(self.banner().has("visible"))
        self.assertEqual(self.s.screenshot().count(rect, RED), 0)

        # Back over where it was, through an assessment and Clear: it stays gone.
        s.move(rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
        self.answer_all("По команде врача", "Спутанность речи", "Реакция на боль")
        self.evaluate()
        self.clear()
        s.sync()
        self.assertFalse(self.banner().has("showing"))
        self.assertEqual(self.s.screenshot().count(rect, RED), 0)

    def test_clear_brings_nothing_else_back_either(self):
        s = self.s
        self.hide_banner()
        fresh = s.state()
        self.answer_all("Самостоятельно", "Правильные ответы", "Отсутствует")
        self.evaluate()
        self.clear()
        s.sync()
        self.assertEqual(s.state(), fresh)


if __name__ == "__main__":
    main()
