#!/usr/bin/env bash
# The fuzzers of tests/fuzz, and for the long run the monkey, with a table
# of what they did. Both modes first run every kept regression input.
#   run_fuzzers.sh smoke  each fuzzer briefly from the kept corpus, in a
#                         scratch copy (make test)
#   run_fuzzers.sh long   each fast fuzzer for FUZZ_RUNS inputs and each
#                         whole-game one for FUZZ_SECONDS, the new inputs
#                         that add coverage merged into tests/fuzz/corpus;
#                         then the monkey for MONKEY_FRAMES a seed (make fuzz):
#                         a seed that misses a screen fails
# Runs JOBS at a time, into RUNS (build/fuzz/runs); MONKEY_FRAMES=0 leaves
# the monkey out. Exit status 1 when anything was found.
set -uo pipefail
mode=${1:?usage: run_fuzzers.sh smoke|long}
cd "$(dirname "$0")/../.."
root=$PWD  # absolute paths: the fuzzers work in a game folder of their own
FUZZ=$root/${FUZZ:-build/fuzz}
TEST=$root/${TEST:-build/test}
kept=$root/tests/fuzz
JOBS=${JOBS:-2}
GAME_FUZZERS=${GAME_FUZZERS-level_file settings progress}
FAST_FUZZERS=${FAST_FUZZERS-level_bytes settings_bytes progress_bytes story_list_bytes level_source solver}
SMOKE_SECONDS=${SMOKE_SECONDS:-15}
FAST_SMOKE_SECONDS=${FAST_SMOKE_SECONDS:-3}
FUZZ_SECONDS=${FUZZ_SECONDS:-600}
FUZZ_RUNS=${FUZZ_RUNS:-1000000}
MONKEY_FRAMES=${MONKEY_FRAMES:-240000}
MONKEY_SEEDS=6
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

out=$root/${RUNS:-build/fuzz/runs}
rm -rf "$out" && mkdir -p "$out"
found=0

stat_of() { grep -m1 "stat::$1:" "$2" | awk '{print $2}'; }

