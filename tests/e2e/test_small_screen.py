"""On a screen too small for the designed place: the window moves just far enough to be
seen whole, with its result."""

from glasgow_e2e import *


class SmallScreen(GuiTest):
    screen = "640x480x24"

    def assert_on_screen(self, node):
        x, y, w, h = node.extents()
        self.assertGreaterEqual(x, 0, node)
        self.assertGreaterEqual(y, 0, node)
        self.assertLessEqual(x + w, 640, node)
        self.assertLessEqual(y + h, 480, node)

    def test_the_whole_window_and_the_total_are_on_screen(self):
        self.answer_all("По команде врача", "Спутанность речи", "Реакция на боль")
        self.evaluate()
        self.assert_on_screen(self.s.main())
        total = self.s.find("label", "11")
        self.assert_on_screen(total)
        for n in self.s.nodes(self.s.main()):
            if n.has("showing"):
                self.assert_on_screen(n)
        # Only as far in as it must: the right edge near the screen's (the layer reckons
        # with a frame of 4 pixels a side, which no window manager draws here).
        x, _, w, _ = self.s.main().extents()
        self.assertGreaterEqual(x + w, 640 - 8)
        self.open_about()
        self.assert_on_screen(self.s.about())


class LargeScreen(GuiTest):
    def test_the_window_stays_where_designed(self):
        x, y, _, _ = self.s.main().extents()
        self.assertEqual((x, y), (199, 124))


if __name__ == "__main__":
    main()
