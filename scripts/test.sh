#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest. Then builds the fuzz
# targets with clang and libFuzzer in a folder of their own (beside the build folder, "-fuzz" added)
# and replays their seed corpora there, so that a change that breaks that build, or that a sanitizer
# catches on a seed, shows too.
set -euo pipefail
source "$(dirname "$0")/configure.sh"
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

fuzz_build="$build-fuzz"
CC=clang CXX=clang++ cmake -S "$here" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVX_FUZZ=ON -DVX_BENCH=OFF "${launcher[@]}"
cmake --build "$fuzz_build" --parallel "$(nproc)" --target fuzzers
ctest --test-dir "$fuzz_build" --output-on-failure --parallel "$(nproc)" --tests-regex '_corpus$'
