#!/usr/bin/env bash
# The run command's preparation: a project the user names is opened where it is and nothing of the
# run folder is deleted or copied over; without one, the sample is copied fresh, reused while it
# still holds the sample exactly, and a copy holding saved changes is kept while the next folder
# takes the fresh copy.
# Usage: test_run_prepare.sh SOURCE_DIR REGSVR32 ADDIN_LIBRARY
set -euo pipefail
source_dir="$1"
regsvr32="$2"
addin="$3"
prepare="$source_dir/scripts/run-prepare.sh"
sample="$source_dir/examples/Sample"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run="$work/run"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_eq() {
  [ "$1" == "$2" ] || fail "$3: expected '$2', got '$1'"
}

same_as_sample() {
  diff -rq "$sample" "$1" >/dev/null
}

fingerprint() {
  (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
}

# A run folder with something of the user's in it, which no step may take away.
mkdir -p "$run"
echo "kept" >"$run/notes.txt"

# No project named, nothing there yet: a fresh copy, and the add-in enabled in the machine folder.
out="$("$prepare" "$run" "$regsvr32" "$addin" --vb5)"
expect_eq "$out" "$run/Sample/Sample.vbp" "first run"
same_as_sample "$run/Sample" || fail "the first copy is not the sample"
if [ -n "$addin" ]; then
  expect_eq "$(cat "$run/machine/VBADDIN.INI")" "$(printf '[Add-Ins32]\r\nVexlane.Connect=1\r')" "add-in list"
fi

# Unchanged: the same folder again.
out="$("$prepare" "$run" "$regsvr32" "$addin")"
expect_eq "$out" "$run/Sample/Sample.vbp" "second run on the unchanged copy"

# The user saves work into the copy: a changed class and a new module.
printf "' saved by the user\r\n" >>"$run/Sample/CCustomer.cls"
printf 'Attribute VB_Name = "modVexlane"\r\n' >"$run/Sample/modVexlane.bas"
saved="$(fingerprint "$run/Sample")"

# The user names that project, by an absolute and a relative path: opened where it is.
for named in "$run/Sample/Sample.vbp" "run/Sample/Sample.vbp"; do
  out="$(cd "$work" && "$prepare" "$run" "$regsvr32" "$addin" --vb5 "$named")"
  expect_eq "$out" "" "named project $named"
  expect_eq "$(fingerprint "$run/Sample")" "$saved" "the named project $named"
done
[ ! -e "$run/Sample-2" ] || fail "a named project made a copy of the sample"

# No project named: the saved copy is kept, the fresh copy goes to the next folder, which is reused
# while it stays unchanged.
for attempt in 1 2; do
  out="$("$prepare" "$run" "$regsvr32" "$addin" 2>"$work/messages")"
  expect_eq "$out" "$run/Sample-2/Sample.vbp" "run $attempt after the user saved"
  expect_eq "$(fingerprint "$run/Sample")" "$saved" "the saved copy after run $attempt"
  same_as_sample "$run/Sample-2" || fail "the copy in Sample-2 is not the sample"
  grep -q "$run/Sample holds saved changes" "$work/messages" || fail "no word about the kept copy"
done
[ ! -e "$run/Sample-3" ] || fail "an unchanged copy was not reused"
expect_eq "$(cat "$run/notes.txt")" "kept" "the run folder's other files"

# The run command itself hands the preparation over and removes nothing.
if grep -Eq '(^|[;&|[:space:]])rm[[:space:]]' "$source_dir/scripts/run.sh"; then
  fail "run.sh removes files"
fi
grep -q 'run-prepare.sh' "$source_dir/scripts/run.sh" || fail "run.sh does not prepare through run-prepare.sh"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "run preparation: all cases passed"
