#!/usr/bin/env python3
"""Times the game's launch against a bare SDL2 window, side by side.

Each round runs the bare program (bench_bare_window) and the game once each, in alternating
order, pinned to the same cores, on one virtual display (Xvfb) of the harness's own. A run's
launch is from just before its exec to its first presented frame, read from the steady clock
time both programs print at that present; its peak memory is the process's maximum resident
set (wait4's rusage). Also timed: the game's headless start (--headless --frames 1, exec to
exit). The game runs on a profile of its own, warmed by one uncounted run so that its music
cache is in place as on a player's second launch (--cold: a fresh profile every run).

    bench/launch/launch_bench.py                      # build/release, 15 rounds, cores 2-5
    bench/launch/launch_bench.py --runs 25 --cores 6-9 --game OTHER/latchlands

Prints one line per run and the medians, the ratio and the memory difference at the end.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

STEADY = re.compile(r"first frame presented .*at steady ([0-9.]+) s")


def start_display():
    """Starts Xvfb on a free display number; returns (process, ':N')."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x2000x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            xvfb.kill()
            sys.exit("launch_bench: Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def run(command, env, cores):
    """Runs `command` pinned to `cores`; returns (seconds to first present or to exit, peak KiB,
    stderr)."""
    start = time.monotonic()
    process = subprocess.Popen(["taskset", "-c", cores] + command, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = process.stderr.read().decode(errors="replace")
    _, status, usage = os.wait4(process.pid, 0)
    end = time.monotonic()
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"launch_bench: {' '.join(command)} exited {process.returncode}:\n{err}")
    match = STEADY.search(err)
    seconds = (float(match.group(1)) - start) if match else (end - start)
    return seconds, usage.ru_maxrss, err


def median_ms(values):
    return statistics.median(values) * 1000.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release", help="build folder (build/release)")
    parser.add_argument("--game", help="the game's executable (default: BUILD/game/app/latchlands)")
    parser.add_argument("--bare", help="the bare program (default: BUILD/bench/launch/bench_bare_window)")
    parser.add_argument("--runs", type=int, default=15, help="paired rounds (15)")
    parser.add_argument("--cores", default="2-5", help="cores for taskset (2-5)")
    parser.add_argument("--frames", type=int, default=60,
                        help="frames the game runs before it exits (60: a second in the window)")
    parser.add_argument("--cold", action="store_true", help="a fresh profile for every game run")
    args = parser.parse_args()

    game = args.game or os.path.join(args.build, "game/app/latchlands")
    bare = args.bare or os.path.join(args.build, "bench/launch/bench_bare_window")
    for program in (game, bare):
        if not os.access(program, os.X_OK):
            sys.exit(f"launch_bench: no program {program} (build it first)")

    xvfb, display = start_display()
    env = dict(os.environ, DISPLAY=display)
    env.pop("SDL_VIDEODRIVER", None)
    profiles = tempfile.mkdtemp(prefix="latch-launch-bench-")
    try:
        def profile(i):
            return os.path.join(profiles, str(i) if args.cold else "warm")

        def game_command(i):
            return [game, "--data-dir", profile(i), "--frames", str(args.frames)]

        def headless_command(i):
            return [game, "--data-dir", profile(i), "--headless", "--frames", "1"]

        run(game_command(-1), env, args.cores)  # warm-up: profile, music cache, page cache
        run([bare], env, args.cores)
        results = {"bare": [], "game": [], "headless": []}
        memory = {"bare": [], "game": [], "headless": []}
        for i in range(args.runs):
            order = ["bare", "game"] if i % 2 == 0 else ["game", "bare"]
            for name in order + ["headless"]:
                command = {"bare": [bare], "game": game_command(i),
                           "headless": headless_command(i)}[name]
                seconds, peak, _ = run(command, env, args.cores)
                results[name].append(seconds)
                memory[name].append(peak)
            print(f"round {i + 1:2}: bare {results['bare'][-1] * 1000:6.1f} ms "
                  f"{memory['bare'][-1] / 1024:6.1f} MiB   game {results['game'][-1] * 1000:6.1f} ms "
                  f"{memory['game'][-1] / 1024:6.1f} MiB   headless {results['headless'][-1] * 1000:6.1f} ms "
                  f"{memory['headless'][-1] / 1024:6.1f} MiB", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(profiles, ignore_errors=True)

    bare_ms, game_ms = median_ms(results["bare"]), median_ms(results["game"])
    bare_mib = statistics.median(memory["bare"]) / 1024
    game_mib = statistics.median(memory["game"]) / 1024
    print(f"launch to first presented frame, medians of {args.runs}: bare {bare_ms:.1f} ms, "
          f"game {game_ms:.1f} ms, ratio {game_ms / bare_ms:.2f}")
    print(f"peak memory, medians: bare {bare_mib:.1f} MiB, game {game_mib:.1f} MiB "
          f"(+{game_mib - bare_mib:.1f} MiB)")
    print(f"headless start to exit (--headless --frames 1), median: "
          f"{median_ms(results['headless']):.1f} ms, "
          f"{statistics.median(memory['headless']) / 1024:.1f} MiB")


if __name__ == "__main__":
    main()
