#!/usr/bin/env bash
# Builds the program for Windows and starts it under Wine (with an Xvfb display when none exists).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/setup.sh
cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target MQ860EN >/dev/null

source scripts/lib/winenv.sh
trap winenv_stop EXIT
winenv_start build
echo "run: COM5 <-> COM6 and COM7 <-> COM8 are virtual serial line pairs in this Wine prefix"
wine build/app/MQ860EN.exe
