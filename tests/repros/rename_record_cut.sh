#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The record of a finished rename pass of three files, cut at every line of it and inside
# each, then --undo. Its entries all reach the disk before the first file is renamed, so a cut
# inside them is damage: the files of the whole entries before the cut get their old names,
# the cut is reported with the record's path, exit 1, and the record is kept. A cut in the
# outcome lines after them (a pass killed there leaves that too) loses nothing: every file
# is found by its identity and gets its old name. No file is ever lost or misnamed.
. "$(dirname "$0")/lib.sh"
mkdir music
record=$state/last-rename.record
fresh() {
  rm -rf music "$state" && mkdir music
  for name in a b c; do echo "$name" >"music/$name.txt"; done
  lumo --base n --rename music/a.txt music/b.txt music/c.txt
  [ "$status" -eq 0 ] || fault "the pass failed: $(shown)"
}
fresh
size=$(stat -c %s "$record")
# The offsets where the entries' lines end (the header's first).
ends=$(LC_ALL=C awk '{ total += length($0) + 1; print total - 1 }' "$record" | tr '\n' ' ')
read -r -a ends <<<"$ends"
entries_end=${ends[3]}
for ((cut = ends[0] + 1; cut < size; cut += 7)); do
  fresh
  head -c "$cut" "$record" >cut.record && cp cut.record "$record"
  lumo --undo
  where="cut at byte $cut of $size"
  [ "$(cat music/* | sort | tr -d '\n')" = abc ] || fault "$where: a file was lost: $(ls music)"
  for name in a b c; do
    [ "$(cat "music/$name.txt" 2>/dev/null || cat "music/n$(printf '%s' "$name" | tr abc 012).txt")" = "$name" ] ||
      fault "$where: $name stands under neither its old name nor its new one: $(ls music)"
  done
  if [ "$cut" -lt "$entries_end" ]; then
    # The whole entries before the cut are those whose line ends before it.
    whole=0
    for line in 1 2; do [ "${ends[$line]}" -lt "$cut" ] && whole=$line; done
    back=$(for name in a b c; do [ -e "music/$name.txt" ] && echo "$name"; done | wc -l)
    [ "$back" -eq "$whole" ] || fault "$where: $back files got their old names, the whole entries are $whole: $(shown)"
    [ "$status" -eq 1 ] || fault "$where: exit 1 expected: $(shown)"
    grep -qF "$record" err.txt || fault "$where: the record is not named: $(shown)"
    [ -e "$record" ] || fault "$where: the damaged record was removed"
  else
    [ "$(ls music | tr '\n' ' ')" = "a.txt b.txt c.txt " ] || fault "$where: not every name is back: $(ls music) $(shown)"
  fi
done
finish "the record cut at every seventh byte"
