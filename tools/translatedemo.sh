#!/usr/bin/env bash
# Translates the demo's FLANGE.NC (written by the AUTO batch) from the demo machine to a second
# machine of another control type, in a program folder that holds sarvik: writes the machine
# list MACHINES.DAT, the second machine's folder and the translation file DEMO.TRN there, runs
# TRANSLATE and prints the head of the translated program. Ends with TRANSLATE's exit status.
#   bash tools/translatedemo.sh <program folder>
set -euo pipefail
folder=$(cd "${1:?usage: translatedemo.sh <program folder>}" && pwd)
[ -x "$folder/sarvik" ] || { echo "translatedemo: no sarvik in $folder" >&2; exit 1; }
[ -f "$folder/FLANGE.NC" ] || { echo "translatedemo: no FLANGE.NC in $folder (run the AUTO batch first)" >&2; exit 1; }

# Machine 2: the demo table's files with control type 12 and its programs named .MPF.
mkdir -p "$folder/machine2"
cp "$folder"/*.DAT "$folder/machine2/"
rm -f "$folder/machine2/MACHINES.DAT" "$folder/machine2/MACHINE.DAT"
sed -i -e 's/^CONTROL,2,/CONTROL,12,/' -e 's/^EXTENSION,NC,/EXTENSION,MPF,/' "$folder/machine2/SETUP.DAT"
# One machine a line: control type, setup file, control file, home folder, name.
printf ' 2 ,SETUP.DAT,CONTROL.DAT,%s/,Demo plasma,\r\n 12 ,SETUP.DAT,CONTROL.DAT,%s/machine2/,Second table,\r\n' \
  "$folder" "$folder" >"$folder/MACHINES.DAT"
# Input and output machine, input and output folder, the process map (process n of the input
# becomes the process named in place n).
printf '1,2\r\n"%s/","%s/machine2/"\r\n 1, 2, 3, 4\r\n' "$folder" "$folder" >"$folder/DEMO.TRN"

status=0
(cd "$folder" && HOME="$folder" ./sarvik --console TRANSLATE DEMO.TRN FLANGE.NC) || status=$?
if [ -f "$folder/machine2/FLANGE.MPF" ]; then
  echo
  echo "== FLANGE.NC -> $folder/machine2/FLANGE.MPF"
  head -n 12 "$folder/machine2/FLANGE.MPF" | tr -d '\r'
fi
exit "$status"
