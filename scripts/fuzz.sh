#!/usr/bin/env bash
# Fuzzes the table file, VCO/BPF file, reply assembler, escaping, spin edit text and dock row layout code for
# a given time per target.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]   (targets: table_file vco_bpf_file
#   reply_assembler escape spin_text dock_layout; default all)
# A finding stops its target and is left in build-fuzz/findings/; keep its input as a regression case in
# tests/fuzz/corpus/<target>/ and as a unit test once the fault is mended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
shift || true

scripts/setup.sh
source scripts/lib/fuzz.sh
fuzz_build
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${FUZZ_TARGETS[@]}")

failed=()
for target in "${targets[@]}"; do
  echo "== fuzzing $target for $seconds s =="
  if ! fuzz_run "$target" -max_total_time="$seconds" -print_final_stats=1 2>"$FUZZ_BUILD_DIR/$target.log"; then
    failed+=("$target")
    grep -E 'ERROR|expectation failed|runtime error|Test unit written' "$FUZZ_BUILD_DIR/$target.log" || true
  else
    grep -E '^Done|stat::number_of_executed_units' "$FUZZ_BUILD_DIR/$target.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]} (inputs in $FUZZ_BUILD_DIR/findings, logs in $FUZZ_BUILD_DIR/<target>.log)"
  exit 1
fi
echo "no findings"
