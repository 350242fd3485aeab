#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A replacing tag write (the tag grows through a new file) of a sparse file of 3 GiB (a song,
# then a hole, then an ID3v1 block): the new file keeps the holes. Its blocks on the disk
# (st_blocks) grow by no more than the new tag's, and its bytes are the old ones after the tag.
. "$(dirname "$0")/lib.sh"
long_test
make_mp3 a.mp3 5
lumo tags --set-v2 title=old a.mp3
truncate -s $((3 * 1024 * 1024 * 1024 - 128)) a.mp3
lumo tags --set-v1 title=sparse a.mp3
[ "$(stat -c %s a.mp3)" -eq $((3 * 1024 * 1024 * 1024)) ] || fault "the file is not 3 GiB: $(stat -c %s a.mp3)"
before=$(stat -c %b a.mp3)
inode=$(stat -c %i a.mp3)
tag_bytes=$(( $(head -c 10 a.mp3 | od -An -tu1 | awk '{print ($7*2097152)+($8*16384)+($9*128)+$10+10}') ))
tail -c +$((tag_bytes + 1)) a.mp3 | md5sum >audio-before.txt
comment=$(printf 'L%.0s' $(seq 6000))
start=$(date +%s.%N)
lumo tags --set-v2 "comment=$comment" a.mp3
seconds=$(echo "$(date +%s.%N) - $start" | bc)
[ "$status" -eq 0 ] || fault "the write failed: $(shown)"
[ "$(stat -c %i a.mp3)" != "$inode" ] || fault "the file was written in place, not replaced: the script tries nothing"
after=$(stat -c %b a.mp3)
echo "blocks (512 bytes) before $before, after $after; the write took $seconds s"
# The tag grew by about 8 KB (its padding included): 64 blocks, and as many again for
# where the file system puts them.
[ "$after" -le $((before + 128)) ] || fault "the file grew from $before to $after blocks: its holes were filled"
new_tag_bytes=$(( $(head -c 10 a.mp3 | od -An -tu1 | awk '{print ($7*2097152)+($8*16384)+($9*128)+$10+10}') ))
tail -c +$((new_tag_bytes + 1)) a.mp3 | md5sum | cmp -s - audio-before.txt || fault "the bytes after the tag changed"
finish
