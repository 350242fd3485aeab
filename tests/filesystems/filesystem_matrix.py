#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""lumo-rename on one of the file systems music lives on, mounted from a small sparse image:
the rename pass (a swap and a cycle in the order "auto", a change of letter case only, names
the file system refuses), its undo, a pass killed at each of its moves, a target that another
program creates while the pass runs, tag writes in place and through a new file, and the kept
tags of the MP3 page under the file system's clock. Every file is counted and hashed before
and after each step: nothing may be lost, and every refusal must carry its reason.

Usage: filesystem_matrix.py FILE_SYSTEM LUMO_RENAME FAULT_SHIM TAG_CACHE_PROBE
FILE_SYSTEM is one of exfat, ntfs, ext4-casefold, xfs, btrfs. Mounting takes root; without it,
or without the file system's tools or the kernel's support, the run is skipped (exit 77) with
the reason. Every mount and loop device is taken away again, also when a check fails.
"""

import contextlib
import hashlib
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import eyed3
import mutagen.id3

SKIPPED = 77
REFUSED_NAME = "文件名不合法"
TOO_LONG = "文件名过长"
TEMPORARY_PREFIX = ".lumo-rename-"


class Skip(Exception):
    pass


def which(*tools):
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        raise Skip("missing " + ", ".join(missing) + " (scripts/install-deps test installs them)")


def kernel_has(file_system):
    with open("/proc/filesystems") as listing:
        return any(line.split()[-1] == file_system for line in listing if line.strip())


def run(command, **options):
    return subprocess.run(command, check=True, capture_output=True, **options)


# Each file system: how its image is made (`mkfs`, the image's path last) and mounted (`mount`,
# the device and the folder last; by default the kernel's, of the type `kernel` or its name), and
# what it refuses. `refused` are
# (old name, the naming options that make the refused name, the reason the pass must give).
LONG_BYTES = "x" * 252 + ".txt"  # 256 bytes: too long where a name is 255 bytes at most
LONG_UNITS = "é" * 252 + ".txt"  # 256 UTF-16 units, 508 bytes: too long for exFAT and NTFS too


def replacing(find, text):
    return ["--mode", "replace", "--case-sensitive", "--find", find, "--replace-with", text]


FILE_SYSTEMS = {
    "exfat": {
        "size": 64,
        "mkfs": ["mkfs.exfat"],  # mounted by the kernel when it has exfat, otherwise by exfat-fuse
        "case_insensitive": True,
        "utf16_names": True,
        "refused": [
            ("colon.txt", replacing("colon", "a:b"), REFUSED_NAME),
            ("question.txt", replacing("question", "why?"), REFUSED_NAME),
            ("long.txt", replacing("long", "é" * 252), TOO_LONG),
        ],
    },
    # As desktops mount a Windows disk: names Windows cannot open are refused.
    "ntfs": {
        "size": 64,
        "mkfs": ["mkfs.ntfs", "--quick", "--force", "--quiet"],
        "mount": ["ntfs-3g", "-o", "windows_names"],
        "case_insensitive": False,
        "utf16_names": True,
        "refused": [
            ("colon.txt", replacing("colon", "a:b"), REFUSED_NAME),
            ("dot.txt", ["--mode", "insert", "--ext-text", ".", "--ext-at", "end"], REFUSED_NAME),
            ("space.txt", ["--mode", "insert", "--ext-text", " ", "--ext-at", "end"], REFUSED_NAME),
            ("device.txt", replacing("device", "CON"), REFUSED_NAME),
            ("long.txt", replacing("long", "é" * 252), TOO_LONG),
        ],
    },
    "ext4-casefold": {
        "size": 64,
        "mkfs": ["mkfs.ext4", "-q", "-F", "-O", "casefold"],
        "tools": ["chattr"],
        "kernel": "ext4",
        "case_insensitive": True,
        "refused": [("long.txt", replacing("long", "x" * 252), TOO_LONG)],
    },
    "xfs": {
        "size": 300,  # the least mkfs.xfs makes
        "mkfs": ["mkfs.xfs", "-q", "-f", "-m", "reflink=1"],
        "case_insensitive": False,
        "refused": [("long.txt", replacing("long", "x" * 252), TOO_LONG)],
    },
    "btrfs": {
        "size": 128,
        "mkfs": ["mkfs.btrfs", "-q", "-f"],
        "case_insensitive": False,
        "refused": [("long.txt", replacing("long", "x" * 252), TOO_LONG)],
    },
}


def attach(image):
    """A loop device for the image; a few tries, as other runs may take the free one first."""
    for attempt in range(5):
        result = subprocess.run(["losetup", "--find", "--show", image], capture_output=True, text=True)
        if result.returncode == 0:
            return result.stdout.strip()
        time.sleep(0.2 * (attempt + 1))
    raise Skip("no loop device: " + result.stderr.strip())


def detach(device):
    for _ in range(50):
        if subprocess.run(["losetup", "--detach", device], capture_output=True).returncode == 0:
            return
        time.sleep(0.1)  # a FUSE daemon that has not let go yet
    print(f"warning: {device} could not be detached", file=sys.stderr)


def unmount(folder):
    for _ in range(50):
        if subprocess.run(["umount", folder], capture_output=True).returncode == 0:
            return
        time.sleep(0.1)
    subprocess.run(["umount", "--lazy", folder], capture_output=True)


@contextlib.contextmanager
def mounted(name, scratch):
    """Makes, mounts and yields the folder to work in; unmounts and detaches on the way out."""
    spec = FILE_SYSTEMS[name]
    image = os.path.join(scratch, name + ".img")
    point = os.path.join(scratch, "mount")
    os.mkdir(point)
    with open(image, "wb") as file:
        file.truncate(spec["size"] << 20)
    which("losetup", "mount", "umount")
    which(spec["mkfs"][0], *spec.get("tools", []))
    mount = spec.get("mount", ["mount", "-t", spec.get("kernel", name)])
    if name == "exfat" and not kernel_has("exfat"):
        which("mount.exfat-fuse")
        mount = ["mount.exfat-fuse"]
    if mount[0] != "mount" and not os.path.exists("/dev/fuse"):
        raise Skip(f"there is no /dev/fuse for {mount[0]}")
    if mount[0] == "mount" and not kernel_has(mount[2]):
        raise Skip(f"the kernel has no {mount[2]}")
    if name == "ext4-casefold" and not os.path.exists("/sys/fs/ext4/features/casefold"):
        raise Skip("the kernel's ext4 has no casefold (CONFIG_UNICODE)")
    run(spec["mkfs"] + [image])
    device = attach(image)
    try:
        result = subprocess.run(mount + [device, point], capture_output=True, text=True)
        if result.returncode != 0:
            raise Skip(f"{' '.join(mount)} failed: {result.stderr.strip()}")
        try:
            music = os.path.join(point, "music")
            os.mkdir(music)
            if name == "ext4-casefold":
                run(["chattr", "+F", music])
            yield music, mount[0]
        finally:
            unmount(point)
    finally:
        detach(device)


class Checks:
    def __init__(self, name, program, shim, probe, scratch):
        self.name = name
        self.spec = FILE_SYSTEMS[name]
        self.program = program
        self.shim = shim
        self.probe = probe
        self.scratch = scratch
        self.failures = []
        self.runs = 0

    # What the checks see and do.

    def check(self, condition, what):
        if not condition:
            self.failures.append(what)
        return condition

    def lumo(self, arguments, state, environment=None):
        self.runs += 1
        env = dict(os.environ)
        env["XDG_STATE_HOME"] = state
        env["XDG_CONFIG_HOME"] = os.path.join(state, "config")
        env.update(environment or {})
        result = subprocess.run([self.program] + arguments, capture_output=True, env=env)
        result.out = result.stdout.decode("utf-8", "surrogateescape")
        result.err = result.stderr.decode("utf-8", "surrogateescape")
        for marker in ("Sanitizer", "runtime error"):
            self.check(marker not in result.err, f"{arguments}: {result.err}")
        return result

    def shimmed(self, folder, **variables):
        env = {"LD_PRELOAD": self.shim, "ASAN_OPTIONS": "verify_asan_link_order=0", "LUMO_FAULT_DIR": folder}
        env.update({"LUMO_FAULT_" + key.upper(): str(value) for key, value in variables.items()})
        return env

    def fresh_state(self):
        return tempfile.mkdtemp(prefix="state-", dir=self.scratch)

    @staticmethod
    def snapshot(folder):
        """Every file below the folder, hidden ones too: its path and a hash of its bytes."""
        files = {}
        for directory, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(directory, name)
                with open(path, "rb") as file:
                    files[os.path.relpath(path, folder)] = hashlib.sha256(file.read()).hexdigest()
        return files

    def expect_nothing_lost(self, before, folder, label):
        after = self.snapshot(folder)
        self.check(sorted(before.values()) == sorted(after.values()), f"{label}: files lost or changed: "
                   f"{sorted(set(before.items()) ^ set(after.items()))}")
        return after

    def expect_no_temporary_names(self, folder, label):
        left = [name for name in os.listdir(folder) if name.startswith(TEMPORARY_PREFIX)]
        self.check(not left, f"{label}: left under a temporary name: {left}")

    @staticmethod
    def make(folder, names):
        os.makedirs(folder, exist_ok=True)
        for name in names:
            with open(os.path.join(folder, name), "w") as file:
                file.write("the file first named " + name + "\n")

    # The rename pass and its undo.

    def swap_and_cycle(self, root):
        folder = os.path.join(root, "cycles")
        # In the order given, each gets the next number: 1 and 0 swap, 4, 2 and 3 go round.
        names = ["1.txt", "0.txt", "4.txt", "2.txt", "3.txt"]
        self.make(folder, names)
        before = self.snapshot(folder)
        state = self.fresh_state()
        paths = [os.path.join(folder, name) for name in names]
        dry = self.lumo(["--order", "auto"] + paths, state)
        self.check(dry.returncode == 0, f"swap and cycle, dry run: exit {dry.returncode}\n{dry.out}{dry.err}")
        passed = self.lumo(["--order", "auto", "--rename"] + paths, state)
        self.check(passed.returncode == 0 and passed.out.count("更名成功") == 5,
                   f"swap and cycle: exit {passed.returncode}\n{passed.out}{passed.err}")
        after = self.expect_nothing_lost(before, folder, "swap and cycle")
        for index, name in enumerate(names):
            self.check(after.get(f"{index}.txt") == before[name], f"swap and cycle: {name} is not {index}.txt")
        self.expect_no_temporary_names(folder, "swap and cycle")
        undone = self.lumo(["--undo"], state)
        self.check(undone.returncode == 0, f"swap and cycle, undo: exit {undone.returncode}\n{undone.out}{undone.err}")
        self.check(self.snapshot(folder) == before, "swap and cycle: the undo did not put back every name")

    def case_only(self, root):
        folder = os.path.join(root, "case")
        self.make(folder, ["Song Title.MP3", "other.txt"])
        before = self.snapshot(folder)
        state = self.fresh_state()
        lower = ["--mode", "case", "--name-case", "lower", "--ext-case", "lower"]
        path = os.path.join(folder, "Song Title.MP3")
        dry = self.lumo(lower + [path], state)
        self.check(dry.returncode == 0 and dry.out == "Song Title.MP3\tsong title.mp3\n",
                   f"case only, dry run: exit {dry.returncode}\n{dry.out}{dry.err}")
        passed = self.lumo(lower + ["--rename", path], state)
        self.check(passed.returncode == 0 and "更名成功" in passed.out,
                   f"case only: exit {passed.returncode}\n{passed.out}{passed.err}")
        self.check(sorted(os.listdir(folder)) == ["other.txt", "song title.mp3"],
                   f"case only: the folder lists {sorted(os.listdir(folder))}")
        self.expect_nothing_lost(before, folder, "case only")
        undone = self.lumo(["--undo"], state)
        self.check(undone.returncode == 0, f"case only, undo: exit {undone.returncode}\n{undone.out}{undone.err}")
        self.check(sorted(os.listdir(folder)) == ["Song Title.MP3", "other.txt"],
                   f"case only, undo: the folder lists {sorted(os.listdir(folder))}")
        self.check(self.snapshot(folder) == before, "case only: the undo changed a file")

        # A file that stays holds the new name in another case: on a file system that
        # ignores case that is a file of its own, and it is never replaced.
        folder = os.path.join(root, "case-clash")
        self.make(folder, ["a.txt", "B.TXT"])
        before = self.snapshot(folder)
        clash = self.lumo(replacing("a", "b") + ["--rename", os.path.join(folder, "a.txt")], state)
        if self.spec["case_insensitive"]:
            self.check(clash.returncode == 1 and "目标文件已存在" in clash.out,
                       f"another file's name in another case: exit {clash.returncode}\n{clash.out}{clash.err}")
        else:
            self.check(clash.returncode == 0, f"b.txt beside B.TXT: exit {clash.returncode}\n{clash.out}{clash.err}")
        self.expect_nothing_lost(before, folder, "another file's name in another case")
        self.expect_no_temporary_names(folder, "another file's name in another case")
        self.lumo(["--undo"], state)
        self.check(self.snapshot(folder) == before, "another file's name in another case: undo")

    def refused_names(self, root):
        folder = os.path.join(root, "refused")
        cases = self.spec["refused"] + [("slash.txt", replacing("slash", "a/b"), REFUSED_NAME)]
        self.make(folder, [name for name, _, _ in cases])
        before = self.snapshot(folder)
        for name, options, reason in cases:
            state = self.fresh_state()
            result = self.lumo(options + ["--rename", os.path.join(folder, name)], state)
            line = result.out.splitlines()[0] if result.out else ""
            self.check(result.returncode == 1 and line.startswith(name + "\t") and
                       line.endswith("\t更名失败\t" + reason),
                       f"refused name for {name}: exit {result.returncode}, expected the reason {reason}\n"
                       f"{result.out}{result.err}")
        self.check(self.snapshot(folder) == before, "refused names: a file changed")

    def long_names(self, root):
        """A name its file system takes though it is longer than 255 bytes (exFAT and NTFS
        count 255 UTF-16 units): the preview does not mark it, the pass renames to it, and the
        undo gives the old name back."""
        if not self.spec.get("utf16_names"):
            return
        folder = os.path.join(root, "long names")
        self.make(folder, ["long.txt"])
        before = self.snapshot(folder)
        state = self.fresh_state()
        options = replacing("long", "é" * 200)
        shown = self.lumo(options + [os.path.join(folder, "long.txt")], state)
        self.check(shown.returncode == 0 and "tooLong" not in shown.out,
                   f"a name of 404 bytes and 204 units marked: exit {shown.returncode}\n{shown.out}{shown.err}")
        renamed = self.lumo(options + ["--rename", os.path.join(folder, "long.txt")], state)
        self.check(renamed.returncode == 0 and os.path.exists(os.path.join(folder, "é" * 200 + ".txt")),
                   f"a name of 404 bytes and 204 units: exit {renamed.returncode}\n{renamed.out}{renamed.err}")
        self.lumo(["--undo"], state)
        self.check(self.snapshot(folder) == before, "long names: undo")

    def killed_pass(self, root):
        """A pass killed at each of its calls: the next pass is refused until --undo has put
        every name back, and --undo leaves nothing of the pass behind."""
        folder = os.path.join(root, "killed")
        # A swap, a cycle of three, and a move to a free name (a.txt to 5.txt).
        names = ["1.txt", "0.txt", "4.txt", "2.txt", "3.txt", "a.txt"]
        self.make(folder, names)
        self.make(os.path.join(root, "unrelated"), ["x.txt"])
        unrelated = os.path.join(root, "unrelated", "x.txt")
        arguments = ["--order", "auto", "--rename"] + [os.path.join(folder, name) for name in names]
        before = self.snapshot(folder)
        log = os.path.join(self.scratch, "calls")
        state = self.fresh_state()
        clean = self.lumo(arguments, state, self.shimmed(folder, log=log))
        self.check(clean.returncode == 0, f"killed pass, clean run: {clean.out}{clean.err}")
        self.lumo(["--undo"], state)
        with open(log) as file:
            calls = file.read().split()
        # Every call from the one that puts the record in place to the write of its end mark,
        # after which the pass is done and a new one may replace it.
        first = calls.index("rename") + 1 if "rename" in calls else len(calls)
        last = len(calls) - calls[::-1].index("write")
        self.check(any(call in ("renameat2", "renameat") for call in calls[first:last]),
                   f"killed pass: the pass made no moves the shim saw: {calls}")
        # A kill before a call is one after the call before it, and one after a call that
        # changes nothing on disk is one after the change before it.
        changes = ("renameat2", "renameat", "linkat", "unlinkat", "openat", "write")
        points = [(first + 1, "kill-before")] + [(at, "kill-after") for at in range(first + 1, last)
                                                 if calls[at - 1] in changes]
        for at, mode in points:
            label = f"killed pass, {mode} call {at} ({calls[at - 1]})"
            state = self.fresh_state()
            killed = self.lumo(arguments, state, self.shimmed(folder, at=at, mode=mode))
            if not self.check(killed.returncode < 0, f"{label}: not killed, exit {killed.returncode}"):
                continue
            refused = self.lumo(["--base", "y", "--rename", unrelated], state)
            self.check(refused.returncode == 1 and "--undo" in refused.err and
                       os.listdir(os.path.dirname(unrelated)) == ["x.txt"],
                       f"{label}: a new pass was not refused: exit {refused.returncode}\n{refused.err}")
            undone = self.lumo(["--undo"], state)
            self.check(undone.returncode == 0, f"{label}: undo exit {undone.returncode}\n{undone.out}{undone.err}")
            after = self.snapshot(folder)
            if not self.check(after == before, f"{label}: after undo the folder holds {sorted(after)}"):
                return

    def intruder(self, root):
        """Another program creates a file under a name the pass is taking, at each call the
        pass makes: whichever way this file system renames without replacing, that file
        survives, and so does every file of the pass."""
        folder = os.path.join(root, "intruder")
        names = ["1.txt", "0.txt", "a.txt"]  # in this order: 1 and 0 swap, a.txt becomes 2.txt
        arguments = ["--order", "auto", "--rename"] + [os.path.join(folder, name) for name in names]
        self.make(folder, names)
        before = self.snapshot(folder)
        log = os.path.join(self.scratch, "intruder-calls")
        state = self.fresh_state()
        self.lumo(arguments, state, self.shimmed(folder, log=log))
        self.lumo(["--undo"], state)
        with open(log) as file:
            calls = file.read().split()
        theirs = "another program's file\n"
        their_hash = hashlib.sha256(theirs.encode()).hexdigest()
        first = calls.index("rename") + 1 if "rename" in calls else 1  # the record is in place
        refused = 0
        for target in ("2.txt", "0.txt"):
            intruder = os.path.join(folder, target)
            for at in range(first, len(calls) + 1):
                label = f"another program's {target} at call {at} ({calls[at - 1]})"
                state = self.fresh_state()
                passed = self.lumo(arguments, state, self.shimmed(folder, at=at, mode="create", create=intruder))
                present = self.snapshot(folder)
                created = list(present.values()).count(their_hash) == 1
                expected = sorted(list(before.values()) + ([their_hash] if created else []))
                self.check(sorted(present.values()) == expected,
                           f"{label}: files lost: {present}\n{passed.out}{passed.err}")
                if created and passed.returncode == 1:
                    refused += 1
                if created:
                    self.check(passed.returncode == 1 and "更名失败" in passed.out,
                               f"{label}: exit {passed.returncode}\n{passed.out}")
                undone = self.lumo(["--undo"], state)
                if created:
                    with open(intruder) as file:
                        self.check(file.read() == theirs, f"{label}: the other program's file was replaced")
                    os.unlink(intruder)
                    # What the other file blocked, a second undo puts back.
                    if self.snapshot(folder) != before:
                        undone = self.lumo(["--undo"], state)
                if not self.check(self.snapshot(folder) == before,
                                  f"{label}: after undo the folder holds {sorted(self.snapshot(folder))}\n"
                                  f"{passed.out}{undone.out}{undone.err}"):
                    return
        self.check(refused > 0, "another program's file: it never came in the way of the pass")

    # Tags.

    def tag_writes(self, root, song):
        folder = os.path.join(root, "tags")
        os.makedirs(folder)
        audio = self.audio_md5(song)
        for route, extra in (("through a new file", []), ("in place", ["--in-place"])):
            path = os.path.join(folder, "song " + route + ".mp3")
            shutil.copyfile(song, path)
            inode = os.stat(path).st_ino
            state = self.fresh_state()
            title = "新的标题 " + route
            result = self.lumo(["tags", "--set-v2", "title=" + title, "--set-v2", "artist=歌手"] + extra + [path],
                               state)
            if not self.check(result.returncode == 0, f"tag write {route}: exit {result.returncode}\n{result.err}"):
                continue
            tag = mutagen.id3.ID3(path)
            self.check(str(tag.get("TIT2")) == title and str(tag.get("TPE1")) == "歌手",
                       f"tag write {route}: mutagen reads {tag.get('TIT2')} / {tag.get('TPE1')}")
            self.check(str(tag.get("TALB")) == "An album", f"tag write {route}: the album was lost")
            loaded = eyed3.load(path)
            self.check(loaded is not None and loaded.tag is not None and loaded.tag.title == title,
                       f"tag write {route}: eyeD3 reads {loaded.tag.title if loaded and loaded.tag else None}")
            self.check(self.audio_md5(path) == audio, f"tag write {route}: the audio changed")
            if extra:
                self.check(os.stat(path).st_ino == inode, "tag write in place: the file is another one")
        self.check(sorted(os.listdir(folder)) == ["song in place.mp3", "song through a new file.mp3"],
                   f"tag writes left {sorted(os.listdir(folder))}")

    @staticmethod
    def audio_md5(path):
        return run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-f", "md5", "-"], text=True).stdout.strip()

    def tag_cache(self, root):
        folder = os.path.join(root, "cache")
        os.makedirs(folder)
        result = subprocess.run([self.probe, folder], capture_output=True, text=True)
        self.check(result.returncode == 0, f"kept tags under this file system's clock:\n{result.stdout}{result.stderr}")


def make_song(scratch):
    """An MP3 file with the tags of a real one, a few seconds of a tone behind them."""
    path = os.path.join(scratch, "song.mp3")
    run(["ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=8", "-c:a", "libmp3lame",
         "-b:a", "128k", "-id3v2_version", "3", "-metadata", "title=Old title", "-metadata", "artist=Someone",
         "-metadata", "album=An album", path])
    return path


def main():
    name, program, shim, probe = sys.argv[1:5]
    if name not in FILE_SYSTEMS:
        print(f"unknown file system {name}", file=sys.stderr)
        return 2
    if os.geteuid() != 0:
        print(f"skipped: mounting {name} takes root (CI runs as root)")
        return SKIPPED
    # A kill of the run (ctest's timeout) still unmounts.
    for signal_number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signal_number, lambda number, frame: sys.exit(128 + number))
    scratch = tempfile.mkdtemp(prefix="lumo-fs-")
    try:
        which("ffmpeg")
        song = make_song(scratch)
        with mounted(name, scratch) as (music, mounter):
            print(f"{name}: mounted with {mounter}")
            checks = Checks(name, program, shim, probe, scratch)
            steps = [("swap and cycle", checks.swap_and_cycle), ("case only", checks.case_only),
                     ("refused names", checks.refused_names), ("long names", checks.long_names),
                     ("killed pass", checks.killed_pass),
                     ("another program's file", checks.intruder),
                     ("tag writes", lambda root: checks.tag_writes(root, song)), ("kept tags", checks.tag_cache)]
            for label, step in steps:
                started = time.monotonic()
                count = len(checks.failures)
                step(music)
                print(f"  {label}: {'ok' if len(checks.failures) == count else 'FAILED'}"
                      f" ({time.monotonic() - started:.1f} s)")
            for failure in checks.failures:
                print("FAILED: " + failure)
            print(f"{name}: {checks.runs} runs of lumo-rename, {len(checks.failures)} failures")
            return 1 if checks.failures else 0
    except Skip as reason:
        print(f"skipped {name}: {reason}")
        return SKIPPED
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
