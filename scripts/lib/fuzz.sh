# The libFuzzer targets of tests/fuzz: a clang build of the window-free code in build-fuzz, and a runner.
# Source this file, then call fuzz_build, then fuzz_run <target> [libFuzzer options...].
#   Each target starts from its committed seeds in tests/fuzz/corpus/<target>; inputs it finds new go to
#   build-fuzz/corpus/<target>, and an input that breaks it to build-fuzz/findings/<target>-crash-<hash>.

_fuzz_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
FUZZ_BUILD_DIR="$_fuzz_root/build-fuzz"
FUZZ_TARGETS=(table_file vco_bpf_file reply_assembler escape spin_text dock_layout)
# Table files are 14181 bytes; every other input is far shorter.
FUZZ_MAX_LEN=16384

fuzz_build() {
  CC=clang CXX=clang++ cmake -S "$_fuzz_root" -B "$FUZZ_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMQ_FUZZ=ON \
    >/dev/null
  cmake --build "$FUZZ_BUILD_DIR" -j"$(nproc)" --target fuzz_targets >/dev/null
}

# fuzz_run <target> [options]: runs one target over its seeds and the inputs found before; 0 when nothing
# broke it.
fuzz_run() {
  local target=$1; shift
  local found="$FUZZ_BUILD_DIR/corpus/$target" findings="$FUZZ_BUILD_DIR/findings"
  mkdir -p "$found" "$findings"
  "$FUZZ_BUILD_DIR/tests/fuzz/fuzz_$target" -max_len=$FUZZ_MAX_LEN -artifact_prefix="$findings/$target-" \
    "$@" "$found" "$_fuzz_root/tests/fuzz/corpus/$target"
}
