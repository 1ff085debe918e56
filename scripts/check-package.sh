#!/usr/bin/env bash
# CI: builds the Debian packages twice and expects the same bytes, has lintian
# check the source and binary packages, installs velnorix-cli alone as on a
# server, then the window as a user would, runs both programs from /usr/bin,
# compares the window with the README's screenshot, and purges the packages
# one at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
# xdotool matches the Chinese window title only in a UTF-8 locale, and the
# window's picture must not depend on the machine's locale either; apt asks
# nothing.
export LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive

fail() { echo "check-package: $*" >&2; exit 1; }
apt=(apt-get -o DPkg::Lock::Timeout=600 -y -qq)
packages=(velnorix velnorix-cli)
debs=build/deb
# An ordinary user: the installed folder is not writable for it, so its
# settings go to its own folder, as on a real desktop.
user=velnorix-check
home=/home/$user

leave_nothing_behind() {
    "${apt[@]}" purge "${packages[@]}" >/dev/null 2>&1 || true
    userdel --remove "$user" 2>/dev/null || true
}
trap leave_nothing_behind EXIT
leave_nothing_behind

# Only this check needs them: Debian's package checker and its comparer, a
# virtual display, a hand on its keyboard and mouse, and the validators of the
# desktop files.
scripts/install-deps.sh debhelper lintian diffoscope-minimal xvfb xauth xdotool desktop-file-utils appstream

# Runs a build with its long output kept in build/LOG.log, shown when it fails.
logged() {
    local log=build/$1.log
    shift
    "$@" >"$log" 2>&1 || { tail -n 50 "$log"; fail "$* failed; see $log"; }
}

