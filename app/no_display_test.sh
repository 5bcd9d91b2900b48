#!/bin/sh
# A $DISPLAY whose server is gone: the game says there is no display, names it, points at --headless and
# exits with 1, instead of running a window nobody can see. Usage: no_display_test.sh GAME
game="$1"
display=:987
if [ -e /tmp/.X11-unix/X987 ]; then
    echo "SKIP: a display $display runs on this machine; this test needs one that does not"
    exit 77
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/ty_no_display.XXXXXX")
trap 'rm -rf "$dir"' EXIT
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=$display SDL_AUDIODRIVER=dummy \
    timeout 30 "$game" --prefs "$dir/prefs.sqlite" >"$dir/out" 2>&1
code=$?
cat "$dir/out"
if [ $code -ne 1 ]; then
    echo "FAIL: the game exited with $code (124: still running after 30 s), expected 1"
    exit 1
fi
for words in "truckyard: no display: " "DISPLAY='$display'" "pass --headless"; do
    if ! grep -qF -- "$words" "$dir/out"; then
        echo "FAIL: no '$words' in what the game said"
        exit 1
    fi
done
echo "no display: said and exited with 1"
