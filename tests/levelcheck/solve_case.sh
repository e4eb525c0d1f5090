#!/bin/sh
# solve_case.sh STATUS PATTERN COMMAND...: runs the command, shows its
# output, and passes when it exits with STATUS and prints a line matching
# the extended regular expression PATTERN.
want=$1 pattern=$2
shift 2
out=$("$@")
got=$?
printf '%s\n' "$out"
[ "$got" -eq "$want" ] || { echo "exit status $got, not $want"; exit 1; }
printf '%s\n' "$out" | grep -Eq "$pattern" || { echo "no line matches: $pattern"; exit 1; }
