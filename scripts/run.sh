#!/usr/bin/env bash
# Builds the development-environment stand-in and starts it on the project file given, where it is, or
# else on a copy of the sample project in the build folder, so the repository stays clean; the machine
# folder lives there too. When the build makes the add-in library, it is registered and enabled first
# (see run-prepare.sh, which never deletes or writes over a project the user saved).
# Arguments go to vbenv: [--vb5] [--codepage N] [project.vbp]
set -euo pipefail
source "$(dirname "$0")/configure.sh"
# The configure step names the add-in library here when the build makes one.
addin="$(cat "$build/vbenv-addin.txt")"
targets=(vbenv regsvr32)
if [ -n "$addin" ]; then
  targets+=(Vexlane)
fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

run="$build/run"
sample="$("$here/scripts/run-prepare.sh" "$run" "$build/platform/regsvr32/regsvr32" "$addin" "$@")"
export VX_MACHINE="$run/machine"
arguments=("$@")
if [ -n "$sample" ]; then
  echo "run.sh: opening $sample" >&2
  arguments+=("$sample")
fi
exec "$build/platform/vbenv/vbenv" "${arguments[@]}"
