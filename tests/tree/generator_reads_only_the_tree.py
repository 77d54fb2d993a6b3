#!/usr/bin/env python3
"""Runs scripts/gen_code_set.py --check and fails when it opens a file outside the source tree:
the tables follow the Unicode lines kept in the tree, never the Unicode data a machine has."""

import pathlib
import runpy
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPTS = ROOT / "scripts"
outside = []


def watch(event, args):
    if event != "open" or not isinstance(args[0], (str, pathlib.Path)):
        return
    path = pathlib.Path(args[0]).resolve()
    # Python's own modules may be imported on the way; every data file must be in the tree.
    if ROOT not in path.parents and path.suffix not in (".py", ".pyc", ".so"):
        outside.append(str(path))


sys.path.insert(0, str(SCRIPTS))
sys.argv = [str(SCRIPTS / "gen_code_set.py"), "--check"]
sys.addaudithook(watch)
runpy.run_path(sys.argv[0], run_name="__main__")
if outside:
    sys.exit("gen_code_set.py opened files outside the tree: " + ", ".join(outside))
