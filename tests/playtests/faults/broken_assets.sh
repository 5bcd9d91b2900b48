#!/bin/sh
# The real game on a copy of the shipped assets with some files taken away or damaged, as a broken install
# or a torn download leaves them:
#   broken_assets.sh PROGRAM ASSETS CASE OUTDIR
# The copy links every file it keeps to the shipped one; a case removes or overwrites its own files and runs
# the game, then checks its exit status and log.
set -eu
program=$1; assets=$2; case=$3; out=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out" out/faults
out=$(cd "$out" && pwd)
root=$(mktemp -d "${TMPDIR:-/tmp}/ty_broken_assets_$case.XXXXXX")
trap 'rm -rf "$root"' EXIT
for entry in "$assets"/*; do
    name=$(basename "$entry")
    case $name in
    scenes | templates | sprites | audio)
        mkdir "$root/$name"
        for f in "$entry"/*; do ln -s "$f" "$root/$name/"; done
        ;;
    *) ln -s "$entry" "$root/$name" ;;
    esac
done
# A file cut off halfway, as a torn copy leaves it (the link is replaced: the shipped file stays whole).
torn() { rm "$root/$1"; head -c "$(($(wc -c < "$assets/$1") / 2))" "$assets/$1" > "$root/$1"; }
log=$out/$case.log
run() { # run ARGS...: the game headless on a store of its own; sets $code
    rm -f "$out/$case.sqlite"*
    code=0
    TRUCKYARD_ASSETS=$root SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$program" --prefs "$out/$case.sqlite" --window 640x360 "$@" > "$log" 2>&1 || code=$?
}
logged() { grep -qF -- "$1" "$log" || { echo "FAILED: no log line with: $1"; cat "$log"; exit 1; }; }
status() { [ "$code" -eq "$1" ] || { echo "FAILED: exit status $code, expected $1"; tail -n 30 "$log"; exit 1; }; }

case $case in
level)
    # One missing picture, one damaged picture, the music gone and a template gone: the level still plays.
    rm "$root/sprites/track_desert_rock.svg" "$root/audio/level_music.ogg" "$root/templates/Crate.json"
    torn sprites/track_desert_cactus.svg
    run --play "$here/level_broken_assets.play" --scene Level1
    status 0
    ;;
menu_to_damaged)
    # The screen after the menu is damaged: its error is logged and the menu comes back, still working.
    torn scenes/Selection.json
    run --play "$here/menu_to_damaged.play" --scene MainMenu
    status 0
    logged "scenes/Selection.json:"
    ;;
start_damaged)
    # Started in a damaged screen: the main menu instead.
    torn scenes/Selection.json
    run --play "$here/start_damaged.play" --scene Selection
    status 0
    logged "scene 'Selection' failed to load"
    logged "scenes/Selection.json:"
    logged "scene 'Selection': returning to 'MainMenu'"
    ;;
splash_damaged_menu)
    # The splash hands over to a damaged menu: back to the splash once, then no screen is left and the game
    # stops with the error instead of showing nothing forever.
    torn scenes/MainMenu.json
    run --headless --seconds 30
    status 1
    logged "scene 'MainMenu' failed to load"
    logged "scene 'MainMenu': returning to 'Splash'"
    logged "scene 'MainMenu': no screen to return to; the game stops"
    ;;
*)
    echo "unknown case $case"
    exit 2
    ;;
esac
echo "$case: passed"
