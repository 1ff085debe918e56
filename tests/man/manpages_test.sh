#!/bin/sh
# The manual pages as lintian and man read them: each formats without a
# warning and has a whatis line, and each page of velnorix-cli names every
# command and option its usage lists.
#   manpages_test.sh PAGES VELNORIX_CLI    (PAGES: the folder that holds man1/)
pages=$1 cli=$2
failed=0
fail() { echo "manpages_test: $*" >&2; failed=1; }
export LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80

usage=$("$cli" --help)
commands=$(printf '%s\n' "$usage" | sed -n 's/^  velnorix-cli \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || fail "no commands found in the usage of $cli"
options=$(printf '%s\n' "$usage" | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)

for language in . zh_CN; do
    for page in velnorix velnorix-cli; do
        file=$pages/$language/man1/$page.1.gz
        [ -f "$file" ] || { fail "$file is missing"; continue; }
        warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$file: $warnings"
        lexgrog "$file" >/dev/null || fail "$file has no whatis line"
        [ "$page" = velnorix-cli ] || continue
        text=$(man -l "$file" 2>/dev/null)
        for word in $commands $options; do
            printf '%s\n' "$text" | grep -q -e "$word" || fail "$file does not name $word"
        done
    done
done
exit $failed
