#!/bin/bash
# The bash completion of velnorix-cli, called as bash calls it on Tab, and its
# commands and options against those velnorix-cli's usage lists.
#   completion_test.sh COMPLETION VELNORIX_CLI
completion=$1 cli=$2
source /usr/share/bash-completion/bash_completion
source "$completion"
failed=0
fail() { echo "completion_test: $*" >&2; failed=1; }

# What Tab offers after "velnorix-cli LINE", sorted; bash splits the line
# into words at blanks and around "=".
offered() {
    COMP_LINE="velnorix-cli $1"
    COMP_POINT=${#COMP_LINE}
    local spaced=${1//=/ = }
    read -ra COMP_WORDS <<<"velnorix-cli $spaced"
    [[ $1 == *' ' || -z $1 ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _velnorix_cli velnorix-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}

expect() {
    local got
    got=$(offered "$1")
    [ "$got" = "$2" ] || fail "after 'velnorix-cli $1': '$got', not '$2'"
}

expect 'su' 'subnet'
expect 'subnet --' '--begin-address --begin-bits --format --help --segments'
expect 'info --format ' 'json text tsv'
expect 'info --classic --' '--classic --format --help --lang --rfc3021'
expect 'network --lang ' 'en zh'
expect 'network --lang=e' 'en'
expect 'network --address ' ''
expect 'network --address=' ''
expect 'broadcast --la' ''
expect 'unknown --' ''
expect 'plan --format ' 'json text'
expect 'exclude --format=j' 'json'
expect 'plan --hosts ' ''
expect 'plan --hosts=' ''
expect 'plan --prefixes ' ''
expect 'plan 10.0.0.0/8 --hosts 5,6 --c' '--classic'

# File names where velnorix-cli reads a file: aggregate's operands and the
# value of --from, not the operands of the others.
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
touch "$files/routes.txt" "$files/taken.txt"
mkdir "$files/lists"
(
    cd "$files" || exit 1
    expect 'aggregate ' 'lists routes.txt taken.txt'
    expect 'aggregate --lang en r' 'routes.txt'
    expect 'aggregate routes.txt --' '--format --help --lang'
    expect 'exclude --from t' 'taken.txt'
    expect 'exclude --from=' 'lists routes.txt taken.txt'
    expect 'range r' ''
    exit $failed
) || failed=1

# Each command's usage lines name the options the completion offers for it
# (plan has two, one for --hosts and one for --prefixes).
usage=$("$cli" --help)
commands=$(sed -n 's/^  velnorix-cli \([a-z][a-z-]*\) .*/\1/p' <<<"$usage" | sort -u)
[ -n "$commands" ] || fail "no commands found in the usage of $cli"
expect '' "$(printf '%s\n' $commands -h --help --version | sort | xargs)"
for command in $commands; do
    listed=$(sed -n "s/^  velnorix-cli $command //p" <<<"$usage" | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
    expect "$command --" "$(printf '%s\n' $listed --help | sort | xargs)"
done
exit $failed
