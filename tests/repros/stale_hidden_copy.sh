#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A replacing tag write (the tag grows, so the new file is made beside the old one and
# renamed over it) killed at each call from the copy's creation to its rename. Then one later
# access that takes the file's lock: a read (tags FILE), tags --recover, or an ID3v1 write
# in place. After it, no hidden copy (.NAME.lumo-XXXXXX) is left, and the file is the old
# one or the new one, byte for byte.
. "$(dirname "$0")/lib.sh"
mkdir music
make_mp3 music/a.mp3 2
lumo tags --set-v2 title=old music/a.mp3
cp music/a.mp3 old.mp3
comment=$(printf 'L%.0s' $(seq 3000))
write=(tags --set-v2 "comment=$comment" music/a.mp3)
rm -rf "$state"
lumo "${write[@]}"
cp music/a.mp3 new.mp3
cp old.mp3 music/a.mp3
rm -rf "$state" calls.log
with_shim LOG="$work/calls.log" DIR="$work/music" -- "${write[@]}"
# Every call of the write up to its rename.
rename=$(grep -n -x -E 'rename|renameat2' calls.log | head -1 | cut -d: -f1)
[ -n "$rename" ] || fault "no rename found in the write's calls"
accesses=("tags music/a.mp3" "tags --recover music/a.mp3" "tags --set-v1 title=v1 music/a.mp3")
tried=0
copies=0
for ((at = 1; at < rename; at++)); do
  access=${accesses[$((tried % 3))]}
  cp old.mp3 music/a.mp3
  rm -rf "$state"
  with_shim AT="$at" MODE=kill-after DIR="$work/music" -- "${write[@]}"
  [ "$status" -eq 137 ] || fault "the write was not killed at call $at: $(shown)"
  ls -A music | grep -q '^\.a\.mp3\.lumo-' && copies=$((copies + 1))
  read -r -a words <<<"$access"
  lumo "${words[@]}"
  left=$(ls -A music | grep '^\.a\.mp3\.lumo-')
  [ -z "$left" ] || fault "killed after call $at, then '$access': the hidden copy is left: $left"
  if [ "${words[1]}" != --set-v1 ]; then
    cmp -s music/a.mp3 old.mp3 || cmp -s music/a.mp3 new.mp3 ||
      fault "killed after call $at, then '$access': the file is neither old nor new: $(shown)"
  fi
  tried=$((tried + 1))
done
[ "$copies" -gt 0 ] || fault "no kill left a hidden copy: the script tries nothing"
finish "killed at $tried calls ($copies left a hidden copy), each followed by one access"
