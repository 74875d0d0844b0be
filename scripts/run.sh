#!/usr/bin/env bash
# Builds the development-environment stand-in and starts it on a fresh copy of the sample project
# (or on the project file given), with a fresh machine folder; both live in the build folder, so the
# repository stays clean. When the build makes the add-in library, it is registered and enabled first.
# Arguments go to vbenv: [--vb5] [--codepage N] [project.vbp]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"

build="${VX_BUILD_DIR:-$here/build}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
# The configure step names the add-in library here when the build makes one.
addin="$(cat "$build/vbenv-addin.txt")"
targets=(vbenv regsvr32)
if [ -n "$addin" ]; then
  targets+=(Vexlane)
fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

run="$build/run"
rm -rf "$run"
mkdir -p "$run/machine"
cp -R "$here/examples/Sample" "$run/Sample"
export VX_MACHINE="$run/machine"

if [ -n "$addin" ]; then
  if ! "$build/platform/regsvr32/regsvr32" /s "$addin"; then
    echo "run.sh: registering $addin failed" >&2
    exit 1
  fi
  printf '[Add-Ins32]\r\nVexlane.Connect=1\r\n' >"$VX_MACHINE/VBADDIN.INI"
fi

arguments=("$@")
project_given=false
for argument in "$@"; do
  if [[ "${argument,,}" == *.vbp ]]; then
    project_given=true
  fi
done
if ! $project_given; then
  arguments+=("$run/Sample/Sample.vbp")
fi
exec "$build/platform/vbenv/vbenv" "${arguments[@]}"
