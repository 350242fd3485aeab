#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The help of lumo-rename tags says which writes go in place and which replace the file, and
# each write does what it says: the file keeps its inode when written in place, and gets a
# new one when replaced.
. "$(dirname "$0")/lib.sh"
lumo tags --help
help=$(tr '\n' ' ' <out.txt | tr -s ' ')
for words in "an ID3v1 block alone" "more than one name" "with --in-place are written in place" \
  "A tag that fits the room of the old one" "must grow (or go) is written through a new file"; do
  grep -qF "$words" <<<"$help" || fault "the help does not say: $words"
done
make_mp3 plain.mp3 1
lumo tags --set-v2 title=old plain.mp3
long=$(printf 'L%.0s' $(seq 3000))
# write FLAGS... -- EXPECTED: each write on a fresh copy of plain.mp3; EXPECTED is "kept"
# (the same inode) or "new" (another).
while IFS='|' read -r flags expected linked; do
  cp plain.mp3 a.mp3
  rm -f b.mp3
  [ "$linked" = linked ] && ln a.mp3 b.mp3
  before=$(stat -c %i a.mp3)
  read -r -a words <<<"$flags"
  lumo tags "${words[@]}" a.mp3
  [ "$status" -eq 0 ] || fault "tags $flags failed: $(shown)"
  after=$(stat -c %i a.mp3)
  got=$([ "$before" = "$after" ] && echo kept || echo new)
  [ "$got" = "$expected" ] || fault "tags $flags ${linked}: the inode is $got, the help says $expected"
  [ "$linked" = linked ] && ! cmp -s a.mp3 b.mp3 && fault "tags $flags: the other name no longer shows the new bytes"
  echo "tags ${flags:0:40} ${linked:-}: inode $got"
done <<EOF2
--set-v1 title=v1|kept|
--remove-v1|kept|
--set-v2 title=short|kept|
--set-v2 comment=$long|new|
--in-place --set-v2 comment=$long|kept|
--set-v2 comment=$long|kept|linked
--remove-v2|new|
EOF2
finish
