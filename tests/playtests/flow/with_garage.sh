#!/bin/sh
# Runs truck7_garage.play followed by the ending that fits the build: the garage scene may not exist yet.
#   with_garage.sh TRUCKYARD SCRIPT_DIR ASSETS_DIR PREFS OUT_DIR
set -e
truckyard=$1 dir=$2 assets=$3 prefs=$4 out=$5
mkdir -p "$out"
rm -f "$prefs"
if [ -f "$assets/scenes/TruckAssembling.json" ]; then tail=garage_present.tail; else tail=garage_missing.tail; fi
cat "$dir/truck7_garage.play" "$dir/$tail" > "$out/truck7_garage_run.play"
exec "$truckyard" --scene Selection --play "$out/truck7_garage_run.play" --prefs "$prefs"
