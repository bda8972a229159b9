#!/usr/bin/env bash
# Times vintaro-tool against sqlite3 answering the same questions from the same data, as whole
# processes, and prints the ratio (vintaro time / sqlite3 time) of each pair.
#
#   bench/compare-sqlite.sh [BUILD_DIR] [ROUNDS] [RUNS]
#
# BUILD_DIR is a release build (default build/rel; configured here when missing). The data: the
# shipped reference library, the full-capacity made-up library of tools/refgen and a cellar of
# 1,000 of its wines, each in a program folder laid out as the build lays it out (no settings
# file). vintaro_sqldump writes the same tables as CSV and sqlite3 loads them into indexed tables
# (bench/sqlite/schema.sql). Each pair is checked to give the same rows first; then ROUNDS rounds
# (default 15) of hyperfine run the two commands RUNS times each (default 6), so that the two
# sides alternate through whatever else the machine is doing. The medians over all runs are
# compared. sqlite3 and hyperfine come from Debian and are installed here only.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath -m "${1:-$ROOT/build/rel}")
ROUNDS=${2:-15}
RUNS=${3:-6}
SQL=$ROOT/bench/sqlite

source "$ROOT/scripts/deps.sh"
VINTARO_PACKAGES=(sqlite3 hyperfine python3)
vintaro_install_deps

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVINTARO_BENCH=ON -DVINTARO_TESTS=OFF
fi
nice cmake --build "$BUILD" --target vintaro-tool vintaro_refgen vintaro_sqldump vintaro_reference_data >/dev/null
TOOL=$BUILD/bin/vintaro-tool
DUMP=$BUILD/bench/vintaro_sqldump

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vintaro-vs-sqlite-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

# Program folders as the build lays them out: the four folders and the library, no settings.
layout() {
    mkdir -p "$1/Zozazes" "$1/Text" "$1/Ref" "$1/Images"
}
SHIP=$WORK/shipped
FULL=$WORK/full
layout "$SHIP"
layout "$FULL"
for f in AUSwine.ref AUSVint.dat AUSLabl.dat AUSType.dat AusWiny.dat AusRegn.dat AusWine.hxt; do
    cp "$BUILD/bin/Ref/$f" "$SHIP/Ref/"
done
"$BUILD/tools/vintaro_refgen" "$FULL/Ref"
CELLAR=$FULL/Zozazes/Bench.clr
"$DUMP" make-cellar "$FULL" "$CELLAR"
rm -f "$FULL/Ref/Vintaro.reg" "$FULL/Vintaro.reg" # made by that first start; not part of the layout
"$TOOL" --home "$FULL" export "$CELLAR" "$WORK/cellar.csv" >/dev/null
cp "$CELLAR" "$WORK/unsorted.clr"

# The same data in SQLite: one database per library, the cellar with the full-capacity one.
database() { # folder, dump dir, database [, cellar]
    mkdir -p "$2"
    "$DUMP" dump "$1" "$2" ${4:+"$4"}
    [ -f "$2/cellar.csv" ] || : >"$2/cellar.csv"
    (cd "$2" && sqlite3 "$3" <"$SQL/schema.sql")
}
database "$SHIP" "$WORK/ship-csv" "$WORK/shipped.db"
database "$FULL" "$WORK/full-csv" "$WORK/full.db" "$CELLAR"
cp "$WORK/full.db" "$WORK/sort-base.db"
sqlite3 "$WORK/import-base.db" "$(sed -n '/^CREATE TABLE imported/,/;$/p' "$SQL/schema.sql")"
cp "$WORK/cellar.csv" "$WORK/import.csv"

# --- the pairs: name, vintaro command, sqlite3 command, optional prepare commands ---
refq() { # database, prefix
    printf '%s' "sqlite3 -readonly $1 -cmd \".parameter set @prefix '$2'\" \".read $SQL/ref-list.sql\""
}
NAMES=() VINTARO=() SQLITE=() PREP_V=() PREP_S=()
pair() {
    NAMES+=("$1") VINTARO+=("$2") SQLITE+=("$3") PREP_V+=("${4:-}") PREP_S+=("${5:-}")
}
pair "ref-list --winery Wil (shipped)" "$TOOL --home $SHIP ref-list --winery Wil" "$(refq "$WORK/shipped.db" Wil)"
pair "ref-list, nothing typed (shipped)" "$TOOL --home $SHIP ref-list" "$(refq "$WORK/shipped.db" '')"
pair "ref-list --winery Win (full capacity)" "$TOOL --home $FULL ref-list --winery Win" "$(refq "$WORK/full.db" Win)"
pair "ref-list, nothing typed (full capacity)" "$TOOL --home $FULL ref-list" "$(refq "$WORK/full.db" '')"
pair "list, 1,000 wines" "$TOOL --home $FULL list $CELLAR" "sqlite3 -readonly $WORK/full.db \".read $SQL/list.sql\""
pair "import 1,000 rows" "$TOOL --home $FULL import $FULL/Zozazes/Import.clr $WORK/import.csv" \
    "sqlite3 $WORK/import.db \".read $SQL/import.sql\"" \
    "rm -rf $FULL/Zozazes/Import.clr $FULL/Text/Import" "cp $WORK/import-base.db $WORK/import.db"
