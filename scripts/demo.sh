#!/usr/bin/env bash
# Builds the demonstration program VXDemo with the label-control library it places, and starts it.
# Its simulated machine folder (message-box answers for tests, printed pages, PropBag.dat) lives in
# the build folder and is kept between runs, so the property-bag forms come back as they were left.
set -euo pipefail
source "$(dirname "$0")/configure.sh"
cmake --build "$build" --parallel "$(nproc)" --target VXDemo

export VX_MACHINE="$build/demo-machine"
mkdir -p "$VX_MACHINE"
exec "$build/DEMOCODE/program/VXDemo" "$@"
