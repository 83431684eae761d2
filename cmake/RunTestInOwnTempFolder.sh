#!/bin/sh
# Runs one test (the command and arguments given) with a temporary folder of its own: made empty
# inside the temporary folder the suite runs with, writable by anyone as the system's is, named by
# TMPDIR to the test and to everything it starts, and removed once the test has ended. A test that
# leaves anything in it fails, naming what it left.
parent=${TMPDIR:-/tmp}
own=$(mktemp -d "${parent%/}/test.XXXXXX") || {
    echo "no temporary folder could be made in $parent" >&2
    exit 1
}
chmod 1777 "$own"
TMPDIR=$own "$@"
status=$?
if [ -n "$(ls -A "$own")" ]; then
    echo "The test left this in its temporary folder $own:" >&2
    ls -lA "$own" | head -n 40 >&2
    [ "$status" -ne 0 ] || status=1
fi
rm -rf "$own"
exit "$status"
