#!/usr/bin/env bash
# Runs every fuzz target, or those named, for the given number of seconds each, from its seeds: those
# made in code (fuzz_seeds, written afresh for each run, so runs can go side by side) and the
# checked-in text seeds of fuzz/seeds/<target>. Inputs that find new paths collect in
# <build>/corpus/<target>, so a later run goes on from there; an input that fails is kept in
# <build>/crashes/<target>/ and the run's output in <build>/crashes/<target>.log.
#   fuzz/run.sh <build folder> <seconds> [target...]
set -euo pipefail
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(drawing_file dxf xlsx xls xml_spreadsheet ini bitmap png lzw lzss
                                     entity_list selection_filter dialog script)

# Leak checks skip what the libraries keep or lose themselves (lsan-suppressions.txt).
export LSAN_OPTIONS=suppressions=$here/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}

# The files the targets write go to memory where it can: every whole-file write is flushed to disk,
# which on a disk folder costs more than the reading it tests.
[ -w /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}

made=$(mktemp -d "$build/seeds.XXXXXX")
trap 'rm -rf "$made"' EXIT
"$build/bin/fuzz_seeds" "$made" > /dev/null
failed=()
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target" "$build/crashes/$target" "$made/$target"
    seeds=("$made/$target")
    [ -d "$here/seeds/$target" ] && seeds+=("$here/seeds/$target")
    echo "== fuzz_$target: ${seconds} s"
    if ! "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
            -artifact_prefix="$build/crashes/$target/" "$build/corpus/$target" "${seeds[@]}" \
            > "$build/crashes/$target.log" 2>&1; then
        failed+=("$target")
        tail -n 40 "$build/crashes/$target.log"
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$build/crashes/$target.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "failed: ${failed[*]}"
    exit 1
fi
echo "all ${#targets[@]} targets ran clean for ${seconds} s each"
