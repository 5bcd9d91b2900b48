#!/bin/sh
# SIGTERM ends a long run at the next frame: a timed screenshot run of 900 s (54,000 frames) is stopped,
# says so and exits with 128 + 15 within seconds; it writes no screenshot. Usage: stop_signal_test.sh GAME
game="$1"
dir=$(mktemp -d "${TMPDIR:-/tmp}/ty_stop_signal.XXXXXX")
trap 'rm -rf "$dir"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
    "$game" --headless --screenshot "$dir/shot.png" --seconds 900 --prefs "$dir/prefs.sqlite" >"$dir/out" 2>&1 &
pid=$!
# Once the first scene has started the game is in its frame loop (SDL, and our handlers, are set up).
tries=0
until grep -q "Sound settings applied" "$dir/out"; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ] || ! kill -0 $pid 2>/dev/null; then
        cat "$dir/out"
        echo "FAIL: the game did not start its first scene within 60 s"
        kill -9 $pid 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
sleep 0.5
start=$(date +%s%N)
kill -TERM $pid
# Bounded: past 30 s the game is killed and the test fails.
( sleep 30; kill -9 $pid ) >/dev/null 2>&1 &
watchdog=$!
wait $pid
code=$?
elapsed=$((($(date +%s%N) - start) / 1000000))
kill $watchdog 2>/dev/null
tail -5 "$dir/out"
echo "exit $code after $elapsed ms"
if [ $code -ne 143 ] || ! grep -q "truckyard: stopped by signal 15" "$dir/out"; then
    echo "FAIL: expected the game to say it was stopped and exit with 143"
    exit 1
fi
if [ $elapsed -gt 10000 ]; then
    echo "FAIL: $elapsed ms from SIGTERM to exit, more than 10 s"
    exit 1
fi
if [ -e "$dir/shot.png" ]; then
    echo "FAIL: a stopped run wrote its screenshot"
    exit 1
fi
