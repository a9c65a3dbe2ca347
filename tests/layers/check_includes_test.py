#!/usr/bin/env python3
# The include check on small source trees built here: where the level kinds of game/ may reach,
# whatever their READMEs say. The shipped tree itself is the CTest include_directions.
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-includes")

READMES = {
    "engine": "May include: nothing outside `engine/`.",
    "render": "May include: `engine/`.",
    "platform": "May include: `engine/`.",
    "app": "May include everything.",
    "game": "May include: `engine/`. Never `render/` or `platform/`.",
    "game/shell": "May include: `engine/`. Never another game folder.",
    "game/level": "May include: `engine/`, `game/shell/`. Never a level kind's folder.",
    "game/cabin": "May include: `engine/`, `game/shell/`, `game/level/`. Never a level kind's folder.",
    "game/meal": "May include: `engine/`, `game/shell/`, `game/level/`, `game/cabin/`.",
    "game/bins": "May include: `engine/`, `game/shell/`, `game/level/`, `game/cabin/`.",
    "game/autoplay": "May include: `engine/`, `game/shell/`, `game/level/`, `game/cabin/`, `game/meal/`, `game/bins/`.",
}


def run_check(includes, readmes=None):
    """Builds a tree where each file includes the given headers, returns (status, output)."""
    with tempfile.TemporaryDirectory() as root:
        for folder, line in {**READMES, **(readmes or {})}.items():
            os.makedirs(os.path.join(root, folder), exist_ok=True)
            with open(os.path.join(root, folder, "README.md"), "w") as f:
                f.write(f"# {folder}\n\n{line}\n")
        for path, headers in includes.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.writelines(f'#include "{h}"\n' for h in headers)
        done = subprocess.run([sys.executable, TOOL, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class LevelKindFolders(unittest.TestCase):
    def test_allowed_reaches_pass(self):
        status, out = run_check({
            "game/meal/Food.cpp": ["game/meal/Food.h", "game/cabin/PlayerMove.h", "game/level/UIManager.h"],
            "game/bins/BinsKind.h": ["game/cabin/PlayerMove.h", "game/shell/Singleton.h", "engine/core/World.h"],
            "game/cabin/PlayerMove.cpp": ["game/level/LevelManager.h", "game/shell/Singleton.h"],
            "game/autoplay/BinsPlay.cpp": ["game/bins/BinsKind.h", "game/meal/Food.h"],
            "game/GameComponents.cpp": ["game/meal/Food.h", "game/bins/BinsKind.h"],
        })
        self.assertEqual(status, 0, out)

    def test_breaches_are_named(self):
        cases = [
            # (what, includes, README lines changed, words the report must hold)
            ("a kind includes another kind, its README allowing it",
             {"game/meal/Food.cpp": ["game/bins/PlayerMove.h"]},
             {"game/meal": "May include: `engine/`, `game/shell/`, `game/level/`, `game/bins/`."},
             ["game/meal/Food.cpp:1: includes game/bins/PlayerMove.h",
              "game/meal/README.md: allows game/bins/"]),
            ("a new kind's folder reaches into a shipped kind",
             {"game/galley/Cart.cpp": ["game/meal/Food.h"]},
             {"game/galley": "May include everything."},
             ["game/galley/Cart.cpp:1: includes game/meal/Food.h: a level kind's folder includes only"]),
            ("a kind includes the bot",
             {"game/bins/BinsKind.cpp": ["game/autoplay/BinsPlay.h"]},
             {"game/bins": "May include: `engine/`, `game/shell/`, `game/level/`, `game/autoplay/`."},
             ["game/bins/BinsKind.cpp:1: includes game/autoplay/BinsPlay.h: a level kind's folder"]),
            ("the shared cabin includes a kind",
             {"game/cabin/PlayerMove.cpp": ["game/bins/BinsKind.h"]},
             {"game/cabin": "May include: `engine/`, `game/shell/`, `game/level/`, `game/bins/`."},
             ["game/cabin/PlayerMove.cpp:1: includes game/bins/BinsKind.h: game/cabin/ includes no level kind's"]),
            ("the level flow includes a kind",
             {"game/level/UIManager.cpp": ["game/meal/Food.h"]},
             {"game/level": "May include: `engine/`, `game/shell/`, `game/meal/`."},
             ["game/level/UIManager.cpp:1: includes game/meal/Food.h: game/level/ includes no level kind's"]),
        ]
        for what, includes, readmes, expected in cases:
            with self.subTest(what):
                status, out = run_check(includes, readmes)
                self.assertEqual(status, 1, out)
                for words in expected:
                    self.assertIn(words, out)


if __name__ == "__main__":
    unittest.main()
