"""The window as the desktop shows it: its design's colours whatever the desktop's
palette, and wholly on a small screen."""

import os

from glasgow_e2e import *

GTK_THEME_PLUGIN = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so"


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def text_contrast(image, rect):
    """The text in rect: its commonest colour is what stands behind, the pixel that
    differs from it most is the ink. Gives the contrast, the ground and the ink."""
    x0, y0, w, h = rect
    counts = {}
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            p = image.pixel(x, y)
            counts[p] = counts.get(p, 0) + 1
    ground = max(counts, key=counts.get)
    ink = max(counts, key=lambda p: contrast(ground, p))
    return contrast(ground, ink), ground, ink


# Pure red reaches 4.5:1 against no light face (4.0:1 against white): the red texts
# must keep what they have against the classic light face.
LIGHT_FACE = (239, 239, 239)


def needed(ink):
    reddish = ink[0] > 200 and ink[1] < 60 and ink[2] < 60  # red, or its edge
    return contrast(RED, LIGHT_FACE) - 0.1 if reddish else 4.5


class DarkDesktop(GuiTest):
    # A GNOME desktop with a dark theme, as it gives Qt its palette.
    program_env = {"XDG_CURRENT_DESKTOP": "GNOME", "GTK_THEME": "Adwaita:dark",
                   "QT_QPA_PLATFORMTHEME": "gtk3", "NO_AT_BRIDGE": "1"}

    def texts(self, root):
        """Each text on show in root, as the rectangle its letters are in."""
        for n in self.s.nodes(root):
            if not n.has("showing") or not n.name:
                continue
            x, y, w, h = n.extents()
            if n.role == "radio button":
                yield n.name, (x + 20, y, w - 20, h)  # past the round indicator
            elif n.role == "panel":
                yield n.name, (x + 8, y, w - 16, 14)  # the group's caption
            elif n.role in ("label", "push button"):
                yield n.name, (x + 2, y + 2, w - 4, h - 4)

    def assert_readable(self, root):
        image = self.s.screenshot()
        seen = 0
        for name, rect in self.texts(root):
            ratio, ground, ink = text_contrast(image, rect)
            seen += 1
            self.assertGreaterEqual(ratio, needed(ink), f"{name!r}, {ink} on {ground}: {ratio:.2f}:1")
        self.assertGreater(seen, 0)

    def test_every_text_keeps_its_contrast(self):
        self.assertTrue(os.path.exists(GTK_THEME_PLUGIN),
                        "qt6-gtk-platformtheme is not installed: no dark palette to resist")
        self.answer_all("По команде врача", "Спутанность речи", "Реакция на боль")
        self.evaluate()
        self.s.sync()
        self.assert_readable(self.s.main())

    def test_the_about_note_keeps_its_contrast(self):
        self.open_about()
        self.s.sync()
        about = self.s.about()
        self.assert_readable(about)
        notes = [n for n in self.s.nodes(about) if n.role == "text"]
        self.assertEqual(len(notes), 1)
        note = notes[0]
        x, y, w, h = note.extents()
        ratio, ground, ink = text_contrast(self.s.screenshot(), (x + 4, y + 4, w - 8, h - 8))
        self.assertGreaterEqual(ratio, 4.5, f"the note, {ink} on {ground}: {ratio:.2f}:1")


if __name__ == "__main__":
    main()
