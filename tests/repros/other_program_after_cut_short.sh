#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A tag write that grows the tag in place (--in-place) killed before it touched the file;
# then another tagger (mutagen) edits the file; then a plain `lumo-rename tags FILE`.
#
# The other program's edit stays byte for byte, whatever length it leaves the file (shorter
# than the old file, between the old and the new length, or the new length exactly), and
# the read says the file was changed since and left alone. The same after a kill in the
# middle of the write, when the other program then rewrites the whole file.
. "$(dirname "$0")/lib.sh"

make_mp3 a.mp3 2
lumo tags --set-v2 title=old a.mp3
rm -rf "$state"
cp a.mp3 old.mp3
old_size=$(stat -c %s old.mp3)
comment=$(printf 'L%.0s' $(seq 3000))
write=(tags --in-place --set-v2 "comment=$comment" a.mp3)
lumo "${write[@]}"
cp a.mp3 new.mp3
new_size=$(stat -c %s new.mp3)
rm -rf "$state"

# theirs SIZE: mutagen saves a title of its own, drops the comment, and adds lyrics that
# bring the file to SIZE bytes, in place, as it does.
theirs() {
  /usr/bin/python3 - "$1" <<'EOF'
import os, sys
from mutagen.id3 import ID3, TIT2, USLT
wanted = int(sys.argv[1])
tag = ID3("a.mp3")
tag.add(TIT2(encoding=3, text="theirs"))
tag.delall("COMM")
tag.add(USLT(encoding=3, lang="eng", desc="", text="la"))
tag.save("a.mp3", padding=lambda info: 0)
grow = wanted - os.path.getsize("a.mp3")
if grow < 0:
    raise SystemExit(f"mutagen cannot make the file as small as {wanted}: {os.path.getsize('a.mp3')}")
tag.setall("USLT", [USLT(encoding=3, lang="eng", desc="", text="la" + "a" * grow)])
tag.save("a.mp3", padding=lambda info: 0)
assert os.path.getsize("a.mp3") == wanted, os.path.getsize("a.mp3")
EOF
}

cp old.mp3 a.mp3
first_write=$(call_number pwrite "${write[@]}")
for kill in "before:$first_write" "after:$first_write"; do
  for size in $((old_size - 200)) $(((old_size + new_size) / 2)) "$new_size" $((new_size + 100)); do
    cp old.mp3 a.mp3
    rm -rf "$state"
    with_shim AT="${kill#*:}" MODE="kill-${kill%%:*}" -- "${write[@]}" 2>/dev/null
    [ "$status" -eq 137 ] || fault "the write was not killed ($kill): $(shown)"
    [ "${kill%%:*}" = after ] || cmp -s a.mp3 old.mp3 || fault "the write touched the file before the kill ($kill)"
    theirs "$size" || { fault "mutagen could not make a file of $size bytes"; continue; }
    cp a.mp3 theirs.mp3
    lumo tags a.mp3
    cmp -s a.mp3 theirs.mp3 || fault "kill $kill, their file of $size bytes: their edit was undone: $(shown)"
    grep -q "another program changed the file since" err.txt ||
      fault "kill $kill, their file of $size bytes: the read does not say the file changed since: $(shown)"
    echo "kill $kill, their file of $size bytes (old $old_size, new $new_size): $(cmp -s a.mp3 theirs.mp3 && echo kept)"
  done
done
finish
