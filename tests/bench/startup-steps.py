#!/usr/bin/env python3
"""Per-step medians of start-up traces.

The editor appends one line per start-up step ("<ms since process creation> <step>") to the
file named by TESSARIN_STARTUP_TRACE; every start begins with the step "start". Given one or
more such files (one per build or period), prints for each step the median time since process
creation and the median time since the step before it, over the starts of each file, side by
side. Run by hand: tests/bench/startup-steps.py before.txt after.txt
"""
import statistics
import sys


def starts(path):
    runs = []
    with open(path, encoding="utf-8", errors="replace") as trace:
        for line in trace:
            parts = line.strip().split(None, 1)
            if len(parts) != 2:
                continue
            try:
                ms = float(parts[0])
            except ValueError:
                continue
            if parts[1] == "start" or not runs:
                runs.append([])
            runs[-1].append((parts[1], ms))
    return runs


def medians(runs):
    """Step -> (median time, median time since the step before), steps in their first order."""
    order, at, since = [], {}, {}
    for run in runs:
        previous = None
        for step, ms in run:
            if step not in at:
                order.append(step)
                at[step], since[step] = [], []
            at[step].append(ms)
            since[step].append(ms - previous if previous is not None else ms)
            previous = ms
    return order, {s: (statistics.median(at[s]), statistics.median(since[s]), len(at[s])) for s in order}


def main(paths):
    if not paths:
        print(__doc__.strip())
        return 2
    tables = [medians(starts(path)) for path in paths]
    order = []
    for steps, _ in tables:
        order += [s for s in steps if s not in order]
    width = max(len(s) for s in order) if order else 10
    header = "step".ljust(width) + "".join(f" | {p[-24:]:>24}" for p in paths)
    print(header)
    print(" " * width + " | " + " | ".join(f"{'at':>8} {'step':>7} {'n':>6}" for _ in paths))
    for step in order:
        cells = []
        for _, values in tables:
            if step in values:
                at, since, count = values[step]
                cells.append(f"{at:8.1f} {since:7.1f} {count:6d}")
            else:
                cells.append(" " * 23)
        print(step.ljust(width) + " | " + " | ".join(cells))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
