#!/usr/bin/env python3
"""Plants the slips of faults.txt one at a time and runs the suite on each.

    run_faults.py BUILD [FAULTS] [--only ID,ID] [--list]

BUILD is a configured test build (as make test makes build/test). For each
fault the file is changed, the build brought up to date and ctest run until
the first failure; then the file is put back. A fault whose build fails is
left out of the count. The table goes to standard output, one line a fault,
and the share caught at the end; --list only checks that every fault still
applies to the sources.
"""
import argparse
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read_faults(path):
    """Blocks of '= id: what', '@ file', then runs of '- old' lines, each
    followed by the '+ new' lines that replace it ('+' alone: nothing)."""
    faults, fault = [], None
    with open(path) as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            kind, text = line[:1], line[2:]
            if line in ("+", "-"):
                kind, text = line, ""
            if kind == "=":
                ident, _, what = text.partition(":")
                fault = {"id": ident.strip(), "what": what.strip(), "file": None, "edits": [], "line": n}
                faults.append(fault)
            elif kind == "@":
                fault["file"] = text.strip()
            elif kind == "-":
                # A run of '-' lines is one block of text; the '+' lines after it replace it.
                edits = fault["edits"]
                if edits and edits[-1][1] is None:
                    edits[-1][0] += "\n" + text
                else:
                    edits.append([text, None])
            elif kind == "+":
                edit = fault["edits"][-1]
                edit[1] = text if edit[1] is None else edit[1] + "\n" + text
            else:
                sys.exit(f"{path}:{n}: a line must start with '= ', '@ ', '- ' or '+ '")
    return faults


def planted(fault):
    """The file's text with the fault in it, or a reason it does not apply."""
    path = os.path.join(ROOT, fault["file"])
    with open(path) as f:
        text = f.read()
    for old, new in fault["edits"]:
        if new is None:
            return None, f"'- {old}' has no '+' line"
        count = text.count(old)
        if count != 1:
            return None, f"'{old}' is found {count} times in {fault['file']}"
        text = text.replace(old, new)
    return text, None


def run(cmd, cwd, timeout):
    try:
        p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                           timeout=timeout)
        return p.returncode, p.stdout
    except subprocess.TimeoutExpired as e:
        return -1, (e.stdout or b"").decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")


def first_failure(ctest_output):
    for line in ctest_output.splitlines():
        if "***Failed" in line or "***Timeout" in line or "***Exception" in line or "(Failed)" in line:
            return line.split(":", 1)[-1].strip().split()[0]
    return "?"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("faults", nargs="?", default=os.path.join(ROOT, "tools/faults/faults.txt"))
    ap.add_argument("--only", default="")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--jobs", default=str(os.cpu_count() or 2))
    ap.add_argument("--slow", default=r"^(Solver\.|LevelPack\.|Par\.|Seeds/MonkeyRun\.)",
                    help="the tests run only after the rest passed")
    args = ap.parse_args()
    faults = read_faults(args.faults)
    only = set(filter(None, args.only.split(",")))
    if only:
        faults = [f for f in faults if f["id"] in only]
    bad = 0
    for fault in faults:
        _, why = planted(fault)
        if why:
            print(f"{fault['id']}: does not apply: {why}")
            bad += 1
    if args.list or bad:
        print(f"{len(faults)} faults, {bad} that do not apply")
        sys.exit(1 if bad else 0)

    build = os.path.abspath(args.build)
    caught = missed = broken = 0
    for fault in faults:
        path = os.path.join(ROOT, fault["file"])
        with open(path) as f:
            original = f.read()
        text, _ = planted(fault)
        start = time.time()
        try:
            with open(path, "w") as f:
                f.write(text)
            code, out = run(["cmake", "--build", build, "-j", args.jobs], ROOT, 1800)
            if code != 0:
                result, detail = "no build", ""
                broken += 1
            else:
                # The quick tests first: a slip is mostly caught there, and the
                # long solver, pack and monkey runs only follow when it was not.
                ctest = ["ctest", "-j", args.jobs, "--stop-on-failure", "--timeout", "300"]
                code, out = run(ctest + ["-E", args.slow], build, 3600)
                if code == 0:
                    code, out = run(ctest + ["-R", args.slow], build, 3600)
                if code == 0:
                    result, detail = "MISSED", ""
                    missed += 1
                else:
                    result, detail = "caught", first_failure(out)
                    caught += 1
        finally:
            with open(path, "w") as f:
                f.write(original)
        print(f"{fault['id']:<28} {result:<8} {time.time() - start:5.0f} s  {fault['what']}  {detail}", flush=True)
    run(["cmake", "--build", build, "-j", args.jobs], ROOT, 1800)
    counted = caught + missed
    share = 100.0 * caught / counted if counted else 0.0
    print(f"caught {caught} of {counted} that build ({share:.0f}%); {broken} did not build")
    sys.exit(0 if missed == 0 else 1)


if __name__ == "__main__":
    main()
