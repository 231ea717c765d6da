#!/usr/bin/env python3
"""Runs a folder of outside Pascal programs through zorva-script, with Free Pascal as the oracle.

    outside_sample.py FOLDER [--engine build/bin/zorva-script] [--fpc fpc] [--timeout 30]
                             [--only NAME ...] [--jobs 2]

FOLDER holds one NAME.pas per program, exactly as taken from its source, and a manifest
`sources.tsv` (tab-separated, first line a header) whose columns include `name` and `status`;
only the rows whose status is `kept` are measured (the others are listed as skipped, with the
reason the status gives). For each kept program the script:

1. builds NAME.pas unchanged with `fpc -Mdelphi` and runs it (stdin empty, time limit) to get
   the expected output, NAME.expected. A program fpc refuses, or that fails or runs past the
   limit natively, is not measured and is counted apart ("oracle refused");
2. converts its console output to SendRoom (see `convert` below) into NAME.zvs for the engine;
3. checks the conversion itself: the same converted text plus a SendRoom that writes its text
   as a line (NAME.check.pas) is built with fpc and must print NAME.expected. A conversion that
   does not is counted apart ("conversion not faithful") and never charged to the engine;
4. runs `zorva-script --timeout T NAME.zvs` (the script's own time limit, and a hard limit of
   T + 20 s around the process) and compares its standard output with NAME.expected.

Every failure gets a class: compile error (with the engine's message), run-time error (with
its message), time-out, hang (killed by the hard limit), crash (killed by a signal), wrong
output (with the first differing line). Results go to FOLDER/results.tsv and to the console.

The conversion (mechanical, the same for every program):
- every call of the standard `Write`/`WriteLn` (an identifier `write`/`writeln` in any case,
  not after `.` and not being declared) becomes one `begin ... end` block on the same line:
  each argument is appended to a line buffer `ZsOutLine`, in order; `WriteLn` then sends the
  buffer with `SendRoom(ZsOutLine, True)` and empties it (so `WriteLn;` sends an empty line and
  a `Write` before a `WriteLn` ends up on the same line, as on a console);
- an argument is appended either as text, `ZsOutPad(X, W)` (right-aligned in width W, as
  Write pads strings and chars) or through `Str(X:W:D, ZsOutPiece)` (numbers, Booleans,
  enumerations, with the same width and decimals). Which form an argument takes is decided by
  Free Pascal: quoted literals start as text, the rest as Str, and an argument whose code fpc
  refuses in one form is switched to the other, until the converted program compiles;
- a first argument `Output` or `StdOut` (the console file) is dropped;
- declarations of `ZsOutLine`, `ZsOutPiece` and `ZsOutPad` are inserted after the program
  heading and `uses` clause, and before the program's final `end.` the buffer is flushed if a
  `Write` left text in it (so the last partial line is sent, as a console shows it at exit).
Nothing else in the program changes. Each block stays on the line where its call starts, so
line numbers in the engine's messages match the program as taken, except after a call that
was written over several lines (its block is one line).
"""

from __future__ import annotations

import argparse
import csv
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

HELPERS = (
    "var ZsOutLine, ZsOutPiece: AnsiString; "
    "function ZsOutPad(const S: AnsiString; W: Integer): AnsiString; "
    "begin Result := S; while Length(Result) < W do Result := ' ' + Result; end; "
)
CHECK_SENDROOM = (
    "procedure SendRoom(const Text: AnsiString; Visible: Boolean); begin System.WriteLn(Text); end; "
)
FLUSH = "; if ZsOutLine <> '' then SendRoom(ZsOutLine, True) "


# ---------------------------------------------------------------- lexing


@dataclass
class Tok:
    kind: str  # 'id', 'str', 'num', 'sym', 'ws' (blanks and comments)
    text: str
    start: int
    end: int


# Conditional symbols as Free Pascal on Linux sees them; any other symbol counts as undefined.
DEFINED = {"fpc", "unix", "linux", "cpux86_64", "cpu64", "endian_little", "fpc_has_feature_ansistrings"}
DIRECTIVE = re.compile(r"\{\$(ifdef|ifndef|else|endif|ifend|define|undef)\b\s*(\w*)", re.I)


