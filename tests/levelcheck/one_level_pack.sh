#!/bin/sh
# one_level_pack.sh FOLDER SOURCE SOLUTION_TEXT LEVELSTATS...: makes
# FOLDER/pack a story of one level, SOURCE, in chapter 4 beside a solution
# holding SOLUTION_TEXT, with a README whose table the tool then writes
# (whatever the rules it finds broken: the tests that use the folder say).
set -e
out=$1 source=$2 solution=$3
shift 3
name=$(basename "$source")
rm -rf "$out"
mkdir -p "$out/pack"
cp "$source" "$out/pack/$name"
printf '%s\n' "$solution" > "$out/pack/${name%.txt}.solution"
printf 'chapter\nchapter\nchapter\nchapter\n%s\n' "$name" > "$out/pack/story.list"
printf '%s\n%s\n' '<!-- levelstats table: fenceline-levelstats --write levels/pack -->' \
    '<!-- end of the levelstats table -->' > "$out/README.md"
"$@" --write "$out/pack" > /dev/null || true
