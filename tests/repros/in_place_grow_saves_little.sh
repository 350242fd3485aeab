#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A tag write that grows the tag in place (--in-place) of a song of 4 MiB: the journal saves
# only the bytes the write overwrites, not the whole file (the audio moves, but its bytes are
# in the file itself throughout). The journal stays well under the file's size at every
# moment it is looked at, and tags --undo gives the file back byte for byte.
. "$(dirname "$0")/lib.sh"
make_mp3 a.mp3 520 # 520 s at 64 kbit/s: about 4 MiB
lumo tags --set-v2 title=old a.mp3
rm -rf "$state"
cp a.mp3 old.mp3
size=$(stat -c %s a.mp3)
comment=$(printf 'L%.0s' $(seq 3000))
# The largest size the journal reaches, looked at while the write runs.
largest=0
"$LUMO_RENAME" tags --in-place --set-v2 "comment=$comment" a.mp3 >out.txt 2>err.txt &
writer=$!
while kill -0 "$writer" 2>/dev/null; do
  for journal in "$state"/*.journal; do
    [ -f "$journal" ] && now=$(stat -c %s "$journal" 2>/dev/null) && [ "${now:-0}" -gt "$largest" ] && largest=$now
  done
done
wait "$writer"
status=$?
[ "$status" -eq 0 ] || fault "the write failed: $(shown)"
now=$(stat -c %s "$(journal)")
[ "$now" -gt "$largest" ] && largest=$now
echo "file $size bytes, tag grown by about 3 KB; the journal reached $largest bytes"
[ "$largest" -lt $((size / 4)) ] ||
  known_fault "the in-place grow saves $largest bytes of a $size-byte file into the journal (the grow window is being built)"
lumo tags --undo
cmp -s a.mp3 old.mp3 || fault "tags --undo did not give the file back byte for byte: $(shown)"
finish
