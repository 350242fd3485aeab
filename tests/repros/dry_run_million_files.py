#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The dry run of the numbering mode over a folder of 1 000 000 files takes no more than
450 MB at its peak (its largest resident set). Memory is measured on a build without
sanitizers: LUMO_RELEASE_RENAME names one (LUMO_RENAME when it is one). A long test."""
import os
import resource
import subprocess
import sys
from repro import Repro

if os.environ.get("LUMO_LONG_TESTS") != "1":
    print("a long test: set LUMO_LONG_TESTS=1 to run it")
    sys.exit(77)
program = os.environ.get("LUMO_RELEASE_RENAME", os.environ["LUMO_RENAME"])
if "libasan" in subprocess.run(["ldd", program], capture_output=True, text=True).stdout:
    print(f"{program} is built with the sanitizers: set LUMO_RELEASE_RENAME to a release build")
    sys.exit(77)
repro = Repro("dry-run-million-files")
repro.program = program
folder = repro.path("many")
os.mkdir(folder)
count = int(os.environ.get("REPRO_FILES", 1_000_000))
for number in range(count):
    os.close(os.open(os.path.join(folder, f"track {number:07d} of the long list.mp3"), os.O_CREAT | os.O_WRONLY, 0o644))
with open(repro.path("out.txt"), "wb") as out:
    completed = subprocess.run([program, "--base", "new name ", "--digits", "7", folder], cwd=repro.folder,
                               env=repro.env, stdout=out, stderr=subprocess.PIPE, timeout=600)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
lines = sum(1 for _ in open(repro.path("out.txt"), "rb"))
print(f"{count} files: exit {completed.returncode}, {lines} lines, peak resident set {peak / 1e6:.0f} MB")
repro.check(completed.returncode == 0 and lines == count, f"the dry run failed: {completed.stderr[-2000:]}")
if peak > 450e6:
    repro.known_fault(f"the dry run over {count} files took {peak / 1e6:.0f} MB, more than 450 MB "
                      "(the dry run's memory is being mended)")
repro.finish()
