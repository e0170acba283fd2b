#!/bin/sh
# Runs every fuzz target (built in FUZZ_BUILD, default build-fuzz) for FUZZ_MINUTES minutes
# each (default 2), or FUZZ_SECONDS seconds each when that is set, starting from its seed
# corpus in fuzz/corpus/<target>. With FUZZ_RUNS (the smoke in make test) each instead runs
# that many inputs from the seeds alone with a fixed random seed, so the smoke repeats. Prints per target the executions
# and whether it crashed; a crashing, leaking, hanging or memory-hungry input is saved in
# FUZZ_BUILD/artifacts/<target>/ (its path printed) and the run ends with exit code 1.
# Inputs the fuzzer finds interesting are kept in FUZZ_BUILD/corpus/<target>, so a later
# run goes on from them; the committed seeds are never changed. FUZZ_TARGETS narrows the
# run to some targets (FUZZ_TARGETS="script template").
set -u
MINUTES=${FUZZ_MINUTES:-2}
EACH=${FUZZ_SECONDS:-$((MINUTES * 60))}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# Absolute: the targets work in a temporary folder of their own.
BUILD=$(cd "$ROOT" && mkdir -p "${FUZZ_BUILD:-build-fuzz}" && cd "${FUZZ_BUILD:-build-fuzz}" && pwd)

# Longest input per target: a few times the largest real file of its kind.
max_len() {
  case $1 in
    table_line) echo 4096 ;;
    script) echo 4096 ;;
    save_record) echo 16384 ;;
    *) echo 65536 ;;
  esac
}

failed=0
for target in ${FUZZ_TARGETS:-table_line table_file save_record template skeleton script svg_dashes}; do
  exe="$BUILD/fuzz/fuzz_$target"
  if [ ! -x "$exe" ]; then
    echo "$target: not built ($exe is missing)"
    failed=1
    continue
  fi
  work="$BUILD/corpus/$target"
  artifacts="$BUILD/artifacts/$target"
  log="$BUILD/logs/$target.log"
  tmp="$BUILD/tmp/$target"
  # Temporary folders a crashed run could not remove.
  rm -rf "$tmp"
  mkdir -p "$work" "$artifacts" "$BUILD/logs" "$tmp"
  # Inputs from an earlier run: only new ones count for this run.
  before=$(ls "$artifacts" | sort)
  if [ -n "${FUZZ_RUNS:-}" ]; then
    # A scratch copy of the seeds: libFuzzer adds what it finds to its first folder.
    work="$BUILD/smoke-corpus/$target"
    rm -rf "$work" && mkdir -p "$work" && cp "$ROOT/fuzz/corpus/$target"/* "$work/"
    budget="-runs=$FUZZ_RUNS -seed=1"
    seeds=""
    what="from the seeds, random seed 1"
  else
    budget="-max_total_time=$EACH"
    seeds="$ROOT/fuzz/corpus/$target"
    what="in ${EACH} s"
  fi
  # shellcheck disable=SC2086
  TMPDIR="$tmp" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    UBSAN_OPTIONS=print_stacktrace=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$exe" $budget -max_len="$(max_len "$target")" -rss_limit_mb=2048 \
    -malloc_limit_mb=1024 -timeout=20 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$work" $seeds >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)
  [ -n "$runs" ] || runs="?"
  saved=""
  for f in $(ls "$artifacts" | sort); do
    echo "$before" | grep -qx "$f" || saved="$saved $artifacts/$f"
  done
  if [ "$rc" -eq 0 ] && [ -z "$saved" ]; then
    echo "$target: $runs executions $what, no crash"
  else
    kind=$(grep -m 1 -o 'ERROR: libFuzzer: [A-Za-z-]*\|ERROR: AddressSanitizer: [A-Za-z-]*\|runtime error\|fuzz target: .*' "$log")
    echo "$target: CRASHED after $runs executions (${kind:-exit code $rc}); input saved as${saved:- (none written)}; log $log"
    failed=1
  fi
done
exit $failed
