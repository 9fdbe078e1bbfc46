#!/usr/bin/env bash
# Writes two sources of one target and a unity batch that includes them, and
# checks whether the name check accepts the pair. Each case is the second
# source; the first always holds `namespace { QString label(int) {...} }`.
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# second source | expected exit code (0 accepted, 1 refused)
cases=(
  'namespace { QString label(const QString& s) { return s; } }|1'
  'static QString label(double v) { return {}; }|1'
  'namespace velmar { namespace { int label(bool) { return 0; } } }|0'
  'namespace { QString otherLabel(int) { return {}; } }|0'
  'namespace { const char* label = "x"; }|0'
  'QString label(int) { return {}; }|0'
  'namespace { struct Row { QString label(int) const { return {}; } }; }|0'
  'namespace { template <typename T> QString label(T) { return {}; } }|1'
  '// namespace { QString label(int) {} }|0'
  'namespace { auto kLabel = QStringLiteral("label(int) {}"); }|0'
)

failures=0
for row in "${cases[@]}"; do
  source="${row%|*}"
  expected="${row##*|}"
  rm -rf "$work"/*
  mkdir -p "$work/src" "$work/build/CMakeFiles/velmar_x.dir/Unity"
  printf 'namespace {\nQString label(int n) { return QString::number(n); }\n}\n' > "$work/src/a.cpp"
  printf '%s\n' "$source" > "$work/src/b.cpp"
  printf '#include "%s"\n#include "%s"\n' "$work/src/a.cpp" "$work/src/b.cpp" \
    > "$work/build/CMakeFiles/velmar_x.dir/Unity/unity_batch_0_cxx.cxx"
  python3 "$check" "$work/build" > "$work/out" 2>&1
  got=$?
  if [ "$got" != "$expected" ]; then
    echo "FAIL: '$source' gave $got, expected $expected"
    cat "$work/out"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "all ${#cases[@]} cases pass"
exit $(( failures > 0 ))
