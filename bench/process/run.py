#!/usr/bin/env python3
"""Whole-process benchmarks (make bench): the game against the floor program, side by side.

Each round runs the game through tour.txt with --bench-report, then vz_floor on the same
display, renderer and font; rounds alternate so both see the same machine. Every figure is
the median over the rounds. The path finder's benchmark and the sizes join the same table.

    run.py --build DIR [--runs N] [--starts K] [--renderers software,opengl] [--display xvfb|offscreen]

A start is one sample per process launch and swings with the machine far more than a frame
mean over hundreds of frames, so each round also launches the game and the floor K more times
by turns (default 5), only to their first frame; the start figure is the median of them all.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GOALS = {"start": 1.3, "frame": 1.5, "memory": 2.0}
SIZE_GOAL_BYTES = 4_000_000
# The frame figures: the section of tour.txt and what the table calls it.
FRAME_SECTIONS = [
    ("map-drag", "frame, map dragged"),
    ("carriage", "frame, carriage played"),
    ("success", "frame, success screen"),
    ("fruits", "frame, fruit game"),
    ("fail", "frame, failure screen"),
]
MEMORY_SECTION = "success"  # peak memory over boot -> map -> carriage -> success
WINDOW = "540x960"


def read_report(path):
    facts, sections = {}, {}
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "section":
                name, frames, cpu_mean, cpu_median, wall_mean, peak = words[1:7]
                sections[name] = {"frames": int(frames), "cpu_mean": float(cpu_mean),
                                  "cpu_median": float(cpu_median), "wall_mean": float(wall_mean),
                                  "peak_kib": int(peak)}
            else:
                facts[words[0]] = " ".join(words[1:])
    return facts, sections


def run_measured(argv, env, report, timeout):
    """Runs argv; returns (facts, sections, start seconds, peak KiB) or raises."""
    if os.path.exists(report):
        os.unlink(report)
    spawned = time.monotonic_ns()  # the same clock the report's first-frame-ns is read on
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    deadline = time.monotonic() + timeout
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() > deadline:
            proc.kill()
            os.wait4(proc.pid, 0)
            raise RuntimeError(f"{argv[0]} took longer than {timeout} s")
        time.sleep(0.02)
    err = proc.stderr.read().decode(errors="replace")
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise RuntimeError(f"{' '.join(argv)} ended with {code}:\n{err[-2000:]}")
    facts, sections = read_report(report)
    if "first-frame-ns" not in facts:
        raise RuntimeError(f"{argv[0]} presented no first frame")
    start = (int(facts["first-frame-ns"]) - spawned) / 1e9
    return facts, sections, start, usage.ru_maxrss


class Display:
    """An Xvfb screen for the runs (or SDL's off-screen driver where there is none)."""

    def __init__(self, kind):
        self.proc = None
        self.env = {}
        self.name = kind
        if kind == "xvfb" and shutil.which("Xvfb"):
            for n in range(90, 200):
                if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
                    break
            self.proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    break
                time.sleep(0.05)
            self.env = {"DISPLAY": f":{n}", "SDL_VIDEODRIVER": "x11"}
            self.name = f"Xvfb :{n}"
        else:
            self.env = {"SDL_VIDEODRIVER": "offscreen"}
            self.name = "SDL offscreen"

    def close(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()


def renderer_env(renderer):
    env = {"SDL_RENDER_DRIVER": renderer, "SDL_AUDIODRIVER": "dummy"}
    if renderer == "software":
        # Otherwise SDL shows the software renderer's surface through a GL texture.
        env["SDL_FRAMEBUFFER_ACCELERATION"] = "0"
    return env


def median(values):
    return statistics.median(values) if values else float("nan")


def bench_renderer(build, renderer, display, runs, starts, scratch, log):
    env = dict(os.environ)
    env.update(display.env)
    env.update(renderer_env(renderer))
    game = os.path.join(build, "vazurur")
    floor = os.path.join(build, "bench", "floor", "vz_floor")
    tour = os.path.join(HERE, "tour.txt")
    results = {"game": [], "floor": [], "game_starts": [], "floor_starts": [], "renderer": None}
    # A player's usual start is not their first: one unmeasured start to the loading screen
    # leaves in a data folder what the game keeps there, and every round starts from a copy.
    warm = tempfile.mkdtemp(dir=scratch, prefix="warm-")
    first = os.path.join(scratch, "first.txt")
    with open(first, "w") as f:
        f.write("wait-for BeginGame 30\nquit\n")
    start_only = os.path.join(scratch, "start-only.txt")
    with open(start_only, "w") as f:
        f.write("wait 0.05\nquit\n")  # a few frames: the first one is what counts
    run_measured([game, "--data-dir", warm, "--window", WINDOW, "--script", first, "--bench-report",
                  os.path.join(scratch, "warm.txt")], env, os.path.join(scratch, "warm.txt"), 120)
    for i in range(runs):
        data = os.path.join(scratch, f"data-{i}")
        shutil.copytree(warm, data)
        report = os.path.join(scratch, "game.txt")
        g = run_measured([game, "--data-dir", data, "--window", WINDOW, "--script", tour, "--bench-report", report],
                         env, report, 300)
        shutil.rmtree(data, ignore_errors=True)
        font = g[0].get("font")
        if not font:
            raise RuntimeError("the game opened no font")
        report = os.path.join(scratch, "floor.txt")
        f = run_measured([floor, "--window", WINDOW, "--font", font, "--bench-report", report], env, report, 60)
        results["game"].append(g)
        results["floor"].append(f)
        results["game_starts"].append(g[2])
        results["floor_starts"].append(f[2])
        for k in range(starts):
            data = os.path.join(scratch, f"data-{i}-start-{k}")
            shutil.copytree(warm, data)
            report = os.path.join(scratch, "game-start.txt")
            results["game_starts"].append(run_measured([game, "--data-dir", data, "--window", WINDOW, "--script",
                                                        start_only, "--bench-report", report], env, report, 60)[2])
            shutil.rmtree(data, ignore_errors=True)
            report = os.path.join(scratch, "floor-start.txt")
            results["floor_starts"].append(run_measured([floor, "--window", WINDOW, "--font", font, "--frames", "3",
                                                         "--bench-report", report], env, report, 60)[2])
        results["renderer"] = g[0].get("renderer")
        log(f"  {renderer} round {i + 1}/{runs}: game start {g[2]:.3f} s, floor start {f[2]:.3f} s, "
            f"game peak {g[1].get(MEMORY_SECTION, {}).get('peak_kib', 0) / 1024:.0f} MiB")
    return results


def navigator_figures(build, scratch, log):
    exe = os.path.join(build, "bench", "NavigatorBench")
    if not os.path.exists(exe):
        return None
    log("  path finder (NavigatorBench, 1000 x 1000, 30 % walls)")
    out = os.path.join(scratch, "navigator.json")
    subprocess.run([exe, "--benchmark_filter=BM_(Navigator|Bfs|FlatBfs)/1000$", f"--benchmark_out={out}",
                    "--benchmark_out_format=json", "--benchmark_repetitions=5",
                    "--benchmark_report_aggregates_only=true"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    with open(out) as f:
        data = json.load(f)
    fig = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].split("/")[0]
        fig[name] = b
    return fig


def stripped_size(path):
    """The binary as it ships (make install strips it); unstripped when there is no strip."""
    if shutil.which("strip"):
        fd, out = tempfile.mkstemp(prefix="vz-bench-strip-")
        os.close(fd)
        try:
            if subprocess.run(["strip", "-o", out, path], stderr=subprocess.DEVNULL).returncode == 0:
                return os.path.getsize(out)
        finally:
            os.unlink(out)
    return os.path.getsize(path)


def tree_bytes(path):
    total = 0
    for root, _, files in os.walk(path):
        for f in files:
            p = os.path.join(root, f)
            if not os.path.islink(p):
                total += os.path.getsize(p)
    return total


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--starts", type=int, default=5, help="start-only launches of each program per round")
    ap.add_argument("--renderers", default="software,opengl")
    ap.add_argument("--display", default="xvfb", choices=["xvfb", "offscreen"])
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    log = lambda s: print(s, file=sys.stderr, flush=True)  # noqa: E731

    rows = []  # (figure, renderer, game, floor, unit, goal)
    display = Display(args.display)
    scratch = tempfile.mkdtemp(prefix="vz-bench-")
    used = {}
    try:
        log(f"display: {display.name}; {args.runs} rounds per renderer")
        for renderer in args.renderers.split(","):
            r = bench_renderer(build, renderer, display, args.runs, args.starts, scratch, log)
            got = r["renderer"]
            used[renderer] = got
            col = renderer if got == renderer else f"{renderer} (got {got})"
            games, floors = r["game"], r["floor"]
            rows.append(("start -> first frame (s)", col, median(r["game_starts"]), median(r["floor_starts"]),
                         "start"))
            floor_frame = median([f[1]["frame"]["cpu_mean"] for f in floors])
            heaviest = None
            for section, label in FRAME_SECTIONS:
                vals = [g[1][section]["cpu_mean"] for g in games if section in g[1]]
                if not vals:
                    continue
                v = median(vals)
                rows.append((label + " (ms CPU)", col, v, floor_frame, "frame"))
                if heaviest is None or v > heaviest[1]:
                    heaviest = (label, v)
            if heaviest:
                rows.append((f"heaviest screen: {heaviest[0].split(', ')[1]} (ms CPU)", col, heaviest[1],
                             floor_frame, "frame"))
            rows.append(("peak memory boot->success (MiB)", col,
                         median([g[1][MEMORY_SECTION]["peak_kib"] for g in games]) / 1024,
                         median([f[3] for f in floors]) / 1024, "memory"))
        nav = navigator_figures(build, scratch, log)
    finally:
        display.close()
        shutil.rmtree(scratch, ignore_errors=True)

    print(f"Vazurur against the floor program ({WINDOW} window on {display.name}; medians of {args.runs} "
          f"interleaved rounds, starts of {args.runs * (args.starts + 1)} launches; frame = main-thread CPU per frame)")
    print(f"{'figure':<40} {'renderer':<18} {'game':>10} {'floor':>10} {'ratio':>8} {'goal':>6}  ")
    failed = 0
    for figure, col, g, f, kind in rows:
        ratio = g / f if f else float("inf")
        goal = GOALS[kind]
        ok = ratio <= goal
        failed += not ok
        print(f"{figure:<40} {col:<18} {g:>10.3f} {f:>10.3f} {ratio:>7.2f}x {goal:>5.1f}x  {'ok' if ok else 'OVER'}")

    if nav and "BM_Navigator" in nav:
        ours = nav["BM_Navigator"]
        for name, label in (("BM_FlatBfs", "path finder vs BFS on a flat array (ms)"),
                            ("BM_Bfs", "path finder vs the tests' BFS (ms)")):
            if name not in nav:
                continue
            ratio = ours["real_time"] / nav[name]["real_time"]
            ok = ratio <= 1.0
            failed += not ok
            print(f"{label:<40} {'-':<18} {ours['real_time']:>10.3f} {nav[name]['real_time']:>10.3f} "
                  f"{ratio:>7.2f}x {1.0:>5.1f}x  {'ok' if ok else 'OVER'}")
        if "memory_ratio" in ours:
            mem = ours["memory_ratio"]
            ok = mem <= 2.0
            failed += not ok
            print(f"{'path finder kept / grid (bytes)':<40} {'-':<18} {ours['kept_bytes']:>10.0f} "
                  f"{ours['grid_bytes']:>10.0f} {mem:>7.2f}x {2.0:>5.1f}x  {'ok' if ok else 'OVER'}")

    binary = stripped_size(os.path.join(build, "vazurur"))
    assets = tree_bytes(os.path.join(build, "assets"))
    fonts = tree_bytes(os.path.join(build, "assets", "Fonts"))
    total = binary + assets
    ok = total <= SIZE_GOAL_BYTES
    failed += not ok
    print(f"{'binary + assets (MB)':<40} {'-':<18} {total / 1e6:>10.2f} {'':>10} {'':>8} {SIZE_GOAL_BYTES / 1e6:>5.1f}   "
          f"{'ok' if ok else 'OVER'}")
    print(f"  binary {binary / 1e6:.2f} MB (stripped), assets {assets / 1e6:.2f} MB (fonts {fonts / 1e6:.2f} MB)")
    print(f"{failed} figure(s) over their goal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
