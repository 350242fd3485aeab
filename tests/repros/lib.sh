# SPDX-License-Identifier: GPL-3.0-or-later
# What the repro scripts written in bash share (sourced): a fresh folder with a state and a
# config folder of its own, lumo-rename run there, the fault shim of tests/cli, and a tally
# of what went wrong. The program comes from LUMO_RENAME, the shim from LUMO_FAULT_SHIM.
set -u
: "${LUMO_RENAME:?LUMO_RENAME names the lumo-rename to try}"
work=$(mktemp -d "${TMPDIR:-/tmp}/lumo-repro-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config LC_ALL=C.UTF-8
# A sanitizer's stop exits 86, never to be taken for the program's own exit 1.
export ASAN_OPTIONS=verify_asan_link_order=0:exitcode=86 UBSAN_OPTIONS=exitcode=86
state=$XDG_STATE_HOME/lumo-renamer
faults=0
cd "$work" || exit 1

fault() {
  echo "FAULT: $*"
  faults=$((faults + 1))
}

# check CONDITION... -- TEXT: a fault named TEXT unless the command CONDITION succeeds.
check() {
  local condition=()
  while [ "$1" != -- ]; do
    condition+=("$1")
    shift
  done
  shift
  "${condition[@]}" || fault "$*"
}

# lumo ARGS...: runs the program; its exit status in $status, what it wrote in out.txt and
# err.txt. A crash (a signal, a sanitizer's report, an abort) is a fault whatever was asked.
lumo() {
  "$LUMO_RENAME" "$@" >out.txt 2>err.txt
  status=$?
  if [ "$status" -eq 86 ] || [ "$status" -ge 128 ] ||
    grep -qE 'Sanitizer|runtime error:|terminate called|bad_alloc' err.txt; then
    fault "lumo-rename $* crashed (exit $status): $(cat err.txt)"
  fi
}

# shown: what the last run printed, for a fault's text.
shown() { printf 'exit %s\n%s\n%s' "$status" "$(cat out.txt)" "$(cat err.txt)"; }

# with_shim SETTING=VALUE... -- ARGS...: the program with the fault shim preloaded, the
# settings as LUMO_FAULT_SETTING; counting begins at the first call under the folder (or
# DIR=...). A kill is what was asked for, so it is no fault; the status is in $status.
with_shim() {
  local settings=(LD_PRELOAD="${LUMO_FAULT_SHIM:?LUMO_FAULT_SHIM names the fault shim}" LUMO_FAULT_DIR="$work")
  while [ "$1" != -- ]; do
    settings+=("LUMO_FAULT_$1")
    shift
  done
  shift
  # In the background, so that the shell does not tell of the kill.
  env "${settings[@]}" "$LUMO_RENAME" "$@" >out.txt 2>err.txt &
  { wait $!; } 2>/dev/null
  status=$?
}

# call_number NAME ARGS...: the number the shim gives the first call NAME in a run of ARGS
# (the state folder is left as that run leaves it).
call_number() {
  local name=$1
  shift
  rm -f "$work/calls.log"
  with_shim LOG="$work/calls.log" -- "$@"
  grep -n -m1 -x "$name" "$work/calls.log" | cut -d: -f1
}

# make_mp3 NAME [SECONDS] [FREQUENCY]: a real MP3 file, made by ffmpeg.
make_mp3() {
  ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=${3:-440}:duration=${2:-2}" -b:a 64k "$1"
}

journal() { ls "$state"/*.journal 2>/dev/null | tail -1; }

finish() {
  [ $# -gt 0 ] && echo "$*"
  if [ "$faults" -gt 0 ]; then
    echo "$(basename "$0"): $faults faults"
    exit 1
  fi
  echo "$(basename "$0"): as asked"
  exit 0
}

# known_fault REASON: ends a script whose fault is known and being mended elsewhere; ctest
# shows it as skipped with the reason, and once it is mended the script passes.
known_fault() {
  echo "EXPECTED FAILURE ($*)"
  exit 77
}

# long_test: ends a script that takes minutes or gigabytes unless LUMO_LONG_TESTS=1.
long_test() {
  if [ "${LUMO_LONG_TESTS:-0}" != 1 ]; then
    echo "a long test: set LUMO_LONG_TESTS=1 to run it"
    exit 77
  fi
}
