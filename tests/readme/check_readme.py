#!/usr/bin/env python3
"""Checks the README against the tree: every file or folder of the tree that it names
in backticks exists, and every command line it shows starts a script or program that
the tree holds or the build makes.
    check_readme.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import sys

source, build = sys.argv[1], sys.argv[2]
text = open(os.path.join(source, "README.md"), encoding="utf-8").read()
TOP = ("library/", "datamodel/", "game/", "editor/", "tests/", "tools/", "art/", "sample/",
       "bench/", "scripts/", "cmake/", "vox/", ".ci/")
problems = []
checked = 0


def exists(name):
    """A name of the tree, or of what the build makes (programs under build/<arch>)."""
    name = name.rstrip("/")
    if os.path.exists(os.path.join(source, name)):
        return True
    if name.endswith(".exe"):  # a program the build makes, in the build tree's mirror
        return os.path.exists(os.path.join(build, name))
    return False


for token in re.findall(r"`([^`\n]+)`", text):
    name = token.split()[0] if token.startswith(TOP) else ""
    if not name or any(c in name for c in "<*{"):
        continue
    checked += 1
    if not exists(name):
        problems.append("names %s, which is not in the tree" % name)

for line in text.splitlines():
    if not line.startswith("    ") or line.startswith("     "):
        continue  # not a command line of its own
    for word in line.split():
        word = word.strip("'\"")
        m = re.search(r"(?:^|/)((?:scripts|bench|sample|tools)/[\w.-]+)$", word)
        if not m:
            continue
        checked += 1
        in_build = re.search(r"build/[\w]+/", word)
        found = os.path.exists(os.path.join(build, m.group(1))) if in_build else exists(m.group(1))
        if not found:
            problems.append("runs %s, which neither the tree nor the build holds: %s" % (word, line.strip()))

for p in problems:
    print("README " + p)
print("README: %d names and commands checked, %d wrong" % (checked, len(problems)))
sys.exit(1 if problems else 0)