def tokenize(src: str) -> list[Tok]:
    """Tokens; text inside {$ifdef}/{$ifndef} branches fpc leaves out counts as blank."""
    toks = _raw_tokens(src)
    defined = set(DEFINED)
    active: list[bool] = []
    for t in toks:
        m = DIRECTIVE.match(t.text) if t.kind == "ws" else None
        if m:
            word, sym = m.group(1).lower(), m.group(2).lower()
            if word in ("define", "undef"):
                if all(active):
                    (defined.add if word == "define" else defined.discard)(sym)
            elif word in ("ifdef", "ifndef"):
                active.append((sym in defined) == (word == "ifdef"))
            elif word == "else" and active:
                active[-1] = not active[-1]
            elif active:
                active.pop()
        elif active and not all(active):
            t.kind = "ws"
    return toks


def _raw_tokens(src: str) -> list[Tok]:
    toks: list[Tok] = []
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        j = i + 1
        if c.isspace():
            while j < n and src[j].isspace():
                j += 1
            kind = "ws"
        elif c == "{":
            k = src.find("}", j)
            j = n if k < 0 else k + 1
            kind = "ws"
        elif src.startswith("(*", i):
            k = src.find("*)", i + 2)
            j = n if k < 0 else k + 2
            kind = "ws"
        elif src.startswith("//", i):
            k = src.find("\n", i)
            j = n if k < 0 else k
            kind = "ws"
        elif c == "'" or c == "#":
            # a string: quoted parts and #nn / #$hh characters, joined
            j = i
            while j < n and src[j] in "'#":
                if src[j] == "'":
                    j += 1
                    while j < n:
                        if src[j] == "'":
                            if j + 1 < n and src[j + 1] == "'":
                                j += 2
                                continue
                            j += 1
                            break
                        j += 1
                else:
                    j += 1
                    if j < n and src[j] == "$":
                        j += 1
                        while j < n and src[j] in "0123456789abcdefABCDEF":
                            j += 1
                    else:
                        while j < n and src[j].isdigit():
                            j += 1
            kind = "str"
        elif c.isalpha() or c == "_" or c == "&":
            while j < n and (src[j].isalnum() or src[j] == "_"):
                j += 1
            kind = "id"
        elif c.isdigit() or c == "$":
            while j < n and (src[j].isalnum() or src[j] in "."):
                if src[j] == "." and j + 1 < n and src[j + 1] == ".":
                    break
                j += 1
            kind = "num"
        else:
            two = src[i:i + 2]
            if two in (":=", "..", "<=", ">=", "<>", "+=", "-=", "*=", "/="):
                j = i + 2
            kind = "sym"
        toks.append(Tok(kind, src[i:j], i, j))
        i = j
    return toks


# ---------------------------------------------------------------- conversion


@dataclass
class Arg:
    value: str
    width: str | None
    decimals: str | None
    as_text: bool


@dataclass
class Call:
    start: int
    end: int
    newline: bool
    args: list[Arg] = field(default_factory=list)


def _significant(toks: list[Tok]) -> list[int]:
    return [k for k, t in enumerate(toks) if t.kind != "ws"]


