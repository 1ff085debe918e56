#!/bin/sh
# The compiled help read back as a viewer that goes by the project's code page
# reads it: every file the project lists is in it, and each page declares GBK,
# decodes in that code page without a fault, and holds its Chinese and its
# English text.
#   helpfile_test.sh EXTRACT_CHMLIB HELP.chm PROJECT.hhp
extract=$1 help=$2 project=$3
failed=0
fail() { echo "helpfile_test: $*" >&2; failed=1; }

# The code page of the project's language: Chinese (PRC), 0x804, is 936.
grep -q '^Language=0x804 ' "$project" || { echo "helpfile_test: $project is no longer Chinese (PRC); name its code page here" >&2; exit 1; }
codepage=CP936

pages=$(mktemp -d)
trap 'rm -rf "$pages"' EXIT
"$extract" "$help" "$pages" >/dev/null || { echo "helpfile_test: cannot read $help" >&2; exit 1; }

# page|Chinese text|English text
expected='index.html|在主窗口左边的输入框中填写地址、掩码、网关和几个数目|Fill in the address, the mask, the gateway and a few counts
network.html|网络地址类型:B|the address ANDed with the mask, bit by bit
broadcast.html|广播地址:172.16.255.255|with every host bit
subnet.html|这个计算把一个地址块平分为若干个网段|divides one address block into equal segments
mask.html|每个网段都保留两个地址|keeps two addresses back
language.html|在<b>设置</b>菜单中选择<b>中文界面</b>或<b>英文界面</b>|The choice takes effect at once
files.html|报告框下面的三个按钮作用于报告框的全部内容|act on the panel'"'"'s whole text'

for file in $(sed -n '/^\[FILES\]/,/^\[/{/^\[/d;/^$/d;p}' "$project" | tr -d '\r'); do
    [ -f "$pages/$file" ] || fail "$file is not in the help file"
    case $file in *.html) ;; *) continue ;; esac
    texts=$(printf '%s\n' "$expected" | grep "^$file|") || { fail "$file: no texts to look for; add them here"; continue; }
    if ! page=$(iconv -f "$codepage" -t UTF-8 "$pages/$file"); then
        fail "$file does not decode in $codepage"
        continue
    fi
    case $page in *'charset=gbk"'*) ;; *) fail "$file does not declare charset=gbk" ;; esac
    chinese=$(printf '%s\n' "$texts" | cut -d'|' -f2)
    english=$(printf '%s\n' "$texts" | cut -d'|' -f3)
    for text in "$chinese" "$english"; do
        case $page in *"$text"*) ;; *) fail "$file: no '$text'" ;; esac
    done
done
exit $failed
