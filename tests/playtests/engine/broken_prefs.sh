#!/bin/sh
# A preferences file filled with garbage is moved aside and the game starts with a fresh store.
set -eu
probe=$1; dir=$2
rm -rf "$dir"; mkdir -p "$dir"
head -c 4096 /dev/urandom > "$dir/prefs.sqlite"
cp "$dir/prefs.sqlite" "$dir/original"
TRUCKYARD_ASSETS="$(dirname "$0")/../../probe/assets" "$probe" --play "$(dirname "$0")/fresh_store.play" \
    --prefs "$dir/prefs.sqlite" 2> "$dir/log"
grep -q "damaged" "$dir/log" || { echo "no log line about the damaged file"; cat "$dir/log"; exit 1; }
aside=$(ls "$dir" | grep 'prefs.sqlite.damaged-' | head -n 1)
[ -n "$aside" ] || { echo "the damaged file was not kept"; ls "$dir"; exit 1; }
cmp -s "$dir/$aside" "$dir/original" || { echo "the kept file differs from the damaged one"; exit 1; }
echo "damaged file kept as $aside; fresh store worked"