pair "sort by winery" "$TOOL --home $FULL sort $FULL/Zozazes/Sort.clr winery" \
    "sqlite3 $WORK/sort.db \".read $SQL/sort.sql\"" \
    "cp $WORK/unsorted.clr $FULL/Zozazes/Sort.clr" "cp $WORK/sort-base.db $WORK/sort.db"

# --- both sides give the same rows ---
same() { # what, vintaro output, sqlite3 output
    if ! diff -q "$2" "$3" >/dev/null; then
        echo "compare-sqlite: $1: the two sides differ:" >&2
        diff "$2" "$3" | head -20 >&2
        exit 1
    fi
}
for i in 0 1 2 3 4; do
    eval "${VINTARO[$i]}" >"$WORK/v.txt"
    eval "${SQLITE[$i]}" >"$WORK/s.txt"
    same "${NAMES[$i]}" "$WORK/v.txt" "$WORK/s.txt"
done
# Import: the same number of wines and bottles arrive.
eval "${PREP_V[5]}" && eval "${PREP_S[5]}"
eval "${VINTARO[5]}" >"$WORK/v.txt"
eval "${SQLITE[5]}"
sqlite3 "$WORK/import.db" "SELECT count(*) || ' wines added (' || sum(stock) || ' bottles)' FROM imported" >"$WORK/s.txt"
same "${NAMES[5]}" "$WORK/v.txt" "$WORK/s.txt"
# Sort: the records come out in the same order.
eval "${PREP_V[6]}" && eval "${PREP_S[6]}"
eval "${VINTARO[6]}" >/dev/null
eval "${SQLITE[6]}"
"$TOOL" --home "$FULL" list "$FULL/Zozazes/Sort.clr" | sed '1d;$d' | cut -f5-8 >"$WORK/v.txt"
sqlite3 -separator $'\t' "$WORK/sort.db" "SELECT winery, label, variety, region FROM cellar ORDER BY slot LIMIT 999" \
    >"$WORK/s.txt"
same "${NAMES[6]}" "$WORK/v.txt" "$WORK/s.txt"
echo "Both sides give the same rows for every pair."

# --- timing ---
echo "load before timing: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in "${!NAMES[@]}"; do
    for r in $(seq "$ROUNDS"); do
        args=(-N --style none --warmup 2 --runs "$RUNS" --export-json "$WORK/t$i-$r.json")
        if [ -n "${PREP_V[$i]}" ]; then
            hyperfine "${args[@]}" --prepare "${PREP_V[$i]}" "${VINTARO[$i]}" --prepare "${PREP_S[$i]}" \
                "${SQLITE[$i]}" >/dev/null 2>>"$WORK/hyperfine.log"
        else
            hyperfine "${args[@]}" "${VINTARO[$i]}" "${SQLITE[$i]}" >/dev/null 2>>"$WORK/hyperfine.log"
        fi
    done
done
echo "load after timing: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$WORK" "$ROUNDS" "${NAMES[@]}" <<'EOF'
import json, statistics, sys
work, rounds, names = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
print(f"{'Pair':42} {'vintaro (ms)':>13} {'sqlite3 (ms)':>13} {'ratio':>7}")
for i, name in enumerate(names):
    v, s = [], []
    for r in range(1, rounds + 1):
        with open(f"{work}/t{i}-{r}.json") as f:
            results = json.load(f)["results"]
        v += results[0]["times"]
        s += results[1]["times"]
    mv, ms = statistics.median(v) * 1000, statistics.median(s) * 1000
    print(f"{name:42} {mv:13.2f} {ms:13.2f} {mv / ms:7.2f}")
EOF
