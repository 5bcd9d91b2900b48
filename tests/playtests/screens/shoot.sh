#!/bin/sh
# Runs tour.play on a fresh store at each window size and keeps its screenshots as OUT/<screen>-<size>.png.
#   shoot.sh TRUCKYARD OUT SIZE...
set -e
truckyard=$1 out=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
for size in "$@"; do
  work=$(mktemp -d)
  (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$truckyard" --scene Splash --window "$size" \
     --play "$here/tour.play" --prefs "$work/prefs.sqlite")
  for f in "$work"/screens/*.png; do
    name=$(basename "$f" .png)
    mv "$f" "$out/$name-$size.png"
  done
  rm -rf "$work"
done
