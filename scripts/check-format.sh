#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted as .clang-format says.
#
#   scripts/check-format.sh          check every file
#   scripts/check-format.sh --fix    format every file in place
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -v '^build/')
else
    mapfile -t files < <(find src tests bench tools fuzz -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null)
fi
existing=()
for f in "${files[@]}"; do [[ -f $f ]] && existing+=("$f"); done
if [[ ${1:-} == --fix ]]; then
    printf '%s\0' "${existing[@]}" | xargs -0 -n 50 clang-format -i
    exit 0
fi
if ! printf '%s\0' "${existing[@]}" | xargs -0 -n 50 clang-format --dry-run --Werror 2>/tmp/vintaro-format.$$; then
    grep -E '^[^ ].*: (error|warning):' /tmp/vintaro-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
    echo "Run scripts/check-format.sh --fix (clang-format with the project's .clang-format)."
    rm -f /tmp/vintaro-format.$$
    exit 1
fi
rm -f /tmp/vintaro-format.$$
