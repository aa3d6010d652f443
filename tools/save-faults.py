#!/usr/bin/env python3
"""Drives `skarvel-cp --save` as a hostile system would, and counts what breaks.

Every system call of a save (as traced for each case) is made to fail by
strace, with each error below, then a second call after it; it is also killed
(SIGKILL) and interrupted (SIGINT, SIGTERM, SIGHUP) at each. The cases: an
existing file, a new file, a link into another folder, and a 0640 file of
another group that has an access list and a user attribute. After each run:
the old bytes or the new ones exactly, exit 0 only with the new bytes, no
file of the save left after an error or a catchable signal, the link still a
link, mode, group, access list and attributes kept. Then two saves at once
onto a file with two names (written in place) must never mix.

Usage: python3 tools/save-faults.py [path/to/skarvel-cp]   (needs root, strace)
"""
import collections
import concurrent.futures
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

EXE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/default/cli/skarvel-cp")
OLD = b"2.500000 1.000000 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 3"
NEW = b"7.000000 " + b"0.000000 " * 7 + b"0"  # --set Cr=7 onto the all-zero start
ERRORS = ["EIO", "ENOSPC", "EDQUOT", "EACCES", "EPERM", "EROFS", "EXDEV", "EBUSY", "ENAMETOOLONG", "ENOLCK", "EINTR"]
SECOND = ["EIO", "ENOSPC"]
SIGNALS = ["SIGINT", "SIGTERM", "SIGHUP"]
JOBS = 6
NOGROUP = 65534


def put(path, data, mode=0o644):
    with open(path, "wb") as out:
        out.write(data)
    os.chmod(path, mode)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def keepsakes(path):
    st = os.stat(path)
    acl = os.getxattr(path, "system.posix_acl_access") if os.path.exists(path) else None
    return (st.st_mode, st.st_gid, acl, os.getxattr(path, "user.skarvel"))


class Case:
    """A folder laid out for one run, the path saved, and what must hold."""

    def __init__(self, name, work):
        self.name, self.work = name, work
        os.makedirs(work)
        if name == "existing":
            put(self.at("x.cpf"), OLD)
            self.saved, self.real = "x.cpf", "x.cpf"
        elif name == "new":
            self.saved, self.real = "new.cpf", "new.cpf"
        elif name == "link":
            os.makedirs(self.at("real"))
            os.makedirs(self.at("link"))
            put(self.at("real/f.cpf"), OLD)
            os.symlink("../real/f.cpf", self.at("link/l.cpf"))
            self.saved, self.real = "link/l.cpf", "real/f.cpf"
        elif name == "group":
            put(self.at("g.cpf"), OLD, 0o640)
            os.chown(self.at("g.cpf"), 0, NOGROUP)
            subprocess.run(["setfacl", "-m", "u:nobody:rw", self.at("g.cpf")], check=True)
            os.setxattr(self.at("g.cpf"), "user.skarvel", b"kept")
            self.saved, self.real = "g.cpf", "g.cpf"
        self.before = self.listing()
        self.kept = keepsakes(self.at(self.real)) if name == "group" else None

    def at(self, rel):
        return os.path.join(self.work, rel)

    def listing(self):
        names = []
        for root, dirs, files in os.walk(self.work):
            names += [os.path.relpath(os.path.join(root, n), self.work) for n in dirs + files]
        return sorted(names)

    def outcome(self, status):
        now = read(self.at(self.real))
        bytes_left = "new" if now == NEW else "old" if now == OLD else "none" if now is None else "other"
        stray = len(self.listing()) - len(self.before) - (1 if self.name == "new" and now is not None else 0)
        return "exit %d, %s bytes%s" % (status, bytes_left, ", %d stray" % stray if stray else "")

    def check(self, status, err, fault_hit_unlink, killed):
        """What is wrong after a run, or None."""
        now = read(self.at(self.real))
        if status == 0 and now != NEW:
            return "exit 0 without the new bytes: %r" % now
        if now not in (OLD, NEW) and not (self.name == "new" and now is None):
            return "file is %r" % now
        if status not in (0, 1) and not killed:
            return "exit status %d" % status
        if status == 1 and b"cannot save file" not in err:
            return "exit 1 without the reason: %r" % err
        if self.name == "link" and os.readlink(self.at("link/l.cpf")) != "../real/f.cpf":
            return "the link is no link"
        if self.kept is not None and now == NEW and keepsakes(self.at(self.real)) != self.kept:
            return "mode, group, access list or attribute changed"
        expected = sorted(set(self.before) | ({self.real} if now is not None else set()))
        if self.listing() != expected and not fault_hit_unlink and not killed == "SIGKILL":
            return "names %s, expected %s" % (self.listing(), expected)
        return None


def run(case, injections, trace="/dev/null"):
    args = ["strace", "-f", "-o", trace]
    for inj in injections:
        args += ["-e", "inject=" + inj]
    args += [EXE, "--set", "Cr=7", "--save", case.saved]
    done = subprocess.run(args, cwd=case.work, capture_output=True, timeout=60)
    status = done.returncode if done.returncode >= 0 else 128 - done.returncode
    return status, done.stderr


def calls_of(trace, start):
    """The (syscall, invocation number) of the calls of a save in `trace`,
    from the call `start` (a test on the line) on."""
    counts, calls, inside = {}, [], False
    with open(trace) as f:
        for line in f:
            m = re.match(r"\d+\s+(\w+)\(", line)
            if not m:
                continue
            name = m.group(1)
            counts[name] = counts.get(name, 0) + 1
            if not inside and start(name, counts[name], line):
                inside = True
            # The save ends where the program turns to its output.
            if inside and (re.match(r"\d+\s+\w+\([12],", line) or name == "exit_group"):
                break
            if inside:
                calls.append((name, counts[name]))
    return calls


