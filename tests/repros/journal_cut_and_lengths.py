#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The journal of the last tag write cut inside an entry, or with crafted lengths (a huge
one, two whose sum overflows) under checksums recomputed as an attacker would, then a
read of a file and `tags --undo` twice.

Whatever the journal holds, nothing crashes or aborts, and a damaged or cut entry is never
applied: its file keeps the bytes it has. The sound entries are applied (their files get
their old bytes back), the rest is reported with the journal's path, exit 1, and the
journal is kept for the user."""

import os
import struct

import mutagen.id3

from repro import Repro, make_mp3, read, write_in_place

HEADER = b"lumo-renamer edit journal 1\n"
HEAD_BYTES = 17


def fnv(data, value=0xCBF29CE484222325):
    for byte in data:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def entries(journal):
    """(offset, kind, payload) of every entry after the header."""
    found, at = [], len(HEADER)
    while at + HEAD_BYTES <= len(journal):
        kind = journal[at:at + 1]
        (length,) = struct.unpack_from("<Q", journal, at + 1)
        found.append((at, kind, journal[at + HEAD_BYTES:at + HEAD_BYTES + length]))
        at += HEAD_BYTES + length + 8
    return found


def entry(kind, payload, length=None):
    """An entry with sound checks, as the program writes one; `length` claims another."""
    head = kind + struct.pack("<Q", len(payload) if length is None else length)
    return head + struct.pack("<Q", fnv(head)) + payload + struct.pack("<Q", fnv(payload, fnv(head)))


class FilePayload:
    """The fields of a file entry's payload, to change one and write them back."""

    def __init__(self, payload):
        self.fields, self.at = [], 0
        self.payload = payload
        self.number("number")
        self.bytes("path")
        for name in ("device", "inode", "birth", "birthNanoseconds"):
            self.number(name)
        self.byte("route")
        self.number("oldLength")
        self.number("newLength")
        for region in range(self.number("regions")):
            self.number(f"region{region}.offset")
            self.bytes(f"region{region}.old")
            self.number(f"region{region}.newLength")
            for block in range(self.number(f"region{region}.blocks")):
                self.number(f"region{region}.block{block}")
        for kept in range(self.number("kept")):
            self.number(f"kept{kept}.offset")
            self.number(f"kept{kept}.length")
        self.number("keptHash")
        assert self.at == len(payload), "the file entry's layout is not the one this script knows"

    def number(self, name):
        (value,) = struct.unpack_from("<Q", self.payload, self.at)
        self.fields.append([name, "number", value])
        self.at += 8
        return value

    def byte(self, name):
        self.fields.append([name, "byte", self.payload[self.at]])
        self.at += 1

    def bytes(self, name):
        (length,) = struct.unpack_from("<Q", self.payload, self.at)
        self.fields.append([name, "bytes", self.payload[self.at + 8:self.at + 8 + length]])
        self.at += 8 + length

    def with_field(self, name, value):
        out = b""
        for field, form, old in self.fields:
            now = value if field == name else old
            if form == "number":
                out += struct.pack("<Q", now & 0xFFFFFFFFFFFFFFFF)
            elif form == "byte":
                out += bytes([now])
            else:
                out += struct.pack("<Q", len(now)) + now
        return out

    def names(self):
        return [field[0] for field in self.fields]


repro = Repro("journal-cut-and-lengths")
names = ["a.mp3", "b.mp3", "c.mp3"]
for index, name in enumerate(names):
    make_mp3(repro.path(name), seconds=1, frequency=300 + 100 * index)
repro.run("tags", "--set-v2", "title=old", "a.mp3", "b.mp3")
tag = mutagen.id3.ID3()
tag.add(mutagen.id3.TIT2(encoding=3, text="old"))
tag.save(repro.path("c.mp3"), padding=lambda info: 0)
repro.forget_state()
old = {name: read(repro.path(name)) for name in names}


def written_journal():
    """The files as they were, a write of all three, and its journal's bytes; the journal's
    entries are those of a, b and c, in that order, then the end mark."""
    for name in names:
        write_in_place(repro.path(name), old[name])
    repro.forget_state()
    wrote = repro.run("tags", "--set-v2", "title=a new title", *names)
    assert wrote.status == 0 and len(repro.journals()) == 1, str(wrote)
    journal = repro.journals()[0]
    return journal, read(journal), {name: read(repro.path(name)) for name in names}


def crafted(field, value):
    """The journal with one field of b's entry changed, under checks made sound again."""

    def change(journal):
        offset, kind, payload = entries(journal)[1]
        end = offset + HEAD_BYTES + len(payload) + 8
        assert field in FilePayload(payload).names(), f"b's entry has no {field}"
        return journal[:offset] + entry(kind, FilePayload(payload).with_field(field, value)) + journal[end:]

    return change


def huge_length(journal):
    """b's entry claiming 2^62 bytes, under a sound head check."""
    offset, kind, payload = entries(journal)[1]
    head = entry(kind, b"", length=1 << 62)[:HEAD_BYTES]
    return journal[:offset] + head + journal[offset + HEAD_BYTES:]


def cut_in(index):
    def cut(journal):
        offset, _, payload = entries(journal)[index]
        return journal[:offset + HEAD_BYTES + len(payload) // 2]

    return cut


# Each case: how the journal is changed, and the files the undo must give their old bytes.
MAX = (1 << 63) - 1
cases = [
    ("cut inside b's entry", cut_in(1), {"a.mp3"}),
    ("cut inside a's entry", cut_in(0), set()),
    ("b's entry claims 2^62 bytes", huge_length, {"a.mp3", "c.mp3"}),
    ("b's region at the largest offset", crafted("region0.offset", MAX), {"a.mp3", "c.mp3"}),
    ("b's region grows to the largest length", crafted("region0.newLength", MAX), {"a.mp3", "c.mp3"}),
    ("b's old length negative", crafted("oldLength", -1), {"a.mp3", "c.mp3"}),
    ("b's new length the largest", crafted("newLength", MAX), {"a.mp3", "c.mp3"}),
    ("b's sample offset and length overflow", crafted("kept0.offset", 1 << 62), {"a.mp3", "c.mp3"}),
    ("b's sample length overflows", crafted("kept0.length", MAX), {"a.mp3", "c.mp3"}),
    ("b's region count 2^61", crafted("regions", 1 << 61), {"a.mp3", "c.mp3"}),
    ("b's block count 2^61", crafted("region0.blocks", 1 << 61), {"a.mp3", "c.mp3"}),
    ("b's route unknown", crafted("route", 7), {"a.mp3", "c.mp3"}),
]

for case, change, restored in cases:
    journal, data, new = written_journal()
    with open(journal, "wb") as f:
        f.write(change(data))
    read_run = repro.run("tags", "a.mp3")
    for attempt in ("first", "second"):
        undo = repro.run("tags", "--undo")
        where = f"{case}, {attempt} undo"
        for name in names:
            now = read(repro.path(name))
            if attempt == "first" and name in restored:
                repro.check(now == old[name], f"{where}: {name}, of a sound entry, did not get its old bytes\n{undo}")
            else:
                repro.check(now in (old[name], new[name]), f"{where}: {name} has bytes of neither state\n{undo}")
        repro.check(undo.status == 1, f"{where}: exit 1 expected\n{undo}")
        repro.check(os.path.basename(journal) in undo.err, f"{where}: the journal is not named\n{undo}")
        repro.check(os.path.exists(journal), f"{where}: the journal was removed\n{undo}")

repro.finish(f"{len(cases)} journals cut or crafted")