# The same commit built again, in another folder, some minutes later, under
# another umask and time zone, gives the same bytes, in the source package as
# in the binary ones; diffoscope shows where they differ. Neither build
# compiles or runs the tests, which `make test` ran.
logged package-build bash -c 'umask 022 && make package'
again=build/deb-again
logged package-build-again bash -c "umask 077 && TZ=Asia/Shanghai DEB_BUILD_OPTIONS=nocheck scripts/build-package.sh $again"
built() { (cd "$1" && ls ./*.deb ./*.dsc ./*.tar.*); }
[ "$(built "$debs")" = "$(built "$again")" ] || fail "the two builds give different packages"
for file in $(built "$debs"); do
    if ! cmp -s "$debs/$file" "$again/$file"; then
        diffoscope "$debs/$file" "$again/$file" || true
        fail "${file#./} differs between two builds of the same source"
    fi
done
rm -rf "$again"

# Every tag fails, down to information and pedantic notes.
lintian --pedantic --display-info "$debs"/velnorix_*.changes >build/lintian.txt || fail "lintian failed"
[ ! -s build/lintian.txt ] || { cat build/lintian.txt; fail "lintian reports on the packages"; }

# velnorix-cli as on a server: no display, no Qt, no fonts.
cli_deb=$(echo "$debs"/velnorix-cli_*.deb)
window_deb=$(echo "$debs"/velnorix_*.deb)
! dpkg-deb --field "$cli_deb" Depends | grep -Eiq 'qt|font|x11|xcb|libx|wayland|libgl|egl|cups' ||
    fail "velnorix-cli depends on a graphical package: $(dpkg-deb --field "$cli_deb" Depends)"
[ "$("${apt[@]}" --simulate install --no-install-recommends "./$cli_deb" | grep '^Inst ' | cut -d' ' -f2)" = velnorix-cli ] ||
    fail "velnorix-cli brings in other packages"
"${apt[@]}" install --no-install-recommends "./$cli_deb" >/dev/null

check_links() {
    for file in $(dpkg --listfiles "$1" | grep '^/usr/'); do
        [ -e "$file" ] || fail "$file leads nowhere"
    done
}

# man finds the pages in both languages.
check_manual_page() {
    [ "$(man -w "$1")" = "/usr/share/man/man1/$1.1.gz" ] || fail "man finds no page $1"
    [ "$(man -L zh_CN -w "$1")" = "/usr/share/man/zh_CN/man1/$1.1.gz" ] || fail "man finds no Chinese page $1"
}

check_cli() {
    check_links velnorix-cli
    check_manual_page velnorix-cli
    bash -c 'source /usr/share/bash-completion/bash_completion; _completion_loader velnorix-cli; complete -p velnorix-cli' |
        grep -q _velnorix_cli || fail "bash finds no completion for velnorix-cli"
    [ "$(zsh -fc 'autoload -Uz compinit; compinit -u -D; print -r -- ${_comps[velnorix-cli]}')" = _velnorix-cli ] ||
        fail "zsh finds no completion for velnorix-cli"
    HOME=$(mktemp -d) fish -c 'complete -C "velnorix-cli "' | grep '^aggregate' >/dev/null ||
        fail "fish finds no completion for velnorix-cli"
    [ "$(command -v velnorix-cli)" = /usr/bin/velnorix-cli ] || fail "velnorix-cli is not in /usr/bin"
    [ "$(velnorix-cli --version)" = "velnorix-cli $(dpkg-query --show --showformat='${Version}' velnorix-cli)" ] ||
        fail "velnorix-cli --version does not give the package's version"
    [ "$(velnorix-cli broadcast --address 10.1.2.3 --mask 255.0.0.0)" = \
      $'广播地址:10.255.255.255\nBoardCast IP Addr:10.255.255.255' ] || fail "velnorix-cli broadcast gives a wrong report"
}

check_purged() {
    "${apt[@]}" purge "$1" >/dev/null
    # dpkg may keep a purged package's name, as not-installed.
    case $(dpkg-query --show --showformat='${db:Status-Status}' "$1" 2>/dev/null) in
    '' | not-installed) ;;
    *) fail "$1 is still installed, or its configuration files" ;;
    esac
    shift
    for path in "$@"; do
        [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left after the purge"
    done
}

check_cli
check_purged velnorix-cli /usr/bin/velnorix-cli /usr/share/doc/velnorix-cli

# The window on its own, recommended packages too, as apt installs them: the
# CHM viewer among them.
"${apt[@]}" install "./$window_deb" >/dev/null
check_links velnorix
for entry in $(dpkg --listfiles velnorix | grep '^/usr/share/applications/.*\.desktop$'); do
    desktop-file-validate "$entry"
done
for metainfo in $(dpkg --listfiles velnorix | grep '^/usr/share/metainfo/'); do
    appstreamcli validate --no-net "$metainfo"
done
check_manual_page velnorix
# Help > Content opens after an ordinary installation: a recommended CHM
# viewer takes the help file's type.
[ -n "$(xdg-mime query default application/vnd.ms-htmlhelp)" ] || fail "no CHM viewer takes the help file"

userdel --remove "$user" 2>/dev/null || true
useradd --create-home --home-dir "$home" "$user"
xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
    scripts/check-installed-window.sh "$user" docs/screenshot.png build/installed-window.png
# The settings file keeps the Windows profile format's CR LF line ends.
[ "$(tr -d '\r' < "$home/.config/velnorix/velnorix.ini")" = $'[Setting]\nbChinese=1' ] ||
    fail "no settings file with bChinese=1 in $home/.config/velnorix"

# Both together, then each purged on its own: the window's files stay whole
# when velnorix-cli goes.
"${apt[@]}" install "./$cli_deb" >/dev/null
check_cli
[ "$(dpkg-query --show --showformat='${Version}' velnorix)" = "$(dpkg-query --show --showformat='${Version}' velnorix-cli)" ] ||
    fail "velnorix and velnorix-cli are of different versions"
check_purged velnorix-cli /usr/bin/velnorix-cli /usr/share/doc/velnorix-cli
dpkg --verify velnorix || fail "velnorix lost files when velnorix-cli went"
check_purged velnorix /usr/lib/velnorix /usr/bin/velnorix /usr/share/doc/velnorix
echo "check-package: both packages build alike twice, install, work and go again"
