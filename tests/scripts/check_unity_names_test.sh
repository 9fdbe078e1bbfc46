#!/usr/bin/env bash
# Writes two sources of one target and a unity batch that includes them, and
# checks whether the name check accepts the pair. Each case is the second
# source; the first always holds `namespace { QString label(int) {...} }`,
# and for the cases run with --all a constant and two aliases besides.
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
  'namespace { QString pad(const QString& s = "") { return s; } QString label(bool) { return {}; } }|1'
)

# second source | expected exit code with --all
all_cases=(
  'namespace { const QString kClass = QStringLiteral("B"); }|1'
  'namespace { struct Kind { int n; }; }|1'
  'namespace { using Kind = PrinterType; }|1'
  'namespace { using Kind = TransactionType; }|0'
  'namespace { namespace R = PaymentRules; }|0'
  'namespace { namespace R = OtherRules; }|1'
  'namespace { const QString kOtherClass = QStringLiteral("B"); }|0'
  'const QString kClass = QStringLiteral("B");|0'
  'namespace { int count(int n = 0) { return n; } }\nTEST(A, B) { int n = 0; const QString kClass = QStringLiteral("B"); }|0'
)

failures=0
run_case() {  # flags, second source, expected exit code
  local flags="$1" source="$2" expected="$3"
  rm -rf "$work"/*
  mkdir -p "$work/src" "$work/build/CMakeFiles/velmar_x.dir/Unity"
  printf 'namespace {\nQString label(int n) { return QString::number(n); }\n' > "$work/src/a.cpp"
  printf 'const QString kClass = QStringLiteral("A");\nusing Kind = TransactionType;\n' >> "$work/src/a.cpp"
  printf 'namespace R = PaymentRules;\n}\n' >> "$work/src/a.cpp"
  printf '%b\n' "$source" > "$work/src/b.cpp"
  printf '#include "%s"\n#include "%s"\n' "$work/src/a.cpp" "$work/src/b.cpp" \
    > "$work/build/CMakeFiles/velmar_x.dir/Unity/unity_batch_0_cxx.cxx"
  python3 "$check" $flags "$work/build" > "$work/out" 2>&1
  local got=$?
  if [ "$got" != "$expected" ]; then
    echo "FAIL: '$source' ${flags:-without flags} gave $got, expected $expected"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}
for row in "${cases[@]}"; do
  run_case "" "${row%|*}" "${row##*|}"
done
for row in "${all_cases[@]}"; do
  run_case --all "${row%|*}" "${row##*|}"
done
[ "$failures" -eq 0 ] && echo "all $(( ${#cases[@]} + ${#all_cases[@]} )) cases pass"
exit $(( failures > 0 ))
