"""The program as it starts: the Fresh window, where it stands, its icon."""

from glasgow_e2e import *


class Start(GuiTest):
    def test_fresh_window_as_a_screen_reader_reads_it(self):
        s = self.s
        windows = [w for w in s.windows() if w.has("showing")]
        self.assertEqual([(w.role, w.name) for w in windows], [("frame", MAIN_CAPTION)])
        self.assertTrue(windows[0].has("active"), windows[0])

        for heading, enabled in [(EYE, True), (VERBAL, False), (MOTOR, False)]:
            group = s.group(heading)
            self.assertTrue(group.has("showing"), group)
            self.assertEqual(group.has("enabled"), enabled, group)
            answers = s.answers(heading)
            self.assertEqual([(a.role, a.name) for a in answers],
                             [("radio button", t) for t in GROUPS[heading]])
            for a in answers:
                self.assertFalse(a.has("checked"), a)
                self.assertEqual(a.has("enabled"), enabled, a)
                self.assertEqual(a.has("sensitive"), enabled, a)

        evaluate = s.button(EVALUATE)
        self.assertTrue(evaluate.has("showing"), evaluate)
        self.assertFalse(evaluate.has("enabled"), evaluate)
        self.assertFalse(s.button(CLEAR).has("showing"))
        for caption in (ABOUT, EXIT):
            b = s.button(caption)
            self.assertTrue(b.has("showing", "enabled"), b)

        banner = s.find("label", BANNER)
        self.assertTrue(banner.has("showing"), banner)
        self.assertEqual(self.results(), ["", "", ""])
        # Every control is one of these; nothing unnamed or unexpected besides.
        kinds = {(n.role, n.name) for n in s.nodes()}
        expected = ({("panel", h) for h in GROUPS}
                    | {("radio button", t) for h in GROUPS for t in GROUPS[h]}
                    | {("push button", c) for c in (EVALUATE, CLEAR, ABOUT, EXIT)}
                    | {("label", ""), ("label", BANNER)})
        self.assertEqual(kinds, expected)

    def test_only_the_main_window_is_on_screen_where_designed(self):
        s = self.s
        self.assertEqual([title for _, title in s.x_windows()], [MAIN_CAPTION])
        geometry = s.x_window(MAIN_CAPTION).get_geometry()
        self.assertEqual((geometry.x, geometry.y), (199, 124))
        self.assertEqual(s.main().extents()[:2], (199, 124))
        self.assertIsNone(s.window(ABOUT_CAPTION, showing=True))

    def test_banner_is_red_on_screen(self):
        rect = self.s.find("label", BANNER).extents()
        shot = self.s.screenshot()
        # Bold underlined text: a good share of the label's pixels are pure red.
        self.assertGreater(shot.count(rect, RED), rect[2] * rect[3] // 20)
        self.assertEqual(shot.count(rect, BLUE), 0)

    def test_window_icon_is_the_red_and_black_plus(self):
        d = self.s.x_display()
        prop = self.s.x_window(MAIN_CAPTION).get_full_property(
            d.intern_atom("_NET_WM_ICON"), d.intern_atom("CARDINAL"))
        self.assertIsNotNone(prop, "the window carries no _NET_WM_ICON")
        values = list(prop.value)
        images = {}
        while values:
            w, h = values[0], values[1]
            images[(w, h)] = values[2:2 + w * h]
            values = values[2 + w * h:]
        # The 32-pixel image itself, and the larger ones for taskbars and switchers,
        # each the same plus: bars over the 12/32 in the middle, on red.
        self.assertEqual(sorted(images), [(n, n) for n in (32, 48, 64, 128, 256)])
        for n, _ in images:
            pixels = images[(n, n)]

            def expected(x, y):
                bar = lambda i: 10 * n <= i * 32 < 22 * n
                return 0xFF000000 if bar(x) or bar(y) else 0xFFFF0000  # opaque black / red

            wrong = [(x, y, hex(pixels[y * n + x])) for y in range(n) for x in range(n)
                     if pixels[y * n + x] != expected(x, y)]
            self.assertEqual(wrong[:5], [], f"{n}x{n}")


if __name__ == "__main__":
    main()
