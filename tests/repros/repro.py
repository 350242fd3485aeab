# SPDX-License-Identifier: GPL-3.0-or-later
"""What the repro scripts written in Python share: a fresh folder with a state and a config
folder of its own, lumo-rename run there, MP3 files made by ffmpeg and mutagen, and a tally
of what went wrong. The program comes from LUMO_RENAME, the fault shim of tests/cli from
LUMO_FAULT_SHIM; REPRO_ROUNDS sets how many rounds a script of rounds runs."""

import os
import random
import shutil
import subprocess
import sys
import tempfile

# A sanitizer's report or a C++ abort in what the program wrote: a crash, whatever its exit.
CRASH_SIGNS = ("Sanitizer", "runtime error:", "terminate called", "bad_alloc", "Aborted")
# What the program exits with when a sanitizer stops it, so that it is never taken for exit 1.
SANITIZER_EXIT = 86


class Run:
    def __init__(self, arguments, completed):
        self.arguments = arguments
        self.status = completed.returncode
        self.out = completed.stdout.decode("utf-8", "replace")
        self.err = completed.stderr.decode("utf-8", "replace")

    def __str__(self):
        return f"lumo-rename {' '.join(self.arguments)} -> exit {self.status}\n{self.out}{self.err}"


class Repro:
    def __init__(self, name):
        self.name = name
        self.program = os.environ["LUMO_RENAME"]
        self.shim = os.environ.get("LUMO_FAULT_SHIM", "")
        self.folder = tempfile.mkdtemp(prefix=f"lumo-repro-{name}-")
        self.state = os.path.join(self.folder, "state", "lumo-renamer")
        self.env = dict(os.environ)
        self.env.update(XDG_STATE_HOME=os.path.join(self.folder, "state"),
                        XDG_CONFIG_HOME=os.path.join(self.folder, "config"), LC_ALL="C.UTF-8")
        sanitizers = f"exitcode={SANITIZER_EXIT}"
        self.env["ASAN_OPTIONS"] = f"verify_asan_link_order=0:{sanitizers}"
        self.env["UBSAN_OPTIONS"] = sanitizers
        self.faults = []

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def run(self, *arguments, env=None, check_crash=True):
        environment = dict(self.env)
        environment.update(env or {})
        completed = subprocess.run([self.program, *arguments], cwd=self.folder, env=environment,
                                   capture_output=True, timeout=120)
        run = Run(list(arguments), completed)
        if check_crash and (run.status == SANITIZER_EXIT or run.status < 0
                            or any(sign in run.err for sign in CRASH_SIGNS)):
            self.fault(f"crashed: {run}")
        return run

    def run_with_shim(self, *arguments, **settings):
        """The program with the fault shim preloaded: LUMO_FAULT_* from the keywords
        (at=, mode=, log=, refuse=), counting from the first call under the folder."""
        env = {"LD_PRELOAD": self.shim, "LUMO_FAULT_DIR": settings.pop("directory", self.folder)}
        for key, value in settings.items():
            env[f"LUMO_FAULT_{key.upper()}"] = str(value)
        # A kill is what was asked for there, not a crash.
        return self.run(*arguments, env=env, check_crash=not settings.get("mode", "").startswith("kill"))

    def calls(self, *arguments, directory=None):
        """The names of the calls the shim counts in a run of `arguments`, in order."""
        log = self.path("calls.log")
        if os.path.exists(log):
            os.unlink(log)
        self.run_with_shim(*arguments, log=log, directory=directory or self.folder)
        with open(log) as lines:
            return [line.strip() for line in lines]

    def fault(self, text):
        self.faults.append(text)
        print(f"FAULT: {text}", flush=True)

    def check(self, condition, text):
        if not condition:
            self.fault(text)
        return condition

    def rounds(self, default):
        return int(os.environ.get("REPRO_ROUNDS", default))

    def random(self):
        """A random source whose seed is told, and taken from REPRO_SEED when set."""
        seed = int(os.environ.get("REPRO_SEED", random.randrange(1 << 32)))
        print(f"seed {seed} (REPRO_SEED={seed} repeats this run)")
        return random.Random(seed)

    def finish(self, summary=""):
        if summary:
            print(summary)
        shutil.rmtree(self.folder, ignore_errors=True)
        if self.faults:
            print(f"{self.name}: {len(self.faults)} faults")
            sys.exit(1)
        print(f"{self.name}: as asked")
        sys.exit(0)

    def known_fault(self, reason):
        """Ends a script whose fault is known and being mended elsewhere: ctest shows it as
        skipped with the reason; once mended, the script passes."""
        print(f"EXPECTED FAILURE ({reason})")
        shutil.rmtree(self.folder, ignore_errors=True)
        sys.exit(77)

    def forget_state(self):
        shutil.rmtree(self.path("state"), ignore_errors=True)

    def journals(self):
        if not os.path.isdir(self.state):
            return []
        return sorted(os.path.join(self.state, name) for name in os.listdir(self.state) if name.endswith(".journal"))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_in_place(path, data):
    """Writes `data` into the file that `path` names, keeping its inode, as a tagger that
    rewrites a file in place does."""
    with open(path, "r+b") as f:
        f.write(data)
        f.truncate()


def make_mp3(path, seconds=2, frequency=440):
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                    f"sine=frequency={frequency}:duration={seconds}", "-b:a", "64k", path], check=True)


def id3v1(title=b"", artist=b"", album=b""):
    """An ID3v1 block of raw bytes (in a code page, as old taggers wrote them)."""
    return b"TAG" + title.ljust(30, b"\0") + artist.ljust(30, b"\0") + album.ljust(30, b"\0") + \
        b"2004" + b"\0" * 30 + b"\xff"
