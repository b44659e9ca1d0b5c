#!/bin/sh
# Copies a signed program with one byte of its DOS stub text changed: the stub
# is part of the signed content, so the copy keeps its signature block but no
# longer matches the signed digest.
# usage: alter-signed-file.sh SIGNED ALTERED
set -eu
cp "$1" "$2"
offset=96
if [ "$(dd if="$2" bs=1 skip=$offset count=1 status=none)" = "X" ]; then byte=Y; else byte=X; fi
printf '%s' "$byte" | dd of="$2" bs=1 seek=$offset conv=notrunc status=none
! cmp -s "$1" "$2"
