#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A tag write in place killed before it touched the file, then one flipped bit in the old
bytes its journal saved, then the next run: a plain read (`tags FILE`) or `tags --recover`.

The file was never touched, so it must stay byte for byte as it was: saved bytes that fail
their check are never written into it. The damaged journal is reported with its path by the
run that finds it (--recover exits 1) and is kept."""

import os
import struct

from repro import Repro, make_mp3, read

HEADER_BYTES = len(b"lumo-renamer edit journal 1\n")
HEAD_BYTES = 17

repro = Repro("cut-short-saved-bytes-flip")
make_mp3(repro.path("a.mp3"), seconds=2)
repro.run("tags", "--set-v2", "title=old", "a.mp3")
repro.forget_state()
intact = read(repro.path("a.mp3"))

# The first write into the file comes after the journal is synced: the kill goes there.
write = ("tags", "--set-v2", "title=new", "a.mp3")
calls = repro.calls(*write)
kill_at = calls.index("pwrite") + 1
with open(repro.path("a.mp3"), "r+b") as f:
    f.write(intact)
repro.forget_state()
killed = repro.run_with_shim(*write, at=kill_at, mode="kill-before")
repro.check(killed.status == -9, f"the write was not killed at call {kill_at}: {killed}")
repro.check(read(repro.path("a.mp3")) == intact, "the write touched the file before the kill")
journal = repro.journals()[0]
saved = read(journal)
# The old bytes of the file's first region: after its head and the fields before them.
(path_length,) = struct.unpack_from("<Q", saved, HEADER_BYTES + HEAD_BYTES + 8)
region = HEADER_BYTES + HEAD_BYTES + 8 + 8 + path_length + 4 * 8 + 1 + 2 * 8 + 8 + 8
(old_length,) = struct.unpack_from("<Q", saved, region)
data_start = region + 8
assert saved[data_start:data_start + 3] == b"ID3", "the journal's layout is not the one this script knows"

rng = repro.random()
rounds = repro.rounds(40)
for round in range(rounds):
    state = os.path.dirname(journal)
    for name in os.listdir(state):
        os.unlink(os.path.join(state, name))
    damaged = bytearray(saved)
    bit = rng.randrange(old_length * 8)
    damaged[data_start + bit // 8] ^= 1 << (bit % 8)
    with open(journal, "wb") as f:
        f.write(damaged)
    first = ("tags", "--recover", "a.mp3") if round % 2 else ("tags", "a.mp3")
    run = repro.run(*first)
    where = f"round {round}, bit {bit} of the {old_length} saved bytes, {' '.join(first)}"
    repro.check(read(repro.path("a.mp3")) == intact, f"{where}: the intact file was changed\n{run}")
    repro.check(os.path.basename(journal) in run.err, f"{where}: the damaged journal is not named\n{run}")
    if first[1] == "--recover":
        repro.check(run.status == 1, f"{where}: exit 1 expected\n{run}")
    repro.check(os.path.exists(journal), f"{where}: the damaged journal was removed\n{run}")

repro.finish(f"{rounds} flips in the saved bytes of a write killed before it touched the file")