def find_calls(src: str) -> tuple[list[Call], int, int]:
    """The Write/WriteLn calls, where the helpers go, and where the final `end.` starts."""
    toks = tokenize(src)
    sig = _significant(toks)
    calls: list[Call] = []
    for pos, k in enumerate(sig):
        t = toks[k]
        if t.kind != "id" or t.text.lower() not in ("write", "writeln"):
            continue
        prev = toks[sig[pos - 1]].text.lower() if pos > 0 else ""
        if prev in (".", "procedure", "function"):
            continue
        nxt = toks[sig[pos + 1]] if pos + 1 < len(sig) else None
        if nxt is not None and nxt.kind == "id" and nxt.text.lower() not in ("end", "else", "until", "except", "finally"):
            continue  # the `write` of a property declaration
        call = Call(t.start, t.end, t.text.lower() == "writeln")
        if pos + 1 < len(sig) and toks[sig[pos + 1]].text == "(":
            depth = 0
            pieces: list[list[list[Tok]]] = [[[]]]
            q = pos + 1
            while q < len(sig):
                tk = toks[sig[q]]
                if tk.text in ("(", "["):
                    depth += 1
                    if depth == 1:
                        q += 1
                        continue
                elif tk.text in (")", "]"):
                    depth -= 1
                    if depth == 0:
                        break
                if depth == 1 and tk.text == ",":
                    pieces.append([[]])
                elif depth == 1 and tk.text == ":":
                    pieces[-1].append([])
                else:
                    pieces[-1][-1].append(tk)
                q += 1
            call.end = toks[sig[q]].end
            # keep the original spacing of each part
            for parts in pieces:
                texts = [src[p[0].start:p[-1].end] if p else "" for p in parts]
                if not texts[0]:
                    continue
                first = parts[0]
                literal = len(first) == 1 and first[0].kind == "str"
                call.args.append(Arg(texts[0], texts[1] if len(texts) > 1 else None,
                                     texts[2] if len(texts) > 2 else None, literal))
            if call.args and call.args[0].value.strip().lower() in ("output", "stdout"):
                call.args.pop(0)
        calls.append(call)
    # helpers: after `program X;` and `uses ...;`
    insert_at = 0
    p = 0
    if p < len(sig) and toks[sig[p]].text.lower() == "program":
        while p < len(sig) and toks[sig[p]].text != ";":
            p += 1
        insert_at = toks[sig[p]].end
        p += 1
    if p < len(sig) and toks[sig[p]].text.lower() == "uses":
        while p < len(sig) and toks[sig[p]].text != ";":
            p += 1
        insert_at = toks[sig[p]].end
    if insert_at == 0 and sig:  # no heading: after the leading comments and directives
        insert_at = toks[sig[0]].start
    final_end = -1
    for pos in range(len(sig) - 1, 0, -1):
        if toks[sig[pos]].text == "." and toks[sig[pos - 1]].text.lower() == "end":
            final_end = toks[sig[pos - 1]].start
            break
    return calls, insert_at, final_end


def render_call(call: Call) -> tuple[str, list[tuple[int, int]]]:
    """The block for one call, and each argument's span inside it."""
    out = "begin "
    spans = []
    for a in call.args:
        s0 = len(out)
        w = a.width if a.width is not None else "0"
        if a.as_text:
            out += f"ZsOutLine := ZsOutLine + ZsOutPad({a.value}, {w}); "
        else:
            fmt = a.value
            if a.width is not None:
                fmt += ":" + a.width
            if a.decimals is not None:
                fmt += ":" + a.decimals
            out += f"Str({fmt}, ZsOutPiece); ZsOutLine := ZsOutLine + ZsOutPiece; "
        spans.append((s0, len(out)))
    if call.newline:
        out += "SendRoom(ZsOutLine, True); ZsOutLine := ''; "
    out += "end"
    return out, spans


def convert(src: str, calls: list[Call], insert_at: int, final_end: int, check: bool):
    """Converted text and, per (call, argument), its character span in that text."""
    edits = []  # (start, end, replacement, spans or None, call index)
    helpers = HELPERS + (CHECK_SENDROOM if check else "")
    edits.append((insert_at, insert_at, " " + helpers, None, -1))
    for ci, c in enumerate(calls):
        text, spans = render_call(c)
        edits.append((c.start, c.end, text, spans, ci))
    if final_end >= 0:
        edits.append((final_end, final_end, FLUSH, None, -1))
    edits.sort(key=lambda e: (e[0], e[1]))
    out, spans_out, last = [], {}, 0
    length = 0
    for start, end, text, spans, ci in edits:
        out.append(src[last:start])
        length += start - last
        if spans:
            for ai, (a, b) in enumerate(spans):
                spans_out[(ci, ai)] = (length + a, length + b)
        out.append(text)
        length += len(text)
        last = end
    out.append(src[last:])
    return "".join(out), spans_out


# ---------------------------------------------------------------- running


