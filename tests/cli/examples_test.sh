#!/bin/bash
# The examples of the README and the manual pages as a reader would type
# them: each "$ " line of a README console block, or of a literal block of a
# page, runs in sh with the built velnorix-cli first on PATH, and must print
# (standard output and error together) exactly the lines that follow it, up
# to the next "$ " line or the end of the block. The commands of a file share
# one working folder, so that one may write a file the next reads. Each runs
# under a Chinese and an English locale alike: an example whose output
# depends on the locale must say --lang.
#   examples_test.sh VELNORIX_CLI FILE...    (FILE: Markdown, or reStructuredText ending in .rst)
cli=$(realpath "$1")
shift
failed=0
fail() { echo "examples_test: $*" >&2; failed=1; }

PATH=$(dirname "$cli"):$PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

examples=0
check() {
    local command=$1 expected=$2 locale got
    examples=$((examples + 1))
    # As $(...) drops the trailing line ends of what the command printed.
    while [[ $expected == *$'\n' ]]; do expected=${expected%$'\n'}; done
    for locale in zh_CN.UTF-8 C.UTF-8; do
        got=$(cd "$work" && env -u LC_ALL -u LC_MESSAGES LANG=$locale sh -c "$command" 2>&1)
        [ "$got" = "$expected" ] && continue
        fail "$file: under LANG=$locale, '\$ $command' printed (< $file, > program):"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$got") >&2
    done
}

# Whether the line ends the block: a fence in Markdown, where a block
# indented in a list has its lines indented alike; in reStructuredText, the
# first line that is not blank and not indented as the block is.
ends_block() {
    if [[ $file == *.rst ]]; then
        [[ -n $1 && $1 != "$indent"* ]]
    else
        [[ $1 == "$indent"'```' ]]
    fi
}

examples_in() {
    local command='' expected='' line inside=false
    while IFS= read -r line; do
        if ! $inside; then
            if [[ $file == *.rst ]]; then
                [[ $line == *:: ]] && inside=true indent='    '
            elif [[ $line =~ ^([[:blank:]]*)'```console'$ ]]; then
                inside=true indent=${BASH_REMATCH[1]}
            fi
            continue
        fi
        if ends_block "$line"; then
            inside=false
        fi
        line=${line#"$indent"}
        if ! $inside || [[ $line == '$ '* ]]; then
            [ -n "$command" ] && check "$command" "$expected"
            command='' expected=''
            $inside && command=${line#'$ '}
            continue
        fi
        [[ -n $command || -z $line ]] || fail "$file: '$line' follows no command"
        expected+=$line$'\n'
    done <"$file"
    [ -n "$command" ] && check "$command" "$expected"
    [[ $file == *.rst ]] || ! $inside || fail "$file: a console block is not closed"
}

for file in "$@"; do
    before=$examples
    examples_in
    [ "$examples" -gt "$before" ] || fail "$file has no examples"
done
exit $failed
