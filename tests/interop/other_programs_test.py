#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tags that the tag window and lumo-rename write, read back by the programs users have:
mutagen, eyeD3, ffprobe (ffmpeg) and TagLib. Every ID3v2 text must read in each of them as
it was written, and the pictures, lyrics, other frames and the audio must come through
byte for byte.

Usage: other_programs_test.py LUMO_RENAME TAG_WINDOW_WRITER DATA_DIRECTORY
"""

import json
import logging
import os
import shutil
import subprocess
import sys
import tempfile

import eyed3
import mutagen.id3
import taglib

eyed3.log.setLevel(logging.ERROR)
lumo_rename, window_writer, data = sys.argv[1:4]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


# The fields every program names, in the names each one uses: mutagen's frame, eyeD3's
# attribute, ffprobe's key, TagLib's key.
FIELDS = {
    "title": ("TIT2", "title", "title", "TITLE"),
    "artist": ("TPE1", "artist", "artist", "ARTIST"),
    "album": ("TALB", "album", "album", "ALBUM"),
    "comment": ("COMM", "comment", "comment", "COMMENT"),
    "composer": ("TCOM", "composer", "composer", "COMPOSER"),
}


def read_with_mutagen(path):
    tag = mutagen.id3.ID3(path)
    texts = {}
    for field, (frame, _, _, _) in FIELDS.items():
        frames = tag.getall(frame)
        if frame == "COMM":
            frames = [f for f in frames if f.desc == ""]
        if frames:
            texts[field] = str(frames[0].text[0])
    return texts


def read_with_eyed3(path):
    tag = eyed3.load(path).tag
    texts = {}
    for field, (_, attribute, _, _) in FIELDS.items():
        if field == "comment":
            value = next((c.text for c in tag.comments if c.description == ""), None)
        else:
            value = getattr(tag, attribute)
        if value:
            texts[field] = value
    return texts


def read_with_ffprobe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format_tags", "-of", "json", path],
                         check=True, capture_output=True).stdout
    tags = json.loads(out).get("format", {}).get("tags", {})
    return {field: tags[key] for field, (_, _, key, _) in FIELDS.items() if key in tags}


def read_with_taglib(path):
    tags = taglib.File(path).tags
    return {field: tags[key][0] for field, (_, _, _, key) in FIELDS.items() if tags.get(key)}


READERS = {"mutagen": read_with_mutagen, "eyeD3": read_with_eyed3, "ffprobe": read_with_ffprobe,
           "TagLib": read_with_taglib}


def expect_texts(path, expected, how):
    for name, reader in READERS.items():
        read = reader(path)
        for field, text in expected.items():
            check(read.get(field) == text, f"{how}: {name} reads {field} as {read.get(field)!r}, not {text!r}")


def audio_of(contents):
    """The bytes between the ID3v2 tag and the ID3v1 block."""
    start = 0
    if contents[:3] == b"ID3":
        size = contents[6:10]
        start = 10 + (size[0] << 21 | size[1] << 14 | size[2] << 7 | size[3])
    end = len(contents) - 128 if contents[-128:-125] == b"TAG" else len(contents)
    return contents[start:end]


def other_frames(path):
    tag = mutagen.id3.ID3(path)
    return sorted((frame.HashKey, repr(frame)) for frame in tag.values() if frame.FrameID in ("APIC", "USLT", "TXXX"))


def run(arguments):
    result = subprocess.run(arguments, capture_output=True)
    check(result.returncode == 0, f"{arguments}: exit {result.returncode}: {result.stderr.decode(errors='replace')}")


work = tempfile.mkdtemp()
try:
    chinese = {"title": "青花瓷", "artist": "周杰伦", "album": "我很忙", "comment": "天青色等烟雨，而我在等你",
               "composer": "方文山"}

    # lumo-rename writes both tags of a file with a picture, lyrics and a user text.
    cli = os.path.join(work, "cli.mp3")
    shutil.copy(os.path.join(data, "apic-uslt.mp3"), cli)
    original = open(cli, "rb").read()
    frames_before = other_frames(cli)
    run([lumo_rename, "tags"] + [f"--set-v2={field}={text}" for field, text in chinese.items()] +
        ["--set-v1=title=Qinghuaci", "--set-v1=artist=周杰伦", cli])
    expect_texts(cli, chinese, "lumo-rename tags --set-v2")
    check(other_frames(cli) == frames_before, "lumo-rename: the picture, lyrics or user text changed")
    check(audio_of(open(cli, "rb").read()) == audio_of(original), "lumo-rename: the audio changed")
    check(taglib.File(cli).tags.get("TITLE") == ["青花瓷"], "TagLib prefers the ID3v2 title")

    # The tag window, on another copy, in the default form, then changing one field only.
    window = os.path.join(work, "window.mp3")
    shutil.copy(os.path.join(data, "apic-uslt.mp3"), window)
    run([window_writer, window] + [f"v2.{field}={text}" for field, text in chinese.items()])
    expect_texts(window, chinese, "the tag window")
    check(other_frames(window) == frames_before, "the tag window: the picture, lyrics or user text changed")
    check(audio_of(open(window, "rb").read()) == audio_of(original), "the tag window: the audio changed")
    run([window_writer, window, "v2.album=叶惠美"])
    expect_texts(window, dict(chinese, album="叶惠美"), "the tag window, one field changed")

    # A file whose tags other Chinese taggers wrote in GBK, repaired: every program reads it.
    repair_state = dict(os.environ, XDG_STATE_HOME=os.path.join(work, "repair-state"))
    repaired = os.path.join(work, "gbk.mp3")
    shutil.copy(os.path.join(data, "gbk-encoding0.mp3"), repaired)
    before = open(repaired, "rb").read()
    subprocess.run([lumo_rename, "tags", "--to-unicode", "--apply", repaired], env=repair_state, check=True,
                   capture_output=True)
    expect_texts(repaired, {"title": "七里香", "artist": "周杰伦", "album": "专辑名", "comment": "评论"},
                 "tags --to-unicode")
    check(audio_of(open(repaired, "rb").read()) == audio_of(before), "tags --to-unicode: the audio changed")

    # A library of tags from Chinese and from Western Windows machines, each text in its code
    # page under encoding 0, repaired under "auto": every program reads every field, and the
    # undo gives the files back byte for byte.
    def legacy_frame(frame, data):
        return frame.encode() + len(data).to_bytes(4, "big") + b"\0\0" + data

    def legacy_file(texts):
        frames = b"".join(legacy_frame(frame, b"\0" + (b"eng\0" if frame == "COMM" else b"") + text)
                          for frame, text in texts)
        size = len(frames) + 256
        header = b"ID3\3\0\0" + bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
        return header + frames + bytes(256) + audio_of(open(os.path.join(data, "gbk-encoding0.mp3"), "rb").read())

    library = {
        "chinese.mp3": {"title": "青花瓷", "artist": "周杰伦", "album": "我很忙", "comment": "天青色等烟雨"},
        "western.mp3": {"title": "Ace of Spades", "artist": "Motörhead", "album": "Ágætis byrjun",
                        "comment": "Créée à Paris"},
    }
    frame_of = {field: names[0] for field, names in FIELDS.items()}
    originals = {}
    for name, texts in library.items():
        code_page = "gbk" if name.startswith("chinese") else "cp1252"
        contents = legacy_file([(frame_of[field], text.encode(code_page)) for field, text in texts.items()])
        originals[name] = contents
        open(os.path.join(work, name), "wb").write(contents)
    paths = [os.path.join(work, name) for name in library]
    shown = subprocess.run([lumo_rename, "tags", "--to-unicode", "--code-page", "auto", "--json"] + paths,
                           env=repair_state, check=True, capture_output=True)
    for entry, (name, texts) in zip(json.loads(shown.stdout), library.items()):
        check([text["text"] for text in entry["texts"]] == [t for t in texts.values() if not t.isascii()],
              f"tags --to-unicode shows {name} as {entry['texts']}")
    subprocess.run([lumo_rename, "tags", "--to-unicode", "--code-page", "auto", "--apply"] + paths, env=repair_state,
                   check=True, capture_output=True)
    for name, texts in library.items():
        expect_texts(os.path.join(work, name), texts, f"tags --to-unicode under auto, {name}")
    subprocess.run([lumo_rename, "tags", "--undo"], env=repair_state, check=True, capture_output=True)
    for name in library:
        check(open(os.path.join(work, name), "rb").read() == originals[name],
              f"tags --undo after the repair: {name} is not byte for byte as it was")

    # An ID3v2.4 file in UTF-8 keeps reading right after an edit of one field.
    v24 = os.path.join(work, "v24.mp3")
    shutil.copy(os.path.join(data, "v24-utf8-tdrc.mp3"), v24)
    run([lumo_rename, "tags", "--set-v2=title=七里香", v24])
    expect_texts(v24, {"title": "七里香", "album": "专辑", "comment": "UTF-8 comment 评论", "composer": "作曲 One"},
                 "an ID3v2.4 file edited")

    # Tags from a file name, read by every program, and their undo back to the very bytes. The
    # record of the write stays in the test's own state folder.
    named = os.path.join(work, "周杰伦 - 青花瓷.mp3")
    shutil.copy(os.path.join(data, "apic-uslt.mp3"), named)
    state = dict(os.environ, XDG_STATE_HOME=os.path.join(work, "state"))
    subprocess.run([lumo_rename, "tags", "--from-name", "#1 - #2", "--write", "both", "--apply", named], env=state,
                   check=True, capture_output=True)
    expect_texts(named, {"title": "青花瓷", "artist": "周杰伦"}, "tags --from-name")
    check(other_frames(named) == frames_before, "tags --from-name: the picture, lyrics or user text changed")
    subprocess.run([lumo_rename, "tags", "--undo"], env=state, check=True, capture_output=True)
    check(open(named, "rb").read() == original, "tags --undo: the file is not what it was")

    # JSON names that are not UTF-8 give back their bytes through the surrogate escape.
    odd = os.path.join(os.fsencode(work), b"\xc6\xdf\xff.mp3")
    shutil.copy(os.path.join(data, "id3v1-gbk.mp3"), odd)
    out = subprocess.run([lumo_rename, "tags", "--json", odd], check=True, capture_output=True).stdout
    check(os.fsencode(json.loads(out)[0]["path"]) == odd, f"tags --json: the path does not give back its bytes: {out!r}")
finally:
    shutil.rmtree(work)

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