def run(cmd, timeout, cwd=None):
    """(returncode or None on time-out, stdout bytes, stderr text)."""
    try:
        p = subprocess.run(cmd, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=timeout, start_new_session=True)
        return p.returncode, p.stdout, p.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as e:
        return None, e.stdout or b"", (e.stderr or b"").decode("utf-8", "replace")


def fpc_build(fpc: str, source: str, workdir: str) -> tuple[str | None, str]:
    """Builds source with fpc -Mdelphi; the executable's path, or None and fpc's messages."""
    exe = os.path.join(workdir, "prog")
    if os.path.exists(exe):
        os.remove(exe)
    rc, out, err = run([fpc, "-Mdelphi", "-O1", "-v0e", "-FE" + workdir, "-o" + exe, source], 120)
    if rc == 0 and os.path.exists(exe):
        return exe, ""
    return None, out.decode("utf-8", "replace") + err


def offset_of(text: str, line: int, col: int) -> int:
    lines = text.split("\n")
    return sum(len(x) + 1 for x in lines[:line - 1]) + col - 1


FPC_POS = re.compile(r"\((\d+),(\d+)\) (?:Error|Fatal)")


def convert_checked(src: str, fpc: str, workdir: str):
    """Converts src, choosing each argument's form by what fpc accepts.

    Returns (engine text, check text, None) or (None, None, reason)."""
    calls, insert_at, final_end = find_calls(src)
    check_path = os.path.join(workdir, "check.pas")
    tried: set[tuple[int, int]] = set()
    for _ in range(60):
        text, spans = convert(src, calls, insert_at, final_end, check=True)
        with open(check_path, "w", encoding="latin-1", errors="replace") as f:
            f.write(text)
        exe, msg = fpc_build(fpc, check_path, workdir)
        if exe:
            engine_text, _ = convert(src, calls, insert_at, final_end, check=False)
            return engine_text, text, None
        flipped = False
        for m in FPC_POS.finditer(msg):
            off = offset_of(text, int(m.group(1)), int(m.group(2)))
            for key, (a, b) in spans.items():
                if a <= off < b and key not in tried:
                    tried.add(key)
                    arg = calls[key[0]].args[key[1]]
                    arg.as_text = not arg.as_text
                    flipped = True
        if not flipped:
            first = next((ln for ln in msg.splitlines() if "Error" in ln or "Fatal" in ln), msg.strip())
            return None, None, "fpc refuses the converted text: " + first.strip()
    return None, None, "no form of the Write arguments compiles"


def normalized(data: bytes) -> str:
    text = data.decode("utf-8", "replace").replace("\r\n", "\n")
    if text and not text.endswith("\n"):
        text += "\n"
    return text


def first_difference(expected: str, actual: str) -> str:
    e, a = expected.split("\n"), actual.split("\n")
    for k in range(max(len(e), len(a))):
        x = e[k] if k < len(e) else "<end>"
        y = a[k] if k < len(a) else "<end>"
        if x != y:
            return f"line {k + 1}: expected {x[:80]!r}, got {y[:80]!r}"
    return "same lines"


