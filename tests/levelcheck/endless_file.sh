#!/bin/sh
# endless_file.sh STATUS PATTERN COMMAND...: solve_case.sh with, as the
# command's last argument, a pipe that holds more than a level and is never
# closed: a reader that wants the whole file waits for ever.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/endless"
# Held open for reading and writing, so opening it does not block and it
# never reaches its end.
exec 3<>"$dir/endless"
head -c 1000 /dev/zero >&3
"$(dirname "$0")/solve_case.sh" "$@" "$dir/endless"