def save_calls(case):
    trace = case.work + ".trace"
    run(case, [], trace)
    calls = calls_of(trace, lambda name, n, line: name == "openat" and '"%s"' % case.saved in line)
    os.remove(trace)
    return calls


def injections(faults):
    by_call = {}
    for call, n, error in faults:
        by_call.setdefault(call, []).append((n, error))
    rules = []
    for call, hits in by_call.items():
        hits.sort()
        # Two calls of one syscall: the first's error for both.
        when = str(hits[0][0]) if len(hits) == 1 else "%d..%d+%d" % (hits[0][0], hits[1][0], hits[1][0] - hits[0][0])
        rules.append("%s:error=%s:when=%s" % (call, hits[0][1], when))
    return rules


OUTCOMES = collections.Counter()
TALLY = threading.Lock()


def tally(key):
    with TALLY:
        OUTCOMES[key] += 1


def one(name, faults, signal_name=None):
    """What is wrong after one run (None: nothing), and with a single fault
    the calls its save made after it. Tallies the outcome."""
    work = tempfile.mkdtemp(prefix="skv-")
    later = []
    try:
        case = Case(name, os.path.join(work, "w"))
        if signal_name:
            (call, n), = faults
            status, err = run(case, ["%s:signal=%s:when=%d" % (call, signal_name, n)])
            if signal_name != "SIGKILL" and status != 128 + getattr(signal, signal_name):
                return "%s %s at %s#%d: exit %d, not by the signal" % (name, signal_name, call, n, status), later
            problem = case.check(status, err, False, signal_name)
            tally((name, signal_name if signal_name == "SIGKILL" else "signal", case.outcome(status)))
        else:
            trace = os.path.join(work, "trace")
            status, err = run(case, injections(faults), trace if len(faults) == 1 else "/dev/null")
            if len(faults) == 1:
                call, n, _ = faults[0]
                later = calls_of(trace, lambda c, k, line: c == call and k == n)[1:]
            hit_unlink = any(call == "unlink" for call, _, _ in faults)
            problem = case.check(status, err, hit_unlink, None)
            tally((name, "%d fault%s" % (len(faults), "s" if len(faults) > 1 else ""), case.outcome(status)))
        return (None if problem is None else "%s %s: %s" % (name, faults, problem)), later
    finally:
        shutil.rmtree(work, ignore_errors=True)


def mixing(runs=50):
    """Two saves at once onto a file with two names (written in place): never
    a mixed file. Half the pairs start together; in the other half the first
    save is held up by strace at its cut (after writing, before cutting to
    length) while the second starts, which mixes them unless they are
    locked apart."""
    import time
    work = tempfile.mkdtemp(prefix="skv-")
    texts = {b"1.000000" + NEW[8:], b"1234567.000000" + NEW[8:]}
    mixed = 0
    try:
        put(os.path.join(work, "h.cpf"), OLD)
        os.link(os.path.join(work, "h.cpf"), os.path.join(work, "h2.cpf"))
        for held in [False] * runs + [True] * runs:
            first = [EXE, "--set", "Cr=1234567", "--save", "h.cpf"]
            if held:
                first = ["strace", "-f", "-o", "/dev/null", "-e", "inject=ftruncate:delay_enter=200000"] + first
            quiet = dict(cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            one_save = subprocess.Popen(first, **quiet)
            if held:
                time.sleep(0.1)
            other = subprocess.Popen([EXE, "--set", "Cr=1", "--save", "h.cpf"], **quiet)
            codes = [one_save.wait(), other.wait()]
            if read(os.path.join(work, "h.cpf")) not in texts or codes != [0, 0]:
                mixed += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 2 * runs, mixed


def main():
    if os.geteuid() != 0:
        sys.exit("run as root (the cases chown to another group)")
    found, total = [], 0
    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        for name in ("existing", "new", "link", "group"):
            work = tempfile.mkdtemp(prefix="skv-")
            calls = save_calls(Case(name, os.path.join(work, "w")))
            shutil.rmtree(work)
            singles = [[(c, n, e)] for c, n in calls for e in ERRORS]
            single_results = list(pool.map(lambda f: one(name, f), singles))
            doubles = [first + [(c, n, e)] for first, (_, later) in zip(singles, single_results)
                       for c, n in later for e in SECOND if e == "EIO" or c == "write"]
            results = {
                "single": [r[0] for r in single_results],
                "double": [r[0] for r in pool.map(lambda f: one(name, f), doubles)],
                "signal": [r[0] for r in pool.map(lambda p: one(name, [p[0]], p[1]),
                                                  [(c, s) for c in calls for s in SIGNALS + ["SIGKILL"]])],
            }
            line = "%-8s %2d calls:" % (name, len(calls))
            for kind, outcomes in results.items():
                bad = [o for o in outcomes if o]
                found += bad
                total += len(outcomes)
                line += "  %s %d runs, %d failures" % (kind, len(outcomes), len(bad))
            print(line, flush=True)
    runs, mixed = mixing()
    total += runs
    print("two saves at once onto a file with two names: %d runs, %d mixed or failed" % (runs, mixed))
    for (name, kind, outcome), count in sorted(OUTCOMES.items()):
        print("  %-8s %-8s %-28s %5d" % (name, kind, outcome, count))
    for problem in found[:30]:
        print("  " + problem)
    print("runs %d, failures found %d" % (total, len(found) + mixed))
    return 1 if found or mixed else 0


if __name__ == "__main__":
    sys.exit(main())
