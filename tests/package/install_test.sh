#!/bin/sh
# `cmake --install` into an empty folder gives a folder that works on its own
# and nothing outside it: the window runs through its link in bin/, its help
# file lies beside it, velnorix-cli is in bin/ itself, and the desktop's,
# man's and the shells' files and the licence are in share/.
#   install_test.sh BUILD
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failed=0
fail() { echo "install_test: $*" >&2; failed=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "install_test: cmake --install failed" >&2; exit 1; }

[ "$(readlink "$prefix/bin/velnorix")" = ../lib/velnorix/velnorix ] ||
    fail "bin/velnorix is no relative link to lib/velnorix/velnorix"
[ -f "$prefix/lib/velnorix/Velnorix.chm" ] || fail "no help file beside the window"
[ -f "$prefix/bin/velnorix-cli" ] && [ ! -L "$prefix/bin/velnorix-cli" ] || fail "bin/velnorix-cli is no program"
[ "$("$prefix/bin/velnorix-cli" broadcast --address 10.1.2.3 --mask 255.0.0.0)" = \
  "$(printf '广播地址:10.255.255.255\nBoardCast IP Addr:10.255.255.255')" ] || fail "bin/velnorix-cli does not work"

for file in share/applications/velnorix.desktop share/icons/hicolor/32x32/apps/velnorix.png \
    share/icons/hicolor/scalable/apps/velnorix.svg share/metainfo/com.example.velnorix.metainfo.xml \
    share/man/man1/velnorix.1.gz share/man/man1/velnorix-cli.1.gz share/man/zh_CN/man1/velnorix.1.gz \
    share/man/zh_CN/man1/velnorix-cli.1.gz share/bash-completion/completions/velnorix-cli \
    share/zsh/vendor-completions/_velnorix-cli share/fish/vendor_completions.d/velnorix-cli.fish \
    share/doc/velnorix/LICENSE; do
    [ -f "$prefix/$file" ] || fail "$file is missing"
done

while read -r file; do
    case $file in "$prefix"/*) ;; *) fail "$file lies outside the folder" ;; esac
done <"$build/install_manifest.txt"
exit $failed
