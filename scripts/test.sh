#!/usr/bin/env bash
# Builds and runs every test: the window-free logic natively with sanitizers, its fuzz targets for a fixed
# number of runs, then the Windows build under Wine (an X display, a persistent wineserver and virtual
# serial lines are set up and cleaned up here).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

scripts/setup.sh

echo "== native build (sanitizers) =="
cmake -S . -B build-native -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-native -j"$jobs" >/dev/null
(cd build-native && ctest --output-on-failure -j"$jobs") | tail -n 3

echo "== fuzz targets (fixed runs from the seeds) =="
source scripts/lib/fuzz.sh
fuzz_build
rm -rf "$FUZZ_BUILD_DIR/corpus"  # the same inputs every time: only the committed seeds
declare -A fuzz_runs=([table_file]=4000 [vco_bpf_file]=40000 [reply_assembler]=100000 [escape]=100000 [spin_text]=100000 [dock_layout]=100000)
for target in "${FUZZ_TARGETS[@]}"; do
  if ! fuzz_run "$target" -seed=1 -runs="${fuzz_runs[$target]}" >"$FUZZ_BUILD_DIR/$target.log" 2>&1; then
    echo "fuzz target $target failed:"
    grep -E -A20 'ERROR|expectation failed|runtime error' "$FUZZ_BUILD_DIR/$target.log" | head -n 40
    exit 1
  fi
  echo "$target: $(grep -E '^Done' "$FUZZ_BUILD_DIR/$target.log")"
done

echo "== Windows build =="
cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" >/dev/null

source scripts/lib/winenv.sh
trap winenv_stop EXIT
winenv_start build
export LD_PRELOAD="$MQ_MODEMLINES_LIB"
# Tests that share the virtual serial lines must not run at the same time: one at a time.
set +e
(cd build && ctest --output-on-failure --timeout 900) > build/ctest.log 2>&1
status=$?
set -e
unset LD_PRELOAD
if [ $status -ne 0 ]; then
  echo "== failures =="
  grep -E -B2 -A40 '\[  FAILED  \]|\*\*\*Failed|\*\*\*Timeout' build/ctest.log | head -n 300 || true
fi
echo "== Windows tests =="
grep -E '^ *[0-9]+/[0-9]+ Test' build/ctest.log || true
grep -E -A1000 'tests passed, ' build/ctest.log | grep -v -E '^\s*$' || true
exit $status
