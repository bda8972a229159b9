#!/usr/bin/env bash
# Fails when a source file includes from a layer above its own, or when the plain C++ core uses Qt.
#
#   scripts/check-layers.sh [SRC_DIR]
#
# Each folder under src/ belongs to one layer; a file may include headers of its own folder and of
# lower layers only. The render folders (reference/qt, services/qt) form one layer together; the
# window and the tool sit side by side on top and do not use each other.
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}
cd "$src"

declare -A rank=(
    [base]=1
    [records]=2
    [startup]=3
    [reference]=4
    [store]=5
    [services]=6
    [program]=7
    [reference/qt]=8
    [services/qt]=8
    [window]=9
    [tool]=9
    [startup/qt]=10
)
# Folders of one layer that may use each other.
peers() { [[ ($1 == reference/qt || $1 == services/qt) && ($2 == reference/qt || $2 == services/qt) ]]; }
core_rank=7

status=0
# Every folder holding sources must have a layer.
while IFS= read -r dir; do
    if [[ -z ${rank[$dir]:-} ]]; then
        echo "$dir: folder belongs to no layer (add it to scripts/check-layers.sh)"
        status=1
    fi
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%h\n' | sed 's#^\./##' | sort -u)

while IFS= read -r hit; do
    file=${hit%%:*} rest=${hit#*:}
    lineno=${rest%%:*} line=${rest#*:}
    file=${file#./}
    dir=${file%/*}
    own=${rank[$dir]:-}
    [[ -n $own ]] || continue
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+) ]] || continue
    kind=${BASH_REMATCH[1]} header=${BASH_REMATCH[2]}
    if [[ $kind == "<" ]]; then
        if ((own <= core_rank)) && [[ $header =~ ^Q[A-Za-z]*(/|$) || $header =~ ^Qt ]]; then
            echo "$file:$lineno: the core below the render layer uses no Qt: <$header>"
            status=1
        fi
        continue
    fi
    [[ $header == */* ]] || continue # a header of the same folder
    target=${header%/*}
    [[ $target == "$dir" ]] && continue
    theirs=${rank[$target]:-}
    [[ -n $theirs ]] || continue # generated headers and the like
    if ((theirs < own)) || peers "$dir" "$target"; then
        continue
    fi
    echo "$file:$lineno: '$dir' may not include \"$header\" from the layer of '$target'"
    status=1
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' .)
exit $status
