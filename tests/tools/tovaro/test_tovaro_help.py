"""`./tovaro COMMAND --help` and `-h` print the usage and run nothing: no build, no install, no program
started, no file written, whatever the build tree holds."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "..", "tovaro")
COMMANDS = ["setup", "build", "test", "play", "shots", "server", "ctl", "bench", "format"]
# Every outside tool the script could build, install, test or format with.
TOOLS = ["cmake", "ctest", "ninja", "apt-get", "dpkg-query", "sudo", "clang-format", "git"]
# The programs of a release build, as the script finds them.
PROGRAMS = ["app/tovaro-game", "server/tovaro-server", "tools/tovaro-ctl"]


def write_program(path, body):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + body)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def tree(root):
    """Every file and folder below root with its size and modification time."""
    seen = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            seen[os.path.relpath(path, root)] = (info.st_size, info.st_mtime_ns)
    return seen


class HelpRunsNothing(unittest.TestCase):
    """A copy of the script in a sandbox whose every tool and program notes a call and fails loudly."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tovaro-help-")
        self.addCleanup(shutil.rmtree, self.dir)
        self.root = os.path.join(self.dir, "root")
        self.calls = os.path.join(self.dir, "calls")
        self.data_home = os.path.join(self.dir, "data-home")
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        os.makedirs(os.path.join(self.root, "tools"))
        shutil.copy(SCRIPT, os.path.join(self.root, "tovaro"))
        with open(os.path.join(self.root, "tools", "packages.txt"), "w") as f:
            f.write("cmake\n")
        for source in ["app/main.cpp", "server/main.cpp", "tools/ctl/main.cpp", "bench/engine/CMakeLists.txt"]:
            os.makedirs(os.path.dirname(os.path.join(self.root, source)), exist_ok=True)
            open(os.path.join(self.root, source), "w").close()
        fail_loudly = 'echo "$(basename "$0") $*" >>"%s"; echo "$(basename "$0") must not run" >&2; exit 97\n'
        self.fakes = os.path.join(self.dir, "bin")
        for tool in TOOLS:
            write_program(os.path.join(self.fakes, tool), fail_loudly % self.calls)
        for preset in ["dev", "release", "ci"]:
            os.makedirs(os.path.join(self.root, "build", preset))
            open(os.path.join(self.root, "build", preset, "build.ninja"), "w").close()
        # A built program may show its own help; anything else it is asked to do counts as started.
        for program in PROGRAMS:
            write_program(
                os.path.join(self.root, "build", "release", program),
                'for a in "$@"; do case "$a" in -h|--help) echo "own help of $(basename "$0") $*"; exit 0;; '
                "esac; done\n" + fail_loudly % self.calls,
            )

    def run_script(self, *arguments, root=None):
        env = {
            "PATH": self.fakes + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "TOVARO_DATA_HOME": self.data_home,
        }
        return subprocess.run(
            [os.path.join(root or self.root, "tovaro"), *arguments],
            capture_output=True, text=True, env=env, stdin=subprocess.DEVNULL, timeout=60,
        )

    def assert_ran_nothing(self, before, label):
        calls = open(self.calls).read() if os.path.exists(self.calls) else ""
        self.assertEqual(calls, "", label + ": these ran")
        self.assertFalse(os.path.exists(self.data_home), label + ": the data home was written")
        self.assertEqual(tree(self.dir), before, label + ": files changed")

    def test_every_command_prints_its_usage_and_runs_nothing(self):
        for command in COMMANDS:
            for flag in ["--help", "-h"]:
                with self.subTest(command=command, flag=flag):
                    before = tree(self.dir)
                    done = self.run_script(command, flag)
                    label = "./tovaro %s %s" % (command, flag)
                    self.assertEqual(done.returncode, 0, label + "\n" + done.stdout + done.stderr)
                    self.assertTrue(done.stdout.startswith("usage: ./tovaro " + command), label + "\n" + done.stdout)
                    self.assert_ran_nothing(before, label)

    def test_help_after_other_options_still_runs_nothing(self):
        rows = [
            ["play", "--headless", "--script", "data/scripts/level-1-win.script", "--help"],
            ["test", "--label", "unit", "-h"],
            ["build", "--preset", "release", "--help"],
        ]
        for row in rows:
            with self.subTest(row=row):
                before = tree(self.dir)
                done = self.run_script(*row)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertIn("usage: ./tovaro " + row[0], done.stdout)
                self.assert_ran_nothing(before, " ".join(row))

    def test_server_and_ctl_add_the_built_programs_own_help(self):
        rows = [
            (["server", "--help"], "own help of tovaro-server --help"),
            (["ctl", "--help"], "own help of tovaro-ctl --help"),
            (["ctl", "server", "-h"], "own help of tovaro-ctl server -h"),
        ]
        for arguments, own in rows:
            with self.subTest(arguments=arguments):
                done = self.run_script(*arguments)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertIn(own, done.stdout)

    def test_without_a_build_help_says_how_to_get_the_full_list_and_builds_nothing(self):
        shutil.rmtree(os.path.join(self.root, "build"))
        for command in ["play", "server", "ctl"]:
            with self.subTest(command=command):
                before = tree(self.dir)
                done = self.run_script(command, "--help")
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertIn("usage: ./tovaro " + command, done.stdout)
                self.assert_ran_nothing(before, command)

    def test_play_help_lists_every_option_of_the_game(self):
        game = os.environ.get("TOVARO_GAME_PROGRAM", "")
        self.assertTrue(os.path.exists(game), "TOVARO_GAME_PROGRAM must name the built game, not '%s'" % game)
        own = subprocess.run([game, "--help"], capture_output=True, text=True, timeout=30)
        self.assertEqual(own.returncode, 0, own.stderr)
        words = (word.strip("[],") for word in (own.stdout + own.stderr).split())
        options = {word for word in words if word.startswith("--")}
        self.assertIn("--offline", options)
        play = self.run_script("play", "--help")
        self.assertEqual(play.returncode, 0, play.stderr)
        for option in sorted(options):
            self.assertIn("  " + option + " ", play.stdout, option + " is missing from ./tovaro play --help")

    def test_a_command_without_help_does_reach_the_tools(self):
        # The sandbox itself is sound: asked to build, the script does call the (failing) tools.
        done = self.run_script("build")
        self.assertNotEqual(done.returncode, 0)
        self.assertTrue(os.path.exists(self.calls))


if __name__ == "__main__":
    unittest.main()
