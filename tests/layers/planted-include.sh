#!/usr/bin/env bash
# The layer check passes on the sources as they are and fails on each kind of fault planted in a
# copy of them: an upward include, Qt in the core, and a folder that belongs to no layer.
set -uo pipefail
check=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! out=$("$check" "$src"); then
    echo "the sources fail the layer check:"
    echo "$out"
    exit 1
fi

plant() { # name, file to append to, line
    rm -rf "$work/src"
    cp -r "$src" "$work/src"
    mkdir -p "$(dirname "$work/src/$2")"
    echo "$3" >>"$work/src/$2"
    if out=$("$check" "$work/src"); then
        echo "not caught: $1"
        failed=1
    elif ! grep -q "$(dirname "$2")" <<<"$out"; then
        echo "caught without naming $(dirname "$2"): $1: $out"
        failed=1
    fi
}
failed=0
plant "base includes the window" base/Clock.cpp '#include "window/MainForm.h"'
plant "records include the store" records/WineEntry.h '#include "store/ZozazeStore.h"'
plant "store includes the services" store/ZozazeSort.cpp '#include "services/Undo.h"'
plant "services include the composition root" services/Undo.h '#include "program/Program.h"'
plant "the tool includes the window" tool/VintaroTool.cpp '#include "window/MainForm.h"'
plant "the core uses Qt" store/ZozazeSort.h '#include <QString>'
plant "a folder with no layer" extra/Stray.h '#include "base/Bytes.h"'
exit $failed
