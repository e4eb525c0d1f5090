#!/bin/sh
# story_rule.sh CASE FOLDER PACK_SOURCES LEVELSTATS...: lays out in
# FOLDER/pack a story of shipped levels (sources and solutions from
# PACK_SOURCES, some under another name) that breaks the story rule CASE
# names (the table below), lets the measuring tool write its figures and
# table, and passes when a second run fails saying the rule's line.
case_name=$1 out=$2 from=$3
shift 3
pack=$out/pack
rm -rf "$out"
mkdir -p "$pack"
# level SOURCE [AS]: a shipped level and its solution, named AS in the story.
level() {
  as=${2:-$1}
  cp "$from/$1.txt" "$pack/$as.txt"
  cp "$from/$1.solution" "$pack/$as.solution"
  printf '%s.txt\n' "$as" >> "$pack/story.list"
}
chapters() { for _ in $(seq "$1"); do echo chapter >> "$pack/story.list"; done; }
extra= figures_hold=yes
case $case_name in
  par_past_chapter_1) chapters 2; level 101_first_steps
    says='101_first_steps.txt: past chapter 1 a par is at least 3' ;;
  # 2.2% of random players win it.
  random_wins_past_chapter_2) chapters 3; level 106_clear_the_way
    says='106_clear_the_way.txt: past chapter 2 fewer than 1% of random players win' ;;
  limit_over_par) chapters 4; level 101_first_steps
    says='101_first_steps.txt: in chapters 4 and 5 a Steps limit is at most 2 over the par' ;;
  hazards_before_chapter_4) chapters 3; level 402_in_the_lane
    says='402_in_the_lane.txt: tractors and rain come from chapter 4' ;;
  source_names_out_of_order) chapters 1; level 102_bush_bounce; level 101_first_steps
    says='101_first_steps.txt: its file name sorts before the level it follows' ;;
  level_files_out_of_order) chapters 1; level 102_bush_bounce 100_bush_bounce; level 101_first_steps
    says="101_first_steps.txt: its level file's name sorts before the level it follows" ;;
  easier_than_before) chapters 1; level 201_two_holes 100_two_holes; level 101_first_steps
    says='101_first_steps.txt: it is easier than the level before' ;;
  par_unsettled) chapters 1; level 201_two_holes; extra='--nodes 1' figures_hold=no
    says='201_two_holes.txt: the solver does not settle its par' ;;
  solution_loses) chapters 1; level 101_first_steps; echo 'click 8 8' > "$pack/101_first_steps.solution"
    says="101_first_steps.txt: its solution wins 0 of 1 seeds and the solver's moves 0 of the rest" ;;
  *) echo "no case $case_name"; exit 1 ;;
esac
printf '%s\n%s\n' '<!-- levelstats table: fenceline-levelstats --write levels/pack -->' \
    '<!-- end of the levelstats table -->' > "$out/README.md"
# shellcheck disable=SC2086 # extra is words
"$@" --write $extra "$pack" > /dev/null
said=$("$@" $extra "$pack" 2>&1)
got=$?
printf '%s\n' "$said"
[ "$got" -eq 1 ] || { echo "exit status $got, not 1"; exit 1; }
printf '%s\n' "$said" | grep -qF "$says" || { echo "nothing says: $says"; exit 1; }
# The rule alone is broken: the figures the first run wrote hold.
[ $figures_hold = no ] || ! printf '%s\n' "$said" | grep -q 'measured otherwise\|table differs' || { echo "figures differ"; exit 1; }
