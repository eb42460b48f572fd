#!/usr/bin/env python3
"""The game as cmake --install lays it out under a fresh prefix: the tree a
desktop expects, and the installed binary playing from another folder with
nothing but its own files, or refusing in one line when they are broken.

    installed_game_test.py BUILD_DIR"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
APP_ID = "org.popcascade.PopCascade"
ICON_SIZES = [48, 64, 128, 256, 512]
BUILD = None  # set from the command line


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def files_below(folder):
    return sorted(str(path.relative_to(folder)) for path in folder.rglob("*") if path.is_file())


class InstalledGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.prefix = Path(cls.scratch.name) / "prefix"
        subprocess.run(["cmake", "--install", str(BUILD), "--prefix", str(cls.prefix)],
                       check=True, stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def play(self, prefix, *arguments, data_home=None):
        """Runs the installed binary from a folder of its own, with a home of its own."""
        work = Path(tempfile.mkdtemp(dir=self.scratch.name))
        (work / "home").mkdir()
        environment = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
        environment["HOME"] = str(work / "home")
        if data_home is not None:
            environment["XDG_DATA_HOME"] = data_home
        run = subprocess.run([str(prefix / "bin" / "popcascade"), *arguments], cwd=work,
                             env=environment, capture_output=True, text=True, timeout=120)
        return run, work / "home"

    def test_the_tree_holds_the_game_and_what_a_desktop_shows_of_it(self):
        icons = [f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png" for size in ICON_SIZES]
        assets = ["share/popcascade/assets/" + name for name in files_below(ROOT / "assets")]
        expected = ["bin/popcascade", f"share/applications/{APP_ID}.desktop",
                    f"share/metainfo/{APP_ID}.metainfo.xml", *icons, *assets]
        self.assertEqual(files_below(self.prefix), sorted(expected))
        for name in files_below(ROOT / "assets"):
            self.assertEqual((self.prefix / "share/popcascade/assets" / name).read_bytes(),
                             (ROOT / "assets" / name).read_bytes(), name)
        for size, icon in zip(ICON_SIZES, icons):
            self.assertEqual(png_size(self.prefix / icon), (size, size), icon)
        entry = (self.prefix / f"share/applications/{APP_ID}.desktop").read_text()
        self.assertIn("\nExec=popcascade\n", entry)
        self.assertIn(f"\nIcon={APP_ID}\n", entry)
        self.assertNotIn("@", (self.prefix / f"share/metainfo/{APP_ID}.metainfo.xml").read_text())

    def test_the_installed_binary_plays_a_level_from_anywhere_keeping_progress_in_the_users_folder(self):
        # Unset or empty, XDG_DATA_HOME means the home's own data folder.
        for data_home in (None, ""):
            with self.subTest(data_home=data_home):
                run, home = self.play(self.prefix, "--bot", "--seed", "2", data_home=data_home)
                # A level played to its end: completed (0) or failed (1), never unfinished.
                self.assertIn(run.returncode, (0, 1), run.stderr)
                self.assertIn('"level":1', run.stdout)
                self.assertTrue((home / ".local/share/popcascade/progress.db").is_file(), run.stderr)

    def test_broken_assets_are_refused_in_one_line_naming_where_the_game_looked(self):
        assets = "share/popcascade/assets"

        def remove_folder(prefix):
            shutil.rmtree(prefix / assets)

        def truncate_config(prefix):
            config = prefix / assets / "config/game.json"
            config.write_bytes(config.read_bytes()[:300])

        def remove_level(prefix):
            (prefix / assets / "levels/level03.json").unlink()

        cases = [
            (remove_folder, assets),
            (truncate_config, assets + "/config/game.json"),
            (remove_level, assets + "/levels/level03.json"),
        ]
        for damage, named in cases:
            with self.subTest(damage.__name__):
                prefix = Path(self.scratch.name) / damage.__name__
                shutil.copytree(self.prefix, prefix, symlinks=True)
                damage(prefix)
                run, home = self.play(prefix, "--bot")
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertEqual(run.stdout, "")
                lines = run.stderr.splitlines()
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertIn(str(prefix / named), lines[0])
                self.assertFalse((home / ".local/share/popcascade/progress.db").exists())


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: installed_game_test.py BUILD_DIR")
    BUILD = Path(sys.argv.pop(1))
    unittest.main(verbosity=2)
