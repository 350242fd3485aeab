#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Another tagger (mutagen, in a thread of this script) saves the same file over and over
while lumo-rename writes its tag: a short title (in place), a long comment (the tag grows,
through a new file) and the same with --in-place. Each round starts from a file with lyrics
(USLT) and a picture (APIC), which both programs carry along.

What is checked after each round: the file reads as an MP3 with an ID3v2 tag, and a
TXXX:theirs in it is one that mutagen saved. Our exit is 0, or 1 with "changed by another
program while writing; nothing written" (and then our change is not in the file). When our
change is in the file, its lyrics and its picture are there byte for byte and its audio bytes
are the original ones. When it is not, the file is the other program's last save, made from
what it read before our write: that it dropped our change, or wrote its old tag over our
file's new layout, is its lost update (mutagen checks nothing before it saves), counted and
not a fault. A tag the other program reads torn in the middle of our write it leaves alone."""
import os
import threading
import time
import mutagen.id3
from repro import Repro, make_mp3, read

repro = Repro("concurrent-tagger")
path = repro.path("song.mp3")
make_mp3(path, seconds=2)
picture = bytes(range(256)) * 40
tag = mutagen.id3.ID3()
tag.add(mutagen.id3.TIT2(encoding=3, text="old"))
tag.add(mutagen.id3.USLT(encoding=3, lang="eng", desc="", text="la la la " * 50))
tag.add(mutagen.id3.APIC(encoding=3, mime="image/png", type=3, desc="cover", data=picture))
tag.save(path, v2_version=3, padding=lambda info: 512)
original = read(path)
original_tag = mutagen.id3.ID3(path)


def audio_of(data):
    """The bytes after the ID3v2 tag, without an ID3v1 block."""
    size = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9]) if data[:3] == b"ID3" else 0
    audio = data[size:]
    return audio[:-128] if audio[-128:-125] == b"TAG" else audio


audio = audio_of(original)
writes = [("--set-v2", "title=ours"), ("--set-v2", "comment=" + "c" * 3000),
          ("--in-place", "--set-v2", "comment=" + "d" * 3000)]
rng = repro.random()
rounds = repro.rounds(45)
told = {"written": 0, "refused": 0, "their lost update": 0, "their torn reads": 0,
        "their stale save damaged the file": 0}
for round in range(rounds):
    with open(path + ".new", "wb") as f:
        f.write(original)
    os.replace(path + ".new", path)
    repro.forget_state()
    stop = threading.Event()
    saved = []
    torn = []
    # Saves back to back, or a few milliseconds apart, so that our write meets them at
    # every moment, and sometimes fits between two.
    pause = rng.choice([0, 0.002, 0.01, 0.03])

    def theirs():
        number = 0
        while not stop.is_set():
            number += 1
            try:
                other = mutagen.id3.ID3(path)
                # A tag read in the middle of our write may be torn: the other program
                # would save what it lost, and that loss would be its own. It leaves it.
                if other.getall("APIC") != original_tag.getall("APIC") or \
                        other.getall("USLT") != original_tag.getall("USLT"):
                    torn.append(number)
                    continue
                other.add(mutagen.id3.TXXX(encoding=3, desc="theirs", text=str(number)))
                other.save(path, v2_version=3)
                saved.append(str(number))
            except Exception:  # it read a file in the middle of our rename: it tries again
                pass
            time.sleep(pause)

    other = threading.Thread(target=theirs)
    other.start()
    write = writes[round % len(writes)]
    # Let mutagen get going first, by a random few of its saves.
    wanted = rng.randrange(1, 4)
    while len(saved) < wanted:
        time.sleep(0.001)
    run = repro.run("tags", *write, "song.mp3")
    stop.set()
    other.join()
    told["their torn reads"] += len(torn)
    where = f"round {round}, {write[0]} {write[-1][:20]}"
    faults_before = len(repro.faults)
    data = read(path)
    try:
        now = mutagen.id3.ID3(path)
    except Exception as error:
        repro.fault(f"{where}: the file has no tag that mutagen reads: {error}\n{run}")
        continue
    ours = "ours" in str(now.get("TIT2", "")) or any("c" * 3000 in str(c) or "d" * 3000 in str(c)
                                                     for c in now.getall("COMM"))
    theirs_now = [str(text) for frame in now.getall("TXXX:theirs") for text in frame.text]
    repro.check(all(text in saved for text in theirs_now), f"{where}: a TXXX no save wrote: {theirs_now}")
    lyrics = now.getall("USLT")
    pictures = now.getall("APIC")
    losses = [what for what, lost in (("the lyrics", len(lyrics) != 1 or lyrics[0].text != "la la la " * 50),
                                      ("the picture", len(pictures) != 1 or pictures[0].data != picture),
                                      ("the audio bytes", audio_of(data) != audio)) if lost]
    refused = run.status == 1 and "changed by another program while writing; nothing written" in run.err
    if run.status == 0:
        told["written"] += 1
    elif refused:
        told["refused"] += 1
        repro.check(not ours, f"{where}: our change is in the file, though nothing was written\n{run}")
    else:
        repro.fault(f"{where}: neither written nor refused as asked\n{run}")
    if losses and not ours:
        # The file is the other program's last save, made from what it read before our
        # write: it wrote its old tag over our file (mutagen checks nothing before it
        # saves). Its lost update, not ours.
        told["their stale save damaged the file"] += 1
    elif losses:
        repro.fault(f"{where}: {' and '.join(losses)} lost, our change in the file\n{run}")
    elif run.status == 0 and not ours:
        told["their lost update"] += 1
    if len(repro.faults) > faults_before and os.environ.get("REPRO_KEEP"):
        with open(os.environ["REPRO_KEEP"] + f".{round}", "wb") as f:  # for a look at what went wrong
            f.write(data)
repro.finish(f"{rounds} rounds: {told}")
