#!/bin/sh
# bad_pack.sh CASE FOLDER pack|stats COMMAND...: lays out in FOLDER/pack a
# story whose list or sources are wrong in the way CASE names (the table
# below), runs the pack tool (pack: COMMAND PACK GAME_FOLDER) or the
# measuring tool (stats: COMMAND PACK) on it, and passes when it exits with
# the case's status and says what the table expects. Sources are copies of
# SHUTIN, each writing a level file of its own name.
case_name=$1 out=$2 tool=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
pack=$out/pack
rm -rf "$out"
mkdir -p "$pack"
# add_source NAME [SED]: a copy of the fixture, its file line A.DAT for a.txt.
add_source() {
  file=$(echo "${1%.txt}" | tr a-z A-Z).DAT
  sed -e "s/^file .*/file $file/" -e "${2:-}" "$here/levels/shut_in.txt" > "$pack/$1"
}
list() { printf "$1" > "$pack/story.list"; }
status=1
case $case_name in
  names_no_source) add_source a.txt; list 'chapter\na.txt\nb.txt\n'
    says='story.list:3: "b.txt" is not a source of the folder, or is listed twice' ;;
  names_twice) add_source a.txt; list 'chapter\na.txt\na.txt\n'
    says='story.list:3: "a.txt" is not a source of the folder, or is listed twice' ;;
  level_before_chapter) add_source a.txt; list 'a.txt\nchapter\n'
    says='story.list:1: a level outside a chapter' ;;
  chapter_too_long) list 'chapter\n'
    for n in 1 2 3 4 5 6 7 8 9; do add_source "a$n.txt"; printf 'a%s.txt\n' $n >> "$pack/story.list"; done
    says='story.list:10: a level outside a chapter, or a chapter of more than 8' ;;
  too_many_chapters) add_source a.txt; list 'chapter\na.txt\nchapter\nchapter\nchapter\nchapter\nchapter\nchapter\nchapter\nchapter\n'
    says='story.list:10: more than 8 chapters' ;;
  empty_chapter) add_source a.txt; list '; a comment\nchapter\nchapter\na.txt\n'
    says='story.list: chapter 1 has no levels' ;;
  source_left_out) add_source a.txt; add_source b.txt; list 'chapter\na.txt\n'
    says='story.list: lists 1 of the 2 sources' ;;
  bad_source) add_source a.txt 's/^limit .*/limit 1501/'; list 'chapter\na.txt\n'
    says='a.txt: line 5: limit is 0..1500' ;;
  same_level_file) add_source a.txt; add_source b.txt 's/^file .*/file A.DAT/'; list 'chapter\na.txt\nb.txt\n'
    says='b.txt: A.DAT is written by another source too' ;;
  long_file_name) add_source a.txt 's/^file .*/file ABCDEFGHIJKLMNOPQRSTUVWXYZ12.DAT/'; list 'chapter\na.txt\n'
    says='a.txt: a story file name has at most 31 characters' ;;
  # The good one beside them: a list saved with CRLF line ends and comments.
  crlf_list) add_source a.txt; add_source b.txt; list '; two levels\r\nchapter\r\nb.txt\r\n\r\na.txt\r\n'
    status=0 says='' ;;
  *) echo "no case $case_name"; exit 1 ;;
esac
if [ "$tool" = pack ]; then set -- "$@" "$pack" "$out/game"; else set -- "$@" "$pack"; fi
said=$("$@" 2>&1)
got=$?
printf '%s\n' "$said"
[ "$got" -eq "$status" ] || { echo "exit status $got, not $status"; exit 1; }
if [ -n "$says" ]; then
  printf '%s\n' "$said" | grep -qF "$says" || { echo "nothing says: $says"; exit 1; }
  [ ! -e "$out/game/fenceline/story/story.idx" ] || { echo "a story list was written all the same"; exit 1; }
elif [ "$tool" = pack ]; then
  for f in A.DAT B.DAT story.idx; do
    [ -f "$out/game/fenceline/story/$f" ] || { echo "$f not written"; exit 1; }
  done
fi
