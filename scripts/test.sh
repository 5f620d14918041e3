#!/usr/bin/env bash
# Builds and runs every test: the window-free logic natively with sanitizers, then the Windows build under
# Wine (an X display, a persistent wineserver and virtual serial lines are set up and cleaned up here).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

scripts/setup.sh

echo "== native build (sanitizers) =="
cmake -S . -B build-native -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-native -j"$jobs" >/dev/null
(cd build-native && ctest --output-on-failure -j"$jobs") | tail -n 3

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
