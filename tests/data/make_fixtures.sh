#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the MP3 fixtures of this directory once; they are committed, so the tests never run
# this. Needs Debian's eyed3, id3v2, ffmpeg and python3-mutagen (mid3v2), and python3.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Three MPEG-1 Layer III frames of silence: 32 kbit/s, 32 kHz, mono, 144 bytes each.
python3 -c 'import sys; sys.stdout.buffer.write((b"\xff\xfb\x18\xc4" + bytes(140)) * 3)' > "$work/audio.mp3"
# A 1x1 PNG for the cover picture.
python3 - "$work/cover.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(b"\x00\xff\x00\x00")) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
fresh() { cp "$work/audio.mp3" "$1"; }
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
big5() { printf '%s' "$1" | iconv -f UTF-8 -t BIG5; }
cp1252() { printf '%s' "$1" | iconv -f UTF-8 -t WINDOWS-1252; }

fresh v23-utf16-chinese.mp3
eyeD3 -Q --no-color --v2 --to-v2.3 --encoding utf16 -t "七里香" -a "周杰伦" -A "七里香" -n 3 -N 10 \
  --recording-date 2004 -G "Pop" -c "好听的歌" v23-utf16-chinese.mp3 > /dev/null

fresh v24-utf8-tdrc.mp3
mid3v2 -t "Ünïcode 歌" -a "Artist A" -A "专辑" -y 2004-08-03 -T 3/10 -g "(17)" \
  -c ":UTF-8 comment 评论:eng" --TCOM "作曲 One" v24-utf8-tdrc.mp3

fresh gbk-encoding0.mp3
id3v2 -2 -t "$(gbk 七里香)" -a "$(gbk 周杰伦)" -A "$(gbk 专辑名)" -y 2004 -T 3 -g 13 \
  -c "$(gbk 评论)" gbk-encoding0.mp3

fresh apic-uslt.mp3
printf '第一行\nsecond line\n' > "$work/lyrics.txt"
eyeD3 -Q --no-color --v2 --to-v2.3 --encoding utf16 -t "Cover" -a "Lyricist" \
  --add-image "$work/cover.png:FRONT_COVER:封面" --add-lyrics "$work/lyrics.txt:歌词:chi" \
  --user-text-frame "心情:快乐" apic-uslt.mp3 > /dev/null

fresh id3v1-gbk.mp3
id3v2 -1 -t "$(gbk 七里香)" -a "$(gbk 周杰伦)" -A "$(gbk 专辑)" -y 2004 -T 7 -g 17 \
  -c "$(gbk 好听)" id3v1-gbk.mp3

fresh id3v1-v10.mp3
id3v2 -1 -t "  Padded Title  " -a "Artist" -y 1999 -c "a comment of thirty bytes long" id3v1-v10.mp3

# ffmpeg writes its ID3v1 block in UTF-8. Without an ID3v2 tag it takes the ID3v2 frame
# names as keys.
ffmpeg -hide_banner -loglevel error -y -i "$work/audio.mp3" -c copy -id3v2_version 0 -write_id3v1 1 \
  -write_xing 0 -metadata TIT2="七里香" -metadata TPE1="周杰伦" -metadata TALB="Café" -metadata TDRC=2004 \
  -metadata TRCK=7 -metadata TCON=Pop -metadata comment="好听" -f mp3 id3v1-ffmpeg-utf8.mp3

fresh id3v1-windows1252.mp3
id3v2 -1 -t "$(cp1252 'Café Müller')" -a "$(cp1252 'Björk')" -A "$(cp1252 'Señor Coconut')" -y 1999 -T 4 \
  -g 8 -c "$(cp1252 'Grüße, œuvre')" id3v1-windows1252.mp3

fresh big5-both.mp3
id3v2 -1 -t "$(big5 七里香)" -a "$(big5 周杰倫)" -A "$(big5 葉惠美)" -y 2004 -T 3 -g 13 -c "$(big5 好聽)" big5-both.mp3
id3v2 -2 -t "$(big5 七里香)" -a "$(big5 周杰倫)" -A "$(big5 葉惠美)" -y 2004 -T 3 -g 13 -c "$(big5 好聽)" big5-both.mp3

# No Debian tool writes ID3v2.2 (mutagen, eyeD3 and id3lib read it but write 2.3/2.4), so
# this one is put together here byte by byte; mid3v2 --list and eyeD3 read it back.
python3 - "$work/audio.mp3" v22.mp3 <<'PY'
import struct, sys
def frame(fid, data):
    return fid + struct.pack(">I", len(data))[1:] + data
frames = (frame(b"TT2", b"\x00Title 2.2") + frame(b"TP1", b"\x01\xff\xfe" + "周杰伦".encode("utf-16-le"))
          + frame(b"TAL", b"\x00Album") + frame(b"TYE", b"\x001999") + frame(b"TRK", b"\x005/9")
          + frame(b"TCO", b"\x00(13)") + frame(b"COM", b"\x00eng\x00comment 2.2")
          + frame(b"PIC", b"\x00PNG\x03\x00" + b"\x89PNG-not-really")
          + frame(b"ULT", b"\x00eng\x00la la la"))
body = frames + bytes(32)
size = len(body)
syncsafe = bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
audio = open(sys.argv[1], "rb").read()
open(sys.argv[2], "wb").write(b"ID3\x02\x00\x00" + syncsafe + body + audio)
PY
