#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One flipped bit anywhere in the record of the last rename pass, then `--undo`.

A pass renames three files; each round flips one random bit of its record and undoes.
A damaged line is never acted on: each file ends under its old name or its new one, never
under another or a temporary name, and nothing is lost. Every line carries its checksum,
so each round must be reported: exit 1, the record named on standard error and kept. Only
the file of the damaged line may stay renamed (the two of a line break that became another
byte; a damaged header spoils them all)."""

import os

from repro import Repro

repro = Repro("rename-record-bit-flips")
folder = repro.path("music")
os.mkdir(folder)
old_names = ["one.txt", "two.txt", "three.txt"]
new_names = ["renamed-0.txt", "renamed-1.txt", "renamed-2.txt"]
record = os.path.join(repro.state, "last-rename.record")


def where_each_file_is():
    """Each file's content (its old name) to the name it stands under now."""
    found = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name)) as f:
            found[f.read()] = name
    return found


rng = repro.random()
rounds = repro.rounds(40)
for round in range(rounds):
    for name in os.listdir(folder):
        os.unlink(os.path.join(folder, name))
    for name in old_names:
        with open(os.path.join(folder, name), "w") as f:
            f.write(name)
    repro.forget_state()
    paths = [os.path.join(folder, name) for name in old_names]
    renamed = repro.run("--prefix", "renamed-", "--base", "", "--rename", *paths)
    if not repro.check(renamed.status == 0 and os.path.exists(record), f"the pass failed: {renamed}"):
        break
    data = bytearray(open(record, "rb").read())
    bit = rng.randrange(len(data) * 8)
    data[bit // 8] ^= 1 << (bit % 8)
    with open(record, "wb") as f:
        f.write(data)

    undo = repro.run("--undo")
    where = f"round {round}, bit {bit} of {len(data) * 8} (byte {bit // 8})"
    found = where_each_file_is()
    repro.check(sorted(found) == sorted(old_names), f"{where}: a file was lost: {found}\n{undo}")
    for old, new in zip(old_names, new_names):
        repro.check(found.get(old) in (old, new), f"{where}: {old} stands under {found.get(old)}\n{undo}")
    repro.check(undo.status == 1, f"{where}: a damaged record must give exit 1\n{undo}")
    repro.check(record in undo.err, f"{where}: the damaged record is not named\n{undo}")
    repro.check(os.path.exists(record), f"{where}: the damaged record was removed\n{undo}")
    first_line = data.index(b"\n")
    if bit // 8 > first_line:
        # A line break flipped joins two lines, and spoils both.
        spoiled = 2 if (data[bit // 8] ^ (1 << (bit % 8))) == ord("\n") else 1
        still_renamed = [old for old in old_names if found.get(old) != old]
        repro.check(len(still_renamed) <= spoiled, f"{where}: sound lines were not undone: {found}\n{undo}")

repro.finish(f"{rounds} flips")
