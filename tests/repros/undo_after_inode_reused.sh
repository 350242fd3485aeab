#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A rename pass, then the renamed file is deleted and another program makes a new file of the
# same name (on ext4 it often gets the freed inode number). --undo must not take that other
# file for the one the pass renamed: it is left under its name, and the undo says the
# renamed file is gone.
. "$(dirname "$0")/lib.sh"
mkdir music
reused=0
for round in 1 2 3 4 5; do
  rm -rf music "$state" && mkdir music
  echo "the user's song" >music/song.txt
  lumo --base renamed --rename music/song.txt
  [ "$status" -eq 0 ] || fault "the pass failed: $(shown)"
  inode=$(stat -c %i music/renamed0.txt)
  rm music/renamed0.txt
  echo "another program's file" >music/renamed0.txt
  [ "$(stat -c %i music/renamed0.txt)" = "$inode" ] && reused=$((reused + 1))
  lumo --undo
  if [ -e music/song.txt ]; then
    [ "$(stat -c %i music/song.txt)" = "$inode" ] &&
      known_fault "--undo renamed another file that took the inode number of the renamed one (the rename record keeps no birth time)"
    fault "round $round: --undo made a song.txt: $(ls music) $(shown)"
  fi
  [ "$(cat music/renamed0.txt)" = "another program's file" ] || fault "round $round: the other file was touched"
done
finish "5 rounds; the new file took the freed inode number in $reused"
