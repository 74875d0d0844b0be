#!/usr/bin/env bash
# Builds the demonstration program VXDemo with the label-control library it places, and starts it.
# Its simulated machine folder (message-box answers for tests, printed pages, PropBag.dat) lives in
# the build folder and is kept between runs, so the property-bag forms come back as they were left.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"

build="${VX_BUILD_DIR:-$here/build}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build "$build" --parallel "$(nproc)" --target VXDemo

export VX_MACHINE="$build/demo-machine"
mkdir -p "$VX_MACHINE"
exec "$build/DEMOCODE/program/VXDemo" "$@"
