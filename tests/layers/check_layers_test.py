#!/usr/bin/env python3
"""The layer check on small source trees, each with one deliberate include."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "cmake" / "check_layers.py"

LAYERS = """# bottom first
add_subdirectory(engine)
add_subdirectory(ecs)
add_subdirectory(level)
add_subdirectory(editor/view)
add_subdirectory(app)
"""

# (the including file, the line it holds, the complaint expected or None for a clean tree)
CASES = [
    ("level/Good.cpp", '#include "engine/scene/Scene.h"', None),
    ("level/Own.cpp", '#include "level/detail/Helper.h"', None),
    ("app/Main.cpp", '#include "engine/backends/sdl/SdlBackend.h"', None),
    ("engine/backends/sdl/Window.cpp", "#include <SDL.h>", None),
    ("engine/backends/sdl/Window.cpp", '#include "engine/backends/gl/Renderer.h"', None),
    ("level/Up.cpp", '#include "app/Runner.h"',
     'src/level/Up.cpp:2: includes "app/Runner.h" of the higher layer app (level may use engine, ecs, level)'),
    ("engine/Low.h", '#include "generated/Contexts.h"',
     'src/engine/Low.h:2: includes "generated/Contexts.h" of the higher layer ecs'),
    ("level/Peek.cpp", '#include "engine/scene/detail/Slots.h"',
     'src/level/Peek.cpp:2: includes "engine/scene/detail/Slots.h", a private header of engine'),
    ("level/Draw.cpp", '#include "engine/render/detail/FrameBuilder.h"',
     'src/level/Draw.cpp:2: includes "engine/render/detail/FrameBuilder.h", a private header of engine'),
    ("level/Window.cpp", '#include "engine/backends/sdl/SdlBackend.h"',
     "src/level/Window.cpp:2: includes \"engine/backends/sdl/SdlBackend.h\", a backend header, "
     "which only the app's start-up may use"),
    ("engine/Engine.cpp", '#include "engine/backends/sdl/SdlBackend.h"',
     'src/engine/Engine.cpp:2: includes "engine/backends/sdl/SdlBackend.h", a backend header'),
    ("ecs/Draw.cpp", "#include <epoxy/gl.h>",
     "src/ecs/Draw.cpp:2: includes <epoxy/gl.h>, a platform library, which is the engine's alone"),
    ("editor/view/Panel.cpp", "#include <imgui.h>", None),
    ("editor/view/Panel.cpp", "#include <SDL.h>",
     "src/editor/view/Panel.cpp:2: includes <SDL.h>, a platform library, which is the engine's alone"),
    ("level/Panel.cpp", "#include <imgui.h>",
     "src/level/Panel.cpp:2: includes <imgui.h>, a platform library, which is the engine's alone"),
]


class LayerCheck(unittest.TestCase):
    def run_check(self, file, line):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder) / "src"
            (root / pathlib.Path(file).parent).mkdir(parents=True)
            (root / "CMakeLists.txt").write_text(LAYERS)
            (root / file).write_text("#pragma once\n" + line + "\n")
            return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)

    def test_each_rule_on_a_deliberate_include(self):
        for file, line, complaint in CASES:
            with self.subTest(file=file, line=line):
                result = self.run_check(file, line)
                if complaint is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                    self.assertEqual(result.stdout, "")
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(complaint, result.stdout)
                    self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)

    def test_folders_that_include_each_other_are_refused_wherever_the_loop_closes(self):
        files = {
            "engine/time/Clock.h": '#include "engine/scene/Node.h"',
            "engine/scene/Node.h": '#include "engine/tween/Ease.h"',
            "engine/tween/Ease.h": '#include "engine/time/Clock.h"',
            "engine/Loop.h": '#include "engine/time/Clock.h"',
        }
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder) / "src"
            for file, line in files.items():
                (root / pathlib.Path(file).parent).mkdir(parents=True, exist_ok=True)
                (root / file).write_text("#pragma once\n" + line + "\n")
            (root / "CMakeLists.txt").write_text(LAYERS)
            result = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertEqual(result.stdout.splitlines(), [
                "folders include each other: engine/scene, engine/time, engine/tween "
                "(src/engine/scene/Node.h:2 includes engine/tween/; src/engine/time/Clock.h:2 includes "
                "engine/scene/; src/engine/tween/Ease.h:2 includes engine/time/)"])

    def test_a_private_folder_belongs_to_its_parent_folder(self):
        files = {
            "src/engine/ui/Text.cpp": '#include "engine/ui/detail/RichText.h"',
            "src/engine/ui/detail/RichText.h": '#include "engine/ui/Rect.h"',
        }
        result = self.run_trees(files, ["src"])
        self.assertEqual((result.returncode, result.stdout), (0, ""))

    def test_tests_reach_only_their_own_layers_private_headers(self):
        files = {
            "tests/engine/render/BatchTest.cpp": '#include "engine/render/detail/Batch.h"',
            "tests/level/LoadTest.cpp": '#include "level/detail/Reader.h"',
            "tests/level/DrawTest.cpp": '#include "engine/render/detail/Batch.h"',
            "bench/draw.cpp": '#include "engine/render/detail/Batch.h"',
        }
        result = self.run_trees(files, ["src", "tests", "bench"])
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout.splitlines(), [
            'tests/level/DrawTest.cpp:2: includes "engine/render/detail/Batch.h", a private header of engine',
            'bench/draw.cpp:2: includes "engine/render/detail/Batch.h", a private header of engine'])

    def run_trees(self, files, trees):
        with tempfile.TemporaryDirectory() as folder:
            base = pathlib.Path(folder)
            (base / "src").mkdir()
            (base / "src" / "CMakeLists.txt").write_text(LAYERS)
            for file, line in files.items():
                (base / pathlib.Path(file).parent).mkdir(parents=True, exist_ok=True)
                (base / file).write_text("#pragma once\n" + line + "\n")
            for tree in trees:
                (base / tree).mkdir(exist_ok=True)
            return subprocess.run([sys.executable, str(CHECK)] + [str(base / tree) for tree in trees],
                                  capture_output=True, text=True)

    def test_a_tree_without_layers_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            (root / "CMakeLists.txt").write_text("# nothing added\n")
            result = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertIn("no layers listed", result.stdout)


if __name__ == "__main__":
    unittest.main()
