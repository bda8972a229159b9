#!/usr/bin/env bash
# fuzz/run.sh TARGET MINUTES [JOBS]: one libFuzzer campaign on a target of fuzz/ (see fuzz/README.md).
#
# Installs clang and libFuzzer when missing, builds build/fuzz with clang, ASan and UBSan, and runs
# the target at the lowest priority over a working corpus in build/fuzz/corpus/TARGET, seeded from
# the committed corpus. A crash input is kept in fuzz/crashes/TARGET/. The campaign's executions,
# speed and outcome are added as one line to fuzz/campaigns.tsv.
#   fuzz/run.sh list     names the targets.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

targets() {
    sed -n 's/^set(VINTARO_FUZZ_\(CORE\|PICTURE\)_TARGETS \(.*\))$/\2/p' fuzz/CMakeLists.txt | tr ' ' '\n'
    sed -n 's/^set(VINTARO_FUZZ_REFERENCE_FILES \(.*\))$/\1/p' fuzz/CMakeLists.txt | tr ' ' '\n' | sed 's/^/reference_/'
}

if [ "${1:-}" = list ]; then
    targets
    exit 0
fi
if [ $# -lt 2 ] || ! targets | grep -x "$1" >/dev/null; then
    echo "usage: fuzz/run.sh TARGET MINUTES   (targets: $(targets | tr '\n' ' '))" >&2
    exit 2
fi
target=$1
minutes=$2

vintaro_install_deps fuzz
# One campaign per core may be started at once: they configure and build one after the other.
mkdir -p build/fuzz
(
    flock 9
    CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTARO_FUZZ=ON \
        -DVINTARO_SANITIZE=ON -DVINTARO_TESTS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    nice -n 19 cmake --build build/fuzz --target "fuzz_$target" -j2
) 9>build/fuzz/.build-lock

work=build/fuzz/corpus/$target
crashes=fuzz/crashes/$target
mkdir -p "$work" "$crashes"
log=build/fuzz/$target-$(date -u +%Y%m%dT%H%M%S).log
export QT_QPA_PLATFORM=offscreen TZ=UTC LANG=C.UTF-8
# ASan keeps 256 MB of freed memory aside by default, so that a use after free is caught long after.
# One input frees far less than 16 MB: its own frees stay aside, and a larger quarantine would only
# keep earlier inputs' memory, making every new block come from fresh pages (up to 40% of the time).
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:quarantine_size_mb=16"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Help files grow their topics without end; a topic or two is enough to reach every rule.
max_len=65536
[ "$target" = help ] && max_len=1024
# Each record of a reference file is a list row with its estimates; 8 KB still holds more records
# than the smallest table (the regions', 4,800 bytes) and every kind of record.
case "$target" in reference_*) max_len=8192 ;; esac
# Every row of an import goes through the field rules and is added; 2 KB holds a hundred rows and
# more, and every quoting form, line end and column mapping. (Only a full cellar, 1,000 rows, needs
# more; the test suite covers it.)
[ "$target" = csv_import ] && max_len=2048
# The lists and the sort walk every record; 16 KB holds thirty in the current format (more in older
# ones), past the sort's switch from insertion to merging. Reading has the cellar_image target.
[ "$target" = cellar_lists ] && max_len=16384
status=0
nice -n 19 "build/fuzz/fuzz/fuzz_$target" -max_total_time=$((minutes * 60)) -print_final_stats=1 -rss_limit_mb=2048 \
    -timeout=10 -max_len=$max_len -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?

execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
seconds=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
outcome=clean
[ "$status" -ne 0 ] && outcome="FINDING (exit $status, see $log and $crashes/)"
printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$(date -u +%F)" "$target" "$minutes" "${execs:-0}" "${seconds:-0}" "$outcome" \
    >>fuzz/campaigns.tsv
echo "$target: ${execs:-0} executions, ${seconds:-0}/s, $outcome (log $log)"
exit "$status"
