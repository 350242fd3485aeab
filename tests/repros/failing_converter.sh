#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# iconv cannot load the module of GBK (a gconv-modules file under GCONV_PATH names one that
# is not there, as on a system whose gconv modules are broken). Every command that needs the
# converter of the code page (GBK, and auto, the default, which tries GBK) fails with a clear
# message and exit 2, and changes nothing: no tag read or written as Latin-1, no mojibake
# name. With the converter whole, the same file is named right, so the check can fail.
. "$(dirname "$0")/lib.sh"
mkdir gconv music
printf 'module\tGBK//\tINTERNAL\t/nonexistent/BROKENGBK\t1\nmodule\tINTERNAL\tGBK//\t/nonexistent/BROKENGBK\t1\n' \
  >gconv/gconv-modules
make_mp3 music/song.mp3 1
# An ID3v1 tag in GBK: artist 周杰伦, title 七里香; and a name in GBK.
/usr/bin/python3 - <<'EOF2'
v1 = b"TAG" + "七里香".encode("gbk").ljust(30, b"\0") + "周杰伦".encode("gbk").ljust(30, b"\0") + \
    b"".ljust(30, b"\0") + b"2004" + b"\0" * 30 + b"\xff"
with open("music/song.mp3", "ab") as f:
    f.write(v1)
open("music/".encode() + "旧名".encode("gbk") + b".txt", "wb").write(b"x")
EOF2
lumo --mode mp3 --prefer v1 --pattern '#1 - #2' music/song.mp3
grep -q '周杰伦 - 七里香.mp3' out.txt || fault "with the converter whole, the name is not the one the tag gives: $(shown)"
before=$(cd music && ls | md5sum; cat song.mp3 | md5sum)
for code_page in "" "--code-page GBK" "--code-page auto"; do
  for command in "tags music/song.mp3" "tags --json music/song.mp3" "tags --to-unicode --apply music/song.mp3" \
    "tags --set-v1 title=七里香 music/song.mp3" "tags --from-name #1 --apply music/song.mp3" \
    "--mode mp3 --prefer v1 --pattern #1-#2 --rename music/song.mp3" "--mode encoding --from GBK --rename music" \
    "--base x music/song.mp3"; do
    read -r -a words <<<"$command"
    read -r -a flags <<<"$code_page"
    if [ "${words[0]}" = tags ]; then
      GCONV_PATH=$work/gconv lumo tags "${flags[@]}" "${words[@]:1}"
    else
      GCONV_PATH=$work/gconv lumo "${flags[@]}" "${words[@]}"
    fi
    where="'$command' ${code_page:-(the default code page)}"
    [ "$status" -eq 2 ] || fault "$where: exit 2 expected: $(shown)"
    grep -q 'converter of code page GBK cannot be loaded' err.txt || fault "$where: no clear message: $(shown)"
    grep -q 'Ö\|Æß' out.txt err.txt && fault "$where: texts read as Latin-1: $(shown)"
    [ "$(cd music && ls | md5sum; cat song.mp3 | md5sum)" = "$before" ] || fault "$where: a file or a name was changed"
  done
done
# A code page whose converter is whole is not held up by the broken one.
GCONV_PATH=$work/gconv lumo tags --code-page WINDOWS-1252 music/song.mp3
[ "$status" -eq 0 ] || fault "another code page was refused as well: $(shown)"
finish
