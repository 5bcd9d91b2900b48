#!/bin/sh
# Races one level with one truck, headless: writes a playtest script and runs it.
#   race.sh TRUCKYARD LEVEL TRUCK win|lose WORKDIR
# win:  hold the right arrow from the start and jump every 2 s; after a minute the level is complete (the
#       completion panel shows, "MapNumber" is written) and was never failed.
# lose: let the rival lead by 40 s, then drive the same way: the truck's arrival fails the level.
# Waits are in real time so that the script runs on once a panel has stopped the game.
set -e
game=$1 level=$2 truck=$3 mode=$4 work=$5
mkdir -p "$work"
name="race_${level}_${truck}_${mode}"
rm -f "$work/$name.sqlite" "$work/$name.sqlite-wal" "$work/$name.sqlite-shm"
{
    echo "pref set TruckNumber $truck"
    echo "pref set LevelNumber $level"
    echo "scene Level$level"
    printf 'expect active Cars/Truck%02d true\n' "$truck"
    [ "$mode" = lose ] && echo "wait-real 40"
    echo "key-down right"
    i=0
    while [ $i -lt 30 ]; do
        echo "wait-real 2"
        echo "key space"
        i=$((i + 1))
    done
    if [ "$mode" = win ]; then
        echo "expect active Canvas/GameOverPanel false"
        echo "expect active Canvas/CompletePanel true"
        # The build index minus 2; four scenes come before "Level1" in the build list.
        echo "expect pref MapNumber $((level + 1))"
    else
        echo "expect active Canvas/CompletePanel false"
        echo "expect active Canvas/GameOverPanel true"
        echo "expect pref MapNumber 0"
    fi
} > "$work/$name.play"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --window 320x180 --scene "Level$level" \
    --play "$work/$name.play" --prefs "$work/$name.sqlite"
