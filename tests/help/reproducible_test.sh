#!/bin/sh
# The same help pages compiled twice, in two folders and at two moments, give
# the same bytes: a package built again from the same source must come out
# identical.
#   reproducible_test.sh CHMCMD ICONV HELP_SOURCES COMPILE.cmake
chmcmd=$1 iconv=$2 sources=$3 script=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for build in first second; do
    cmake -DCHMCMD="$chmcmd" -DICONV="$iconv" -DSOURCE="$sources" -DWORK="$work/$build" \
        -DOUTPUT="$work/$build.chm" -P "$script" || exit 1
    sleep 1
done
cmp "$work/first.chm" "$work/second.chm" || { echo "reproducible_test: the help file differs between two builds" >&2; exit 1; }
