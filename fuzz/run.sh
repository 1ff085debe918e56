#!/usr/bin/env bash
# Runs every fuzz target in turn for a set time each:
#   fuzz/run.sh BUILD_DIR SECONDS
# Each starts from its seed corpus (fuzz/corpus/NAME, never written to) and the
# inputs it found in earlier runs (BUILD_DIR/corpus/NAME). A crash or a broken
# invariant stops the run; the input is kept as BUILD_DIR/crash-NAME-*.
# Statistics go to BUILD_DIR/logs/NAME.log.
#
# Time is an invariant too: an input may be up to 64 KiB, room for sixteen of
# the 4,096-byte lines the line reader takes or one line far longer, and one
# that runs past 10 seconds fails the run. Linear work on 64 KiB takes
# milliseconds even under the sanitizers; work that grows with the square of
# the input takes tens of seconds there.
set -euo pipefail
build=${1:?build folder}
seconds=${2:?seconds per target}
seeds=$(dirname "$0")/corpus
max_len=65536
timeout=10

mkdir -p "$build/logs"
for seed in "$seeds"/*/; do
    name=$(basename "$seed")
    mkdir -p "$build/corpus/$name"
    echo "fuzz_$name: $seconds s"
    if ! "$build/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=4096 \
            -max_len="$max_len" -timeout="$timeout" \
            -artifact_prefix="$build/crash-$name-" "$build/corpus/$name" "$seed" >"$build/logs/$name.log" 2>&1; then
        tail -n 40 "$build/logs/$name.log" >&2
        echo "fuzz_$name failed; the input is in $build/crash-$name-*" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^Done' "$build/logs/$name.log" || true
done