def measure(name: str, folder: str, args) -> dict:
    res = {"name": name, "outcome": "", "detail": ""}
    src_path = os.path.join(folder, name + ".pas")
    with open(src_path, encoding="latin-1") as f:
        src = f.read()
    with tempfile.TemporaryDirectory(prefix="zs-outside-") as work:
        exe, msg = fpc_build(args.fpc, src_path, work)
        if not exe:
            first = next((ln for ln in msg.splitlines() if "Error" in ln or "Fatal" in ln), msg.strip())
            res.update(outcome="oracle refused", detail="fpc: " + first.strip())
            return res
        rc, out, _ = run([exe], args.native_timeout, cwd=work)
        if rc != 0:
            res.update(outcome="oracle refused",
                       detail="native run " + ("timed out" if rc is None else f"exit code {rc}"))
            return res
        expected = normalized(out)
        with open(os.path.join(folder, name + ".expected"), "w", encoding="utf-8") as f:
            f.write(expected)
        engine_text, check_text, why = convert_checked(src, args.fpc, work)
        if engine_text is None:
            res.update(outcome="conversion not faithful", detail=why)
            return res
        with open(os.path.join(folder, name + ".check.pas"), "w", encoding="latin-1", errors="replace") as f:
            f.write(check_text)
        zvs = os.path.join(folder, name + ".zvs")
        with open(zvs, "w", encoding="latin-1", errors="replace") as f:
            f.write(engine_text)
        rc, out, _ = run([os.path.join(work, "prog")], args.native_timeout, cwd=work)
        if rc != 0 or normalized(out) != expected:
            res.update(outcome="conversion not faithful",
                       detail="converted program under fpc: " + first_difference(expected, normalized(out)))
            return res
    rc, out, err = run([args.engine, "--timeout", str(args.timeout), zvs], args.timeout + 20, cwd=folder)
    actual = normalized(out)
    with open(os.path.join(folder, name + ".actual"), "w", encoding="utf-8") as f:
        f.write(actual)
    last_err = err.strip().splitlines()[-1] if err.strip() else ""
    last_err = last_err.replace(zvs, name + ".zvs")
    if rc is None:
        res.update(outcome="hang", detail=f"killed after {args.timeout + 20} s")
    elif rc < 0:
        res.update(outcome="crash", detail=f"signal {signal.Signals(-rc).name} {last_err}")
    elif rc == 1:
        res.update(outcome="compile error", detail=last_err)
    elif rc == 2 and "time limit exceeded" in err:
        res.update(outcome="time-out", detail=last_err)
    elif rc == 2:
        res.update(outcome="run-time error", detail=last_err)
    elif rc != 0:
        res.update(outcome="crash", detail=f"exit code {rc} {last_err}")
    elif actual != expected:
        res.update(outcome="wrong output", detail=first_difference(expected, actual))
    else:
        res.update(outcome="pass")
    return res


def main() -> int:
    here = os.path.dirname(os.path.abspath(__file__))
    default_engine = os.path.join(here, "..", "..", "build", "bin", "zorva-script")
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("folder")
    ap.add_argument("--engine", default=default_engine)
    ap.add_argument("--fpc", default=shutil.which("fpc") or "fpc")
    ap.add_argument("--timeout", type=int, default=30, help="engine time limit, seconds")
    ap.add_argument("--native-timeout", type=int, default=20, help="fpc-built program limit, seconds")
    ap.add_argument("--only", nargs="*", help="measure only these names")
    args = ap.parse_args()
    folder = os.path.abspath(args.folder)
    with open(os.path.join(folder, "sources.tsv"), encoding="utf-8") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    kept = [r["name"] for r in rows if r["status"].strip() == "kept"]
    skipped = [r for r in rows if r["status"].strip() != "kept"]
    if args.only:
        kept = [n for n in kept if n in args.only]
    results = []
    for name in kept:
        r = measure(name, folder, args)
        results.append(r)
        print(f"{r['outcome']:24} {name}  {r['detail']}", flush=True)
    with open(os.path.join(folder, "results.tsv"), "w", encoding="utf-8") as f:
        f.write("name\toutcome\tdetail\n")
        for r in results:
            f.write(f"{r['name']}\t{r['outcome']}\t{r['detail']}\n")
    measured = [r for r in results if r["outcome"] not in ("oracle refused", "conversion not faithful")]
    passed = sum(r["outcome"] == "pass" for r in measured)
    print()
    print(f"skipped by the manifest: {len(skipped)}")
    for reason in sorted({r['status'] for r in skipped}):
        print(f"  {sum(r['status'] == reason for r in skipped):3}  {reason}")
    for outcome in ("oracle refused", "conversion not faithful"):
        n = sum(r["outcome"] == outcome for r in results)
        print(f"{outcome}: {n}")
    if measured:
        print(f"measured: {len(measured)}, passed: {passed} ({100.0 * passed / len(measured):.1f} %)")
    for outcome in ("compile error", "run-time error", "wrong output", "time-out", "hang", "crash"):
        group = [r for r in measured if r["outcome"] == outcome]
        if group:
            print(f"\n{outcome}: {len(group)}")
            for r in group:
                print(f"  {r['name']}: {r['detail']}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
