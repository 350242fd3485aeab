# SPDX-License-Identifier: GPL-3.0-or-later
"""Tags an audio file the way users' other programs do, for the tests: mutagen (Debian's
python3-mutagen), never TagLib, so that what the program reads was not written by the library
it reads with.

Usage: tag_with_mutagen.py FILE [--cover PNG] [--info] FIELD=TEXT...
       tag_with_mutagen.py --read FILE   (prints FIELD=TEXT lines of the file's own tag, and
                                          "pictures=N")
FIELD: artist title album track year genre comment. --cover adds a front cover picture where
the format has one. --info writes a WAV file's fields into a RIFF INFO chunk, as ffmpeg and
Windows do, instead of an ID3v2 chunk. FIELD:CODEPAGE=TEXT (artist:gbk=周杰伦) stores the
text's bytes in that code page, as old Windows taggers did, in an APEv2 tag or an INFO chunk."""

import struct
import sys

import mutagen
from mutagen.apev2 import APEValue, BINARY, TEXT, _APEValue
from mutagen.asf import ASF
from mutagen.flac import FLAC, Picture
from mutagen.id3 import APIC, COMM, ID3FileType, TALB, TCON, TDRC, TIT2, TPE1, TRCK
from mutagen.mp4 import MP4, MP4Cover

VORBIS = {"artist": "ARTIST", "title": "TITLE", "album": "ALBUM", "track": "TRACKNUMBER", "year": "DATE",
          "genre": "GENRE", "comment": "COMMENT"}
APE = {"artist": "Artist", "title": "Title", "album": "Album", "track": "Track", "year": "Year", "genre": "Genre",
       "comment": "Comment"}
ASF_KEYS = {"artist": "Author", "title": "Title", "album": "WM/AlbumTitle", "track": "WM/TrackNumber",
            "year": "WM/Year", "genre": "WM/Genre", "comment": "Description"}
MP4_KEYS = {"artist": "\xa9ART", "title": "\xa9nam", "album": "\xa9alb", "year": "\xa9day", "genre": "\xa9gen",
            "comment": "\xa9cmt"}
ID3_FRAMES = {"artist": TPE1, "title": TIT2, "album": TALB, "track": TRCK, "year": TDRC, "genre": TCON}
INFO = {"artist": b"IART", "title": b"INAM", "album": b"IPRD", "track": b"ITRK", "year": b"ICRD", "genre": b"IGNR",
        "comment": b"ICMT"}


class LegacyApeText(_APEValue):
    """A text item of a code page's bytes, which mutagen itself refuses to write."""
    kind = TEXT

    def _validate(self, value):
        return value

    def _write(self):
        return self.value


def stored(text, code_page):
    return text.encode(code_page) if code_page else text.encode("utf-8")


def write_info(path, fields):
    """Appends a LIST INFO chunk to a WAV file and mends the RIFF size (mutagen writes ID3 only)."""
    body = b"INFO"
    for field, (text, code_page) in fields.items():
        data = stored(text, code_page) + b"\0"
        body += INFO[field] + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
    with open(path, "r+b") as f:
        f.seek(0, 2)
        f.write(b"LIST" + struct.pack("<I", len(body)) + body)
        size = f.tell() - 8
        f.seek(4)
        f.write(struct.pack("<I", size))


def read(path):
    audio = mutagen.File(path)
    tags = audio.tags if audio is not None and audio.tags is not None else {}
    found = {}
    pictures = 0
    if isinstance(audio, MP4):
        for field, key in MP4_KEYS.items():
            if key in tags:
                found[field] = str(tags[key][0])
        if "trkn" in tags:
            found["track"] = str(tags["trkn"][0][0])
        pictures = len(tags.get("covr", []))
    elif isinstance(audio, ASF):
        for field, key in ASF_KEYS.items():
            if key in tags:
                found[field] = str(tags[key][0])
    elif type(audio).__name__ in ("MonkeysAudio", "WavPack", "Musepack"):
        for field, key in APE.items():
            if key in tags:
                found[field] = str(tags[key])
        pictures = sum(1 for key in tags.keys() if key.lower().startswith("cover art"))
    elif hasattr(tags, "getall"):  # ID3
        for field, frame in ID3_FRAMES.items():
            name = frame.__name__
            if name in tags:
                found[field] = str(tags[name].text[0])
        comments = tags.getall("COMM")
        if comments:
            found["comment"] = str(comments[0].text[0])
        pictures = len(tags.getall("APIC"))
    else:
        for field, key in VORBIS.items():
            if key in tags:
                found[field] = tags[key][0]
        pictures = len(getattr(audio, "pictures", []))
    for field in sorted(found):
        print(field + "=" + found[field])
    print("pictures=%d" % pictures)


def main():
    args = sys.argv[1:]
    if args[0] == "--read":
        read(args[1])
        return
    path = args.pop(0)
    cover = None
    info = False
    fields = {}
    while args:
        arg = args.pop(0)
        if arg == "--cover":
            cover = open(args.pop(0), "rb").read()
        elif arg == "--info":
            info = True
        else:
            key, _, value = arg.partition("=")
            key, _, code_page = key.partition(":")
            fields[key] = (value, code_page)
    if info:
        write_info(path, fields)
        return
    audio = mutagen.File(path)
    if audio is None:
        sys.exit("mutagen does not know " + path)
    ape = type(audio).__name__ in ("MonkeysAudio", "WavPack", "Musepack")
    if not ape and any(code_page for _, code_page in fields.values()):
        sys.exit("code-page bytes go only into APEv2 tags and INFO chunks")
    if ape:
        if audio.tags is None:
            audio.add_tags()
        for field, (text, code_page) in fields.items():
            audio.tags[APE[field]] = LegacyApeText(stored(text, code_page)) if code_page else text
        if cover:
            audio.tags["Cover Art (Front)"] = APEValue(b"cover.png\0" + cover, BINARY)
        audio.save()
        return
    fields = {field: text for field, (text, _) in fields.items()}
    if isinstance(audio, ID3FileType) or type(audio).__name__ in ("AIFF", "WAVE"):
        if audio.tags is None:
            audio.add_tags()
        for field, text in fields.items():
            if field == "comment":
                audio.tags.add(COMM(encoding=3, lang="eng", desc="", text=text))
            else:
                audio.tags.add(ID3_FRAMES[field](encoding=3, text=text))
        if cover:
            audio.tags.add(APIC(encoding=3, mime="image/png", type=3, desc="cover", data=cover))
    elif isinstance(audio, MP4):
        if audio.tags is None:
            audio.add_tags()
        for field, text in fields.items():
            if field == "track":
                audio.tags["trkn"] = [(int(text.split("/")[0]), 0)]
            else:
                audio.tags[MP4_KEYS[field]] = [text]
        if cover:
            audio.tags["covr"] = [MP4Cover(cover, imageformat=MP4Cover.FORMAT_PNG)]
    elif isinstance(audio, ASF):
        for field, text in fields.items():
            audio.tags[ASF_KEYS[field]] = [text]
    else:  # FLAC and the Ogg codecs: a Vorbis comment
        if audio.tags is None:
            audio.add_tags()
        for field, text in fields.items():
            audio.tags[VORBIS[field]] = [text]
        if cover and isinstance(audio, FLAC):
            picture = Picture()
            picture.type = 3
            picture.mime = "image/png"
            picture.data = cover
            audio.add_picture(picture)
    audio.save()


main()
