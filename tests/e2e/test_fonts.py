"""The desktop's font configuration is the program's: its rendering settings show in the
window, and a configuration that names no cache still gives a window with its texts."""

import os
import shutil
import tempfile

from glasgow_e2e import *

SYSTEM_CONFIG = "/etc/fonts/fonts.conf"


def answer_colours(session):
    """How many colours each answer of the first group is drawn in, past its indicator.
    The focused one is left out: its dotted frame is a colour of its own."""
    image = session.screenshot()
    found = {}
    for n in session.answers(EYE):
        if n.has("focused"):
            continue
        x, y, w, h = n.extents()
        found[n.name] = len({image.pixel(px, py)
                             for py in range(y, y + h) for px in range(x + 20, x + w)})
    return found


def assert_smoothed(test):
    for name, colours in answer_colours(test.s).items():
        test.assertGreater(colours, 2, f"{name}: shades between ink and face")


class UserConfiguration(GuiTest):
    """Runs the program under a configuration of its own, written to a folder of the class's."""

    config = ""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="glasgow-fonts-")
        path = os.path.join(cls.folder, "fonts.conf")
        with open(path, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                    f"<fontconfig>\n{cls.config}\n</fontconfig>\n")
        cls.program_env = {"FONTCONFIG_FILE": path}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)


class DesktopDefaults(GuiTest):
    # What the next test's measure sees where nothing is changed: smoothed letters.
    def test_the_answers_are_smoothed(self):
        self.s.sync()
        assert_smoothed(self)


class NoSmoothing(UserConfiguration):
    config = (f"<include>{SYSTEM_CONFIG}</include>\n"
              '<match target="font"><edit name="antialias" mode="assign"><bool>false</bool>'
              "</edit></match>")

    def test_the_answers_are_drawn_as_the_desktop_asks(self):
        self.s.sync()
        for name, colours in answer_colours(self.s).items():
            self.assertEqual(colours, 2, f"{name}: ink and face only, no shades between")


class NoCache(UserConfiguration):
    # The fonts' folder alone: fontconfig reads the fonts themselves, as it does for
    # any program given such a configuration.
    config = "<dir>/usr/share/fonts</dir>"

    def test_the_window_shows_its_texts(self):
        self.s.sync()
        assert_smoothed(self)


if __name__ == "__main__":
    main()
