#!/usr/bin/env python3
"""Adds up the records of one half's shares (tests/model/Explorer.h: Explorer::Share) into
the record the half explored whole would have written: each share counts its own states
and transitions, and digests are sums.
  scripts/explore-add-shares.py SHARE_RECORD... > HALF_RECORD"""

import re
import sys

LINE = re.compile(r"^  within +(\d+) events: +(\d+) states, +(\d+) transitions, digest ([0-9a-f]{16})$")


def read(path):
    """Depth -> (states, transitions, digest), each counted up to that depth."""
    lines = {}
    with open(path, encoding="ascii") as f:
        for number, text in enumerate(f, 1):
            text = text.rstrip("\n")
            match = LINE.match(text)
            if not match:
                sys.exit(f"{path}:{number}: not a line of a record: {text!r}")
            depth, states, transitions, digest = match.groups()
            lines[int(depth)] = (int(states), int(transitions), int(digest, 16))
    if not lines:
        sys.exit(f"{path}: an empty record")
    return lines


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    shares = [read(path) for path in sys.argv[1:]]
    # A share lists only the depths it tried events at; below its first one it has nothing,
    # and between two it has what it had at the lower one.
    for depth in sorted(set().union(*shares)):
        states = transitions = digest = 0
        for share in shares:
            below = [d for d in share if d <= depth]
            if below:
                s, t, g = share[max(below)]
                states, transitions, digest = states + s, transitions + t, digest + g
        print(f"  within {depth:2d} events: {states:5d} states, {transitions:7d} transitions, "
              f"digest {digest % 2**64:016x}")


main()
