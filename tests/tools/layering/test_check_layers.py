"""The layering check on small trees: a clean one passes; a bad include, a cycle and an absolute link fail."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "..", "tools", "layering", "check_layers.py")
FIXTURE = os.path.join(HERE, "fixtures", "tree")


def run(root):
    done = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
    return done.returncode, done.stdout


class LayeringCheck(unittest.TestCase):
    def test_fixture_names_the_bad_include_by_file_and_line(self):
        code, out = run(FIXTURE)
        self.assertEqual(code, 1)
        self.assertIn("kit/core/Rule.h:4: includes engine/alpha/Alpha.h", out)

    def test_fixture_names_the_cycle_and_both_includes_that_close_it(self):
        _, out = run(FIXTURE)
        self.assertIn("folder cycle engine/alpha <-> engine/beta", out)
        self.assertIn("engine/alpha/Alpha.h:3: includes engine/beta/Beta.h", out)
        self.assertIn("engine/beta/Beta.h:3: includes engine/alpha/Alpha.h", out)

    def test_fixture_reports_nothing_else(self):
        _, out = run(FIXTURE)
        reported = [line for line in out.splitlines() if not line.startswith("    ")]
        self.assertEqual(len(reported), 2, out)

    def test_a_room_including_a_composer_fails_and_a_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            shutil.copytree(os.path.join(FIXTURE, "src"), os.path.join(root, "src"))
            shutil.copytree(os.path.join(FIXTURE, "kit"), os.path.join(root, "kit"))
            os.remove(os.path.join(root, "kit", "core", "Rule.h"))
            with open(os.path.join(root, "kit", "core", "Rule.h"), "w") as f:
                f.write("#pragma once\n")
            self.assertEqual(run(root), (0, ""))
            with open(os.path.join(root, "src", "play", "Level.h"), "a") as f:
                f.write('#include "src/scenes/GameScene.h"\n')
            code, out = run(root)
            self.assertEqual(code, 1)
            self.assertIn("src/play/Level.h:4: includes the scene composer src/scenes/GameScene.h", out)

    def test_a_tracked_link_to_an_absolute_path_fails(self):
        with tempfile.TemporaryDirectory() as root:
            subprocess.run(["git", "init", "-q", root], check=True)
            os.symlink("/tmp", os.path.join(root, "elsewhere"))
            os.symlink("engine", os.path.join(root, "inside"))
            subprocess.run(["git", "-C", root, "add", "elsewhere", "inside"], check=True)
            code, out = run(root)
            self.assertEqual(code, 1)
            self.assertIn("elsewhere:1: tracked link to the absolute path /tmp", out)
            self.assertNotIn("inside", out)


if __name__ == "__main__":
    unittest.main()
