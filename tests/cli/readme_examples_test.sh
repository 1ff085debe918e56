#!/bin/bash
# The README's examples as a reader would type them: each "$ " line of its
# console blocks runs in sh, with the built velnorix-cli first on PATH, and
# must print (standard output and error together) exactly the lines that
# follow it, up to the next "$ " line or the end of the block. The commands
# of a file share one working folder, so that one may write a file the next
# reads. Each runs under a Chinese and an English locale alike: an example
# whose output depends on the locale must say --lang.
#   readme_examples_test.sh README VELNORIX_CLI
readme=$(realpath "$1") cli=$(realpath "$2")
failed=0
fail() { echo "readme_examples_test: $*" >&2; failed=1; }

PATH=$(dirname "$cli"):$PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

examples=0
check() {
    local command=$1 expected=$2 locale got
    examples=$((examples + 1))
    # As $(...) drops the trailing line ends of what the command printed.
    while [[ $expected == *$'\n' ]]; do expected=${expected%$'\n'}; done
    for locale in zh_CN.UTF-8 C.UTF-8; do
        got=$(env -u LC_ALL -u LC_MESSAGES LANG=$locale sh -c "$command" 2>&1)
        [ "$got" = "$expected" ] && continue
        fail "$readme: under LANG=$locale, '\$ $command' printed (< README, > program):"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$got") >&2
    done
}

# Reads the console blocks; a block indented in a list has its lines
# indented alike.
command='' expected='' indent='' inside=false
while IFS= read -r line; do
    if ! $inside; then
        [[ $line =~ ^([[:blank:]]*)'```console'$ ]] && inside=true indent=${BASH_REMATCH[1]}
        continue
    fi
    line=${line#"$indent"}
    if [[ $line == '```' || $line == '$ '* ]]; then
        [ -n "$command" ] && check "$command" "$expected"
        command='' expected=''
        [[ $line == '```' ]] && inside=false || command=${line#'$ '}
        continue
    fi
    [ -n "$command" ] || { fail "$readme: '$line' follows no command"; continue; }
    expected+=$line$'\n'
done <"$readme"
$inside && fail "$readme: a console block is not closed"
[ "$examples" -gt 0 ] || fail "$readme has no console examples"
exit $failed
