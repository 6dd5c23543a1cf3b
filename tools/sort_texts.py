#!/usr/bin/env python3
"""Sorts text tables by number after a line-by-line merge; reports numbers given twice."""
import sys
from pathlib import Path

for name in sys.argv[1:] or sorted(str(p) for p in Path(__file__).resolve().parent.parent.glob("src/texts/lng_*.txt")):
    path = Path(name)
    raw = path.read_bytes().decode("utf-8")
    lines = raw.split("\n")
    head = [l for l in lines if l.startswith("#")]
    body = [l for l in lines if l and not l.startswith("#")]
    body.sort(key=lambda l: int(l.split("\t", 1)[0]))
    seen = {}
    for l in body:
        n = int(l.split("\t", 1)[0])
        if n in seen and seen[n] != l:
            print(f"{name}: {n} has two texts", file=sys.stderr)
        seen[n] = l
    unique = list(dict.fromkeys(body))
    path.write_bytes(("\n".join(head + unique) + "\n").encode("utf-8"))
