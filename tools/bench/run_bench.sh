#!/usr/bin/env bash
# The benchmark tables (make bench): instructions per frame counted by
# callgrind and wall time per frame, for every screen beside the floor (fill,
# one full-screen blit, flip), on the SDL 1.2 API over SDL 2 (the default
# build) and on the classic SDL 1.2 library, which is fetched as Debian's
# package and unpacked into the build folder without installing it.
# Instructions are counted at the game's 30 frames a second, so that SDL 2
# shows every frame as it would in play, and on the game's own thread only
# (not the sound mixer's); wall time is taken without the wait.
set -euo pipefail
build=$1
bench=$build/fenceline-bench
frames=${BENCH_FRAMES:-200}
screens="floor information main_menu play pause_menu browser random_game editor keyboard"
classic=$build/classic
classic_lib=$classic/root/usr/lib/x86_64-linux-gnu

if [ ! -e "$classic_lib/libSDL-1.2.so.0" ]; then
  mkdir -p "$classic"
  (cd "$classic" && apt-get download -q libsdl1.2debian libcaca0 libslang2 >/dev/null 2>&1 &&
     for deb in *.deb; do dpkg -x "$deb" root; done)
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
declare -A instr wall

# Instructions per frame of one screen, counted only over the measured frames.
count() {  # library-path screen
  local out; out=$(mktemp)
  LD_LIBRARY_PATH=$1 valgrind --tool=callgrind --instr-atstart=no --separate-threads=yes \
    --callgrind-out-file="$out" "$bench" "$2" "$frames" paced >/dev/null 2>&1
  awk -v n="$frames" '/^totals:/ { printf "%.2f", $2 / n / 1e6 }' "$out-01"
  rm -f "$out" "$out"-*
}

measure() {  # label library-path
  local label=$1 path=$2 screen
  for screen in $screens; do
    instr[$label,$screen]=$(count "$path" "$screen")
  done
  while read -r screen us; do
    wall[$label,$screen]=$us
  done < <(LD_LIBRARY_PATH=$path "$bench" all 600)
}

measure default ""
have_classic=0
if [ -e "$classic_lib/libSDL-1.2.so.0" ]; then
  measure classic "$classic_lib"
  have_classic=1
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }'; }

printf '%-12s | %-33s | %-33s\n' "" "SDL 1.2 API on SDL 2 (default)" "classic SDL 1.2"
printf '%-12s | %9s %8s %13s | %9s %8s %13s\n' screen "M instr" "x floor" "us per frame" "M instr" "x floor" "us per frame"
for screen in $screens; do
  d=${instr[default,$screen]}
  line=$(printf '%-12s | %9s %8s %13s' "$screen" "$d" "$(ratio "$d" "${instr[default,floor]}")" "${wall[default,$screen]}")
  if [ $have_classic = 1 ]; then
    c=${instr[classic,$screen]}
    line+=$(printf ' | %9s %8s %13s' "$c" "$(ratio "$c" "${instr[classic,floor]}")" "${wall[classic,$screen]}")
  fi
  echo "$line"
done

start_ns=$(date +%s%N)
first_frame_ns=$("$bench" startup)
echo "start-up to the first frame of the information screen: $(( (first_frame_ns - start_ns) / 1000000 )) ms"
echo "peak memory of a headless run of every screen: ${wall[default,peak_memory_kb]} kB"

# The solver: each shipped level (fresh hazards, seed 1, 10 s at most) and
# random levels, one check each as the random game screen makes it.
echo
"$bench" solver "${BENCH_RANDOM_LEVELS:-200}"
