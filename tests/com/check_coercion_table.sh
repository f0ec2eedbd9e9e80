#!/bin/sh
# The platform's coercion, as Wine's VariantChangeTypeEx gives it today, against the table checked in:
# any difference outside the rows noted as Wine's own faults fails.
#   check_coercion_table.sh WORK_DIR INPUTS NOTES TABLE RUNNER... coercion_table.exe
set -u
work=$1 inputs=$2 notes=$3 table=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work" && cp "$inputs" "$work/inputs.tsv" && cd "$work" || exit 2
rm -f generated.tsv expected.tsv
"$@" inputs.tsv generated.tsv || { echo "FAIL: the generator exited with $?"; exit 1; }
python3 "$here/../../tools/coercion_table/apply_notes.py" generated.tsv "$notes" expected.tsv || exit 1
if ! cmp -s expected.tsv "$table"; then
  echo "FAIL: the platform's answers differ from $table (regenerated: $work/expected.tsv)"
  diff "$table" expected.tsv | head -40
  exit 1
fi
echo "coercion table: $(grep -vc '^#' expected.tsv) rows as checked in, $(grep -c 'Wine: ' expected.tsv) of them noted"
