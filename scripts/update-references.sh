#!/usr/bin/env bash
# Rewrites the golden files under tests/<lib>/reference/ from the program's own output, so that
# `git diff` shows what a change did to them. Each golden file is written by the test that
# compares with it, run in its update mode (KVD_UPDATE_REFERENCES names the folder to write
# into); the files the tests read as input stay as they are.
#   scripts/update-references.sh [--check] [build folder, default build]
#   --check   a dry run: writes into a scratch folder and fails unless every golden file comes
#             out byte for byte as it is in the tree
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
build=${1:-build}
case $build in /*) ;; *) build="$root/$build" ;; esac

# Each golden file, the test binary (in the build folder) and the tests that write it.
writers="
tests/documents/reference/salam.stream documents/documents_tests DocumentFile.ReadsTheFixtureDocument
tests/documents/reference/salam.html-text documents/documents_tests DocumentFile.ReadsTheFixtureDocument
tests/documents/reference/editor_page_expected.html documents/documents_tests PageFile.MatchesTheFixture
tests/documents/reference/page_char.html documents/documents_tests Modes/HtmlExportGolden.*
tests/documents/reference/page_number.html documents/documents_tests Modes/HtmlExportGolden.*
tests/documents/reference/page_empty.html documents/documents_tests Modes/HtmlExportGolden.*
tests/documents/reference/export_char.txt documents/documents_tests Modes/Utf8ExportGolden.*
tests/documents/reference/export_number.txt documents/documents_tests Modes/Utf8ExportGolden.*
tests/settings/reference/hand_edited_set_value.ini settings/settings_tests Edits/HandEditedFile.*
tests/settings/reference/hand_edited_add_key.ini settings/settings_tests Edits/HandEditedFile.*
tests/settings/reference/hand_edited_add_section.ini settings/settings_tests Edits/HandEditedFile.*
tests/settings/reference/hand_edited_set_last_value.ini settings/settings_tests Edits/HandEditedFile.*
tests/settings/reference/hand_edited_delete_key.ini settings/settings_tests Edits/HandEditedFile.*
tests/settings/reference/hand_edited_delete_section.ini settings/settings_tests Edits/HandEditedFile.*
tests/system/reference/first_start.reg system/system_tests RegistryStoreTest.FirstStartWritesTheRegExportFile
"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each binary once, with the filters of all its golden files.
runs=$(awk 'NF { filters[$2] = filters[$2] (filters[$2] ? ":" : "") $3 } END { for (b in filters) print b, filters[b] }' <<<"$writers" | sort)
while read -r binary filter; do
  program="$build/tests/$binary"
  [ -x "$program" ] || { echo "missing $program: build the tests first" >&2; exit 1; }
  KVD_UPDATE_REFERENCES="$scratch" "$program" --gtest_filter="$filter" >"$scratch/run.log" 2>&1 ||
    { cat "$scratch/run.log" >&2; echo "FAILED: $program --gtest_filter=$filter" >&2; exit 1; }
done <<<"$runs"
rm -f "$scratch/run.log"

# Every golden file written, and none that the list above does not know.
status=0
expected=$(awk 'NF { print $1 }' <<<"$writers" | sort -u)
written=$(cd "$scratch" && find . -type f | sed 's|^\./||' | sort)
if [ "$expected" != "$written" ]; then
  echo "the golden files written are not those the script knows:" >&2
  diff <(echo "$expected") <(echo "$written") >&2 || true
  exit 1
fi

for file in $expected; do
  if $check; then
    cmp -s "$scratch/$file" "$file" || { echo "differs: $file" >&2; status=1; }
  elif ! cmp -s "$scratch/$file" "$file"; then
    cp "$scratch/$file" "$file"
    echo "rewritten: $file"
  fi
done
exit $status
