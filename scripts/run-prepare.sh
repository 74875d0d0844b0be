#!/usr/bin/env bash
# The run command's preparation, without the build and without starting the window: the machine
# folder with the add-in registered and enabled, and the project to open. A project named among the
# arguments is opened where it is: nothing here deletes, copies or writes over it. Without one, the
# sample is copied into a folder of the run folder that is missing or still holds the sample exactly;
# a copy the user changed and saved is kept, and the next folder takes the fresh copy.
# Usage: run-prepare.sh RUN_FOLDER REGSVR32 ADDIN_LIBRARY [vbenv arguments...]
# ADDIN_LIBRARY may be empty (a build without the add-in). Prints the sample project file to open when
# no project was named, nothing otherwise.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
run="$1"
regsvr32="$2"
addin="$3"
shift 3

machine="$run/machine"
mkdir -p "$machine"
if [ -n "$addin" ]; then
  if ! VX_MACHINE="$machine" "$regsvr32" /s "$addin" >&2; then
    echo "run.sh: registering $addin failed" >&2
    exit 1
  fi
  printf '[Add-Ins32]\r\nVexlane.Connect=1\r\n' >"$machine/VBADDIN.INI"
fi

for argument in "$@"; do
  if [[ "${argument,,}" == *.vbp ]]; then
    exit 0
  fi
done

sample="$here/examples/Sample"
folder="$run/Sample"
number=1
while [ -e "$folder" ] && ! diff -rq "$sample" "$folder" >/dev/null 2>&1; do
  echo "run.sh: $folder holds saved changes: it is kept, and the fresh sample goes elsewhere" >&2
  number=$((number + 1))
  folder="$run/Sample-$number"
done
if [ ! -e "$folder" ]; then
  mkdir -p "$run"
  cp -R "$sample" "$folder"
fi
echo "$folder/Sample.vbp"
