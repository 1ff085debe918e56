#!/bin/sh
# velnorix without a display: one line on standard error that names DISPLAY and
# WAYLAND_DISPLAY and shows how to use xvfb-run, then exit code 1, for every
# platform that needs a display server. A platform that needs none starts.
#   no_display_test.sh PROGRAM
program=$1
failed=0
fail() { echo "no_display_test: $*" >&2; failed=1; }

for platform in "" xcb "wayland;xcb" "wayland-egl"; do
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" "$program" 2>&1 >/dev/null)
    code=$?
    [ "$code" -eq 1 ] || fail "QT_QPA_PLATFORM='$platform': exit code $code, not 1"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "QT_QPA_PLATFORM='$platform': not one line: $err"
    for word in DISPLAY WAYLAND_DISPLAY "xvfb-run -a $program"; do
        case $err in *"$word"*) ;; *) fail "QT_QPA_PLATFORM='$platform': no '$word' in: $err" ;; esac
    done
done

# Still running after a second: it did not refuse. Killed, it writes no settings.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 1 "$program" 2>/dev/null
code=$?
[ "$code" -eq 124 ] || fail "QT_QPA_PLATFORM=offscreen: ended with $code instead of running"
exit $failed
