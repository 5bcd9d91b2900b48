#!/bin/sh
# Runs a tour script (default tour.play, the truck game from its splash) on a fresh store at each window
# size and keeps its screenshots as OUT/<screen>-<size>.png (with --lang, OUT/<screen>-<size>-<lang>.png).
#   shoot.sh TRUCKYARD OUT [--tour SCRIPT] [--lang LANG] SIZE...
set -e
truckyard=$1 out=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
tour=$here/tour.play
if [ "$1" = --tour ]; then
  tour=$2
  shift 2
fi
lang='' suffix=''
if [ "$1" = --lang ]; then
  lang=$2 suffix=-$2
  shift 2
fi
mkdir -p "$out"
for size in "$@"; do
  work=$(mktemp -d)
  (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$truckyard" --scene Splash --window "$size" \
     --play "$tour" --prefs "$work/prefs.sqlite" ${lang:+--lang "$lang"})
  for f in "$work"/screens/*.png; do
    name=$(basename "$f" .png)
    mv "$f" "$out/$name-$size$suffix.png"
  done
  rm -rf "$work"
done
