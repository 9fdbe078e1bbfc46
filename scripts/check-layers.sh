#!/usr/bin/env bash
# Fails when a source file includes a folder above its own layer, or when a
# layer that must link no GUI includes a Qt GUI or QML header.
#
#   scripts/check-layers.sh [source-root]     (default: the tree's src/)
#
# Layers from the bottom; a folder may include its own layer and those below.
# Inside data the same holds for its folders: records (models) and storage
# (db) at the bottom, then sources, then repositories. Domain code reaches
# data only through records, storage values and repository interfaces, never
# a source. The component kit builds on core and the platform stand-ins only:
# the screens hand it plain values, never records or engines.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"
if [[ ! -d "$root" ]]; then
  echo "check-layers: no folder $root" >&2
  exit 2
fi
cd "$root"
mapfile -d '' files < <(find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 | sort -z)
if ((${#files[@]} == 0)); then
  echo "check-layers: layers hold no sources"
  exit 0
fi
awk -v order="core data domain platform hardware server ui_kit display app" \
    -v dataOrder="models db sources repositories" \
    -v guiFree="core data domain hardware server" \
    -v kitBase="core platform ui_kit" '
BEGIN {
  n = split(order, names, " ")
  for (i = 1; i <= n; i++) rank[names[i]] = i
  d = split(dataOrder, dataNames, " ")
  for (i = 1; i <= d; i++) dataRank[dataNames[i]] = i == 1 ? 2 : i
  m = split(guiFree, free, " ")
  for (i = 1; i <= m; i++) noGui[free[i]] = 1
  k = split(kitBase, kit, " ")
  for (i = 1; i <= k; i++) kitMay[kit[i]] = 1
  bad = 0
}
FNR == 1 {
  path = FILENAME
  sub(/^\.\//, "", path)
  split(path, parts, "/")
  own = parts[1]
  ownData = own == "data" ? parts[2] : ""
}
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
  line = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
  opener = substr(line, 1, 1)
  closer = opener == "<" ? ">" : "\""
  rest = substr(line, 2)
  end = index(rest, closer)
  if (end == 0) next
  target = substr(rest, 1, end - 1)
  if (!(own in rank)) next
  if (opener == "\"") {
    split(target, tparts, "/")
    top = tparts[1]
    if ((top in rank) && rank[top] > rank[own]) {
      printf "%s:%d: includes \"%s\": %s is above %s\n", path, FNR, target, top, own
      bad++
    }
    if (top == "data" && (ownData in dataRank) && (tparts[2] in dataRank) && dataRank[tparts[2]] > dataRank[ownData]) {
      printf "%s:%d: includes \"%s\": data/%s is above data/%s\n", path, FNR, target, tparts[2], ownData
      bad++
    }
    if (own == "ui_kit" && (top in rank) && !(top in kitMay)) {
      printf "%s:%d: includes \"%s\": the kit builds on core and platform only\n", path, FNR, target
      bad++
    }
    if (own == "domain" && top == "data" && tparts[2] == "sources") {
      printf "%s:%d: includes \"%s\": domain reaches data through repositories, not sources\n", path, FNR, target
      bad++
    }
  }
  if ((own in noGui) && target ~ /^(QtGui|QtQml|QtQuick|QtQuickControls2)(\/|$)|^QGuiApplication$|^QQml|^QQuick/) {
    printf "%s:%d: includes <%s>: %s links no GUI or QML\n", path, FNR, target, own
    bad++
  }
}
END {
  if (bad > 0) {
    printf "check-layers: %d include(s) point the wrong way\n", bad
    exit 1
  }
  print "check-layers: every include points down"
}' "${files[@]}"
