#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the expected outputs of every case in cases.txt with the given
# ballisto-table. Only for outputs that are meant to change: the golden test
# exists so that they do not change by accident.
#   tests/data/golden/regenerate.sh build-test/src/ballisto-table
set -eu
exe=$(realpath "$1")
cd "$(dirname "$0")"
grep -v '^#' cases.txt | while IFS='|' read -r name args; do
    [ -n "$name" ] || continue
    # shellcheck disable=SC2086 # the arguments are split on blanks on purpose
    LC_ALL=C "$exe" $args >"$name.out" 2>"$name.err" || echo "$name: exit status $?" >&2
    [ -s "$name.err" ] || rm -f "$name.err"
done
