#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One flipped bit anywhere in the journal of the last tag write, then `tags --undo`.

A tag write of three files (two in place, one through a new file) leaves its journal; each
round flips one random bit of it and undoes. A damaged entry is never applied: every file
ends with its old bytes or the new ones, never with bytes of neither. Every bit of the
journal is checked, so each round must be reported: exit 1, the journal named on standard
error and kept. Only the entry the bit is in may be skipped (the header spoils them all)."""

import os

import mutagen.id3

from repro import Repro, make_mp3, read, write_in_place

repro = Repro("journal-bit-flips")
names = ["a.mp3", "b.mp3", "c.mp3"]
for index, name in enumerate(names):
    make_mp3(repro.path(name), seconds=1, frequency=300 + 100 * index)
# a and b get a tag with room to spare, so that the write goes in place; c one without, so
# that it grows through a new file.
repro.run("tags", "--set-v2", "title=old", "--set-v1", "title=old", "a.mp3", "b.mp3")
tag = mutagen.id3.ID3()
tag.add(mutagen.id3.TIT2(encoding=3, text="old"))
tag.save(repro.path("c.mp3"), padding=lambda info: 0)
repro.forget_state()
old = {name: read(repro.path(name)) for name in names}

header_bytes = len(b"lumo-renamer edit journal 1\n")
rng = repro.random()
rounds = repro.rounds(40)
left_new = {}
for round in range(rounds):
    for name in names:
        write_in_place(repro.path(name), old[name])
    repro.forget_state()
    wrote = repro.run("tags", "--set-v2", "title=a new title", "c.mp3", "a.mp3", "b.mp3")
    if not repro.check(wrote.status == 0 and len(repro.journals()) == 1, f"the write failed: {wrote}"):
        break
    new = {name: read(repro.path(name)) for name in names}
    journal = repro.journals()[0]
    data = bytearray(read(journal))
    bit = rng.randrange(len(data) * 8)
    data[bit // 8] ^= 1 << (bit % 8)
    with open(journal, "wb") as f:
        f.write(data)

    undo = repro.run("tags", "--undo")
    where = f"round {round}, bit {bit} of {len(data) * 8} (byte {bit // 8})"
    ended = {}
    for name in names:
        now = read(repro.path(name))
        ended[name] = "old" if now == old[name] else "new" if now == new[name] else "neither"
    repro.check("neither" not in ended.values(), f"{where}: a file has bytes of neither state {ended}\n{undo}")
    repro.check(undo.status == 1, f"{where}: a damaged journal must give exit 1\n{undo}")
    repro.check(os.path.basename(journal) in undo.err, f"{where}: the damaged journal is not named\n{undo}")
    repro.check(os.path.exists(journal), f"{where}: the damaged journal was removed\n{undo}")
    still_new = [name for name, state in ended.items() if state == "new"]
    if bit // 8 >= header_bytes:
        repro.check(len(still_new) <= 1, f"{where}: sound entries were not applied: {ended}\n{undo}")
    for name in still_new:
        left_new[name] = left_new.get(name, 0) + 1

repro.finish(f"{rounds} flips; files left with their new bytes (their entry damaged): {left_new}")
