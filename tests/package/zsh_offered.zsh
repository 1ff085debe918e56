#!/usr/bin/zsh -f
# zsh_offered.zsh FOLDER LINE: what zsh offers on Tab after "velnorix-cli LINE",
# with the completion function of FOLDER, one word a line.
zmodload zsh/zpty || exit 1
folder=$1 line=$2
zpty z zsh -f -i
zpty -w z "fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z 'compadd() {
    if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
    local -a hits; builtin compadd -O hits "$@"
    (( $#hits )) && print -r -l -- "" "<offered>"${^hits}
}'
zpty -w z 'comppostfuncs=(offered-end); offered-end() { print -r -- "<e""nd>"; exit }'
zpty -w z 'bindkey "^I" complete-word; PS1=""'
zpty -n -w z "velnorix-cli $line"$'\t'
out=
while zpty -r z chunk; do
    out+=$chunk
    [[ $out == *'<end>'* ]] && break
done
zpty -d z
print -r -- ${(F)${(M)${(f)out//$'\r'/}:#<offered>*}#<offered>}
