"""The contact sheet of a shots run: every screenshot under its script and step, a failed script's reason,
a picture its script never took marked as such, and names escaped for the page."""

import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "shots"))

import contact_sheet  # noqa: E402


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class ContactSheet(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="contact-sheet-")
        self.addCleanup(shutil.rmtree, self.dir)
        self.scripts = os.path.join(self.dir, "scripts")
        self.run = os.path.join(self.dir, "run")
        write(os.path.join(self.scripts, "a-win.script"),
              "# header\nwait 1 frames\nscreenshot a-01-map\nclick X\n  screenshot a-02-<win>\n")
        write(os.path.join(self.scripts, "b-loss.script"), "screenshot b-01-board\nscreenshot b-02-never\n")
        write(os.path.join(self.scripts, "notes.txt"), "screenshot not-a-script\n")
        for picture in ["a-win/a-01-map.png", "a-win/a-02-<win>.png", "b-loss/b-01-board.png"]:
            write(os.path.join(self.run, picture), "png")
        write(os.path.join(self.run, "a-win.status"), "0\n")
        write(os.path.join(self.run, "b-loss.status"), "1\n")
        write(os.path.join(self.run, "b-loss.log"),
              "Screenshot b-01-board.png\nerror: Script failed: line 2: layout: 'A' overlaps 'B & C'\n")

    def page(self):
        self.assertEqual(contact_sheet.main(["--scripts", self.scripts, self.run]), 0)
        with open(os.path.join(self.run, "index.html"), encoding="utf-8") as f:
            return f.read()

    def test_every_picture_stands_under_its_script_and_step(self):
        page = self.page()
        rows = [
            ("a-win.script", 'src="a-win/a-01-map.png"', "line 3: screenshot a-01-map"),
            ("a-win.script", 'src="a-win/a-02-&lt;win&gt;.png"', "line 5: screenshot a-02-&lt;win&gt;"),
            ("b-loss.script", 'src="b-loss/b-01-board.png"', "line 1: screenshot b-01-board"),
        ]
        for script, picture, caption in rows:
            with self.subTest(picture=picture):
                self.assertIn(picture, page)
                self.assertIn(caption, page)
                self.assertLess(page.index("<h2>" + script), page.index(picture))
        self.assertLess(page.index('src="a-win/a-01-map.png"'), page.index('src="a-win/a-02-'))
        self.assertLess(page.index('src="a-win/a-02-'), page.index("<h2>b-loss.script"))
        self.assertNotIn("not-a-script", page)
        self.assertNotIn("<win>", page)

    def test_a_failed_script_says_why_and_marks_what_it_never_took(self):
        page = self.page()
        self.assertIn("failed: line 2: layout: &#x27;A&#x27; overlaps &#x27;B &amp; C&#x27;", page)
        self.assertIn('<figure class="missing"><div>not taken</div><figcaption>line 2: screenshot b-02-never', page)
        self.assertIn("1 of 2 scripts passed", page)

    def test_a_script_without_a_status_was_not_run(self):
        os.remove(os.path.join(self.run, "a-win.status"))
        page = self.page()
        self.assertIn("a-win.script <span class=\"failed\">not run</span>", page)
        self.assertIn("0 of 2 scripts passed", page)


if __name__ == "__main__":
    unittest.main()
