#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A rename pass killed inside a cycle (auto order, on a file system that refuses the rename
# flags, so that the cycle goes through a temporary name), and a pass of a file onto its own
# hard link, killed after each call that changes a name. Then an unrelated --rename: it is
# refused, names the unfinished pass and says to run --undo, and renames nothing. Then
# --undo: every name is back with its own content, the hard links are still links, and no
# temporary name is left.
. "$(dirname "$0")/lib.sh"
mkdir music other
echo x >other/x.txt

# names: every name of the folder with its content and inode number, sorted.
names() { (cd music && for name in .* *; do [ -f "$name" ] && echo "$name $(cat "$name") $(stat -c %i "$name")"; done) | sort; }
contents() { names | cut -d' ' -f1,2; }

prepare() {
  rm -rf music && mkdir music
  case $1 in
    cycle) for name in 1 0 2 a; do echo "content of $name" >"music/$name.txt"; done ;;
    link) echo a >music/a.txt && ln music/a.txt music/b.txt && echo a2 >music/a2.txt ;;
  esac
}

declare -A pass=(
  [cycle]="--order auto --base '' --rename music/1.txt music/0.txt music/2.txt music/a.txt"
  [link]="--mode replace --find a --replace-with b --rename music/a.txt music/a2.txt"
)
for scenario in cycle link; do
  eval "arguments=(${pass[$scenario]})"
  prepare "$scenario"
  before=$(contents)
  rm -rf "$state" calls.log
  with_shim LOG="$work/calls.log" REFUSE=rename-flags DIR="$work/music" -- "${arguments[@]}"
  kills=$(grep -n -x -E 'renameat2|linkat|unlinkat' calls.log | cut -d: -f1)
  [ -n "$kills" ] || fault "$scenario: the pass made no call that changes a name"
  tried=0
  for at in $kills; do
    prepare "$scenario"
    rm -rf "$state"
    with_shim AT="$at" MODE=kill-after REFUSE=rename-flags DIR="$work/music" -- "${arguments[@]}"
    [ "$status" -eq 137 ] || { fault "$scenario: the pass was not killed at call $at: $(shown)"; continue; }
    left=$(ls -A music | tr '\n' ' ')
    lumo --base y --rename other/x.txt
    [ "$status" -ne 0 ] && [ -e other/x.txt ] ||
      fault "$scenario, killed after call $at: an unrelated pass ran while the last was unfinished: $(shown)"
    grep -q "did not finish" err.txt && grep -q -- "lumo-rename --undo" err.txt ||
      fault "$scenario, killed after call $at: the refusal names no unfinished pass or no --undo: $(shown)"
    lumo --undo
    [ "$(contents)" = "$before" ] ||
      fault "$scenario, killed after call $at (left: $left): --undo did not give every name back: $(names | tr '\n' ' ') $(shown)"
    if [ "$scenario" = link ] && [ "$(stat -c %i music/a.txt)" != "$(stat -c %i music/b.txt)" ]; then
      fault "link, killed after call $at: a.txt and b.txt are no longer one file"
    fi
    ls -A music | grep -q '\.tmp$' && fault "$scenario, killed after call $at: a temporary name is left: $(ls -A music)"
    tried=$((tried + 1))
  done
  echo "$scenario: killed after each of $tried calls that change a name, then a refused pass and --undo"
done
finish