# One fuzzer: its regression inputs, then its run; a row for the table.
fuzz_one() {
  local f=$1 limit=$2 bin=$FUZZ/tests/fuzz/fuzz_$1 log=$out/$1.log
  local corpus=$FUZZ/corpus/$f findings=$out/findings-$f
  mkdir -p "$findings"
  if [ -d "$kept/regressions/$f" ] && ! "$bin" "$kept/regressions/$f"/* >"$out/$f.regressions.log" 2>&1; then
    echo "$f - - 1 - - -" >"$out/$f.row"
    return
  fi
  if [ "$mode" = smoke ]; then rm -rf "$corpus"; fi
  mkdir -p "$corpus" && cp -n "$kept/corpus/$f"/* "$corpus/"
  local dict=() seed=()
  [ -f "$kept/$f.dict" ] && dict=(-dict="$kept/$f.dict")
  [ "$mode" = smoke ] && seed=(-seed=1)
  local cpu=$out/$f.cpu status=0
  local TIMEFORMAT='%U %S'
  # A loaded machine stretches an input of a second to over a minute: only
  # a real hang passes the timeout, and slow units are counted, not found.
  { time "$bin" "$corpus" "${dict[@]}" "${seed[@]}" $limit -timeout=900 -print_final_stats=1 \
      -artifact_prefix="$findings/" >/dev/null 2>"$log"; } 2>"$cpu" || status=1
  local runs new per_s cpu_s
  runs=$(stat_of number_of_executed_units "$log")
  new=$(stat_of new_units_added "$log")
  per_s=$(stat_of average_exec_per_sec "$log")
  cpu_s=$(awk -v n="${runs:-0}" '{ t = $1 + $2; print (t > 0 ? int(n / t) : "-") }' "$cpu")
  local n_found n_slow
  n_found=$(find "$findings" -type f ! -name 'slow-unit-*' | wc -l)
  n_slow=$(find "$findings" -type f -name 'slow-unit-*' | wc -l)
  [ $status -ne 0 ] && [ "$n_found" -eq 0 ] && n_found=1
  if [ "$mode" = long ] && [ "$n_found" -eq 0 ]; then
    # Only what reaches code the kept corpus does not goes into it: edges,
    # not hit counts, so the corpus stays small.
    "$bin" -merge=1 -use_counters=0 "$kept/corpus/$f" "$corpus" >"$out/$f.merge.log" 2>&1 || n_found=1
  fi
  echo "$f ${runs:--} ${new:--} $n_found ${per_s:--} $cpu_s $n_slow" >"$out/$f.row"
}

running=0
start() {
  "$@" &
  running=$((running + 1))
  if [ $running -ge "$JOBS" ]; then wait -n; running=$((running - 1)); fi
}

for f in $FAST_FUZZERS; do
  if [ "$mode" = smoke ]; then start fuzz_one "$f" "-max_total_time=$FAST_SMOKE_SECONDS"
  else start fuzz_one "$f" "-runs=$FUZZ_RUNS"; fi
done
for f in $GAME_FUZZERS; do
  if [ "$mode" = smoke ]; then start fuzz_one "$f" "-max_total_time=$SMOKE_SECONDS"
  else start fuzz_one "$f" "-max_total_time=$FUZZ_SECONDS"; fi
done
wait

# The monkey: one program per seed, frames summed.
if [ "$mode" = long ] && [ "$MONKEY_FRAMES" -gt 0 ]; then
  seeds=$(seq 0 $((MONKEY_SEEDS - 1)))
  printf '%s\n' $seeds | FENCELINE_MONKEY_FRAMES=$MONKEY_FRAMES xargs -P "$JOBS" -I{} sh -c \
    "'$TEST/tests/monkey_tests' --gtest_filter='Seeds/MonkeyRun.PlaysEveryScreenWithoutHarm/{}' >'$out/monkey_{}.log' 2>&1 || echo {} >>'$out/monkey.failed'"
  frames=$(cat "$out"/monkey_*.log | sed -n 's/^seed [0-9]*: \([0-9]*\) frames.*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
  failed=$( [ -f "$out/monkey.failed" ] && wc -l <"$out/monkey.failed" || echo 0)
  echo "monkey ${frames} - ${failed} - - -" >"$out/monkey.row"
  # A screen that no seed reached.
  never=$(cat "$out"/monkey_*.log | sed -n 's/^seed [0-9]*: .*, missing:\(.*\)$/\1/p' |
          grep -o '\[[^]]*\]' | sort | uniq -c | awk -v n=$MONKEY_SEEDS '$1 == n { $1 = ""; printf "%s", $0 }')
fi

printf '\n%-18s %12s %10s %9s %10s %12s %6s\n' target executions new findings "exec/s" "exec/s cpu" "slow"
for f in $FAST_FUZZERS $GAME_FUZZERS monkey; do
  [ -f "$out/$f.row" ] || continue
  read -r name runs new n_found per_s cpu_s n_slow <"$out/$f.row"
  [ "$name" = monkey ] && name="monkey (frames)"
  printf '%-18s %12s %10s %9s %10s %12s %6s\n' "$name" "$runs" "$new" "$n_found" "$per_s" "$cpu_s" "$n_slow"
  [ "$n_found" != 0 ] && [ "$n_found" != - ] && found=1
done
if [ "$mode" = long ] && [ -f "$out/monkey.row" ]; then
  # What each seed reached: every screen, or those it missed.
  sed -n 's/^seed \([0-9]*\): \([0-9]*\) frames, left by itself \([0-9]*\) times, \([0-9]*\) screens:.*, missing:\(.*\)$/\1 \2 \3 \4 \5/p' \
      "$out"/monkey_*.log | sort -n | while read -r seed n_frames n_left n_screens missed; do
    printf 'monkey seed %s: %s frames, left by itself %s times, %s screens, %s\n' "$seed" "$n_frames" "$n_left" \
        "$n_screens" "$([ -z "$missed" ] && echo "every screen reached" || echo "missing: $missed")"
  done
fi
if [ "$mode" = long ]; then
  [ -n "${never:-}" ] && echo "screens no seed reached:$never"
  echo "corpus kept: $(for f in $FAST_FUZZERS $GAME_FUZZERS; do printf '%s %s  ' $f $(ls "$kept/corpus/$f" | wc -l); done)"
fi
if [ $found -ne 0 ]; then
  echo "findings: see $out (findings-*, *.log, monkey_*.log)"
  for f in $FAST_FUZZERS $GAME_FUZZERS; do
    [ -s "$out/$f.regressions.log" ] && grep -q -E 'ERROR|broken' "$out/$f.regressions.log" && tail -20 "$out/$f.regressions.log"
    [ -f "$out/$f.log" ] && grep -q -E '^==[0-9]+==ERROR|broken:|SUMMARY' "$out/$f.log" && tail -30 "$out/$f.log"
  done
  exit 1
fi
