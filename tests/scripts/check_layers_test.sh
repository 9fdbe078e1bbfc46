#!/usr/bin/env bash
# Plants one include in a tiny source tree per case and checks whether the
# layer check accepts it. Every case starts from a tree the check accepts.
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# file | include line | expected exit code (0 accepted, 1 refused)
cases=(
  'core/utils/a.cpp|#include "data/models/s_item.h"|1'
  'data/db/a.cpp|#include "domain/usecases/x.h"|1'
  'domain/order/a.h|#include "app/registry/service_registry.h"|1'
  'domain/order/a.h|  #  include "display/logs/x.h"|1'
  'server/local/a.cpp|#include "ui_kit/list_model.h"|1'
  'ui_kit/a.cpp|#include "display/logs/x.h"|1'
  'ui_kit/a.cpp|#include "domain/rights/application_rights.h"|1'
  'ui_kit/status/a.h|#include "data/models/order_line.h"|1'
  'ui_kit/a.cpp|#include "server/x.h"|1'
  'ui_kit/a.cpp|#include "hardware/printer/x.h"|1'
  'display/logs/a.cpp|#include "app/router/app_router.h"|1'
  'platform/x/a.cpp|#include "hardware/printer/x.h"|1'
  'hardware/printer/a.cpp|#include "server/x.h"|1'
  'data/db/a.cpp|#include "data/sources/remote/remote_db.h"|1'
  'data/models/a.h|#include "data/sources/local/x.h"|1'
  'data/sources/local/a.cpp|#include "data/repositories/x.h"|1'
  'domain/usecases/sync/a.cpp|#include "data/sources/remote/remote_db.h"|1'
  'domain/a.h|#include "data/sources/local/x.h"|1'
  'core/a.cpp|#include <QGuiApplication>|1'
  'data/a.cpp|#include <QtGui/QImage>|1'
  'domain/a.cpp|#include <QQmlEngine>|1'
  'hardware/a.cpp|#include <QQuickItem>|1'
  'server/a.cpp|#include <QtQml/qqml.h>|1'
  'core/a.cpp|#include "core/clock.h"|0'
  'data/db/a.cpp|#include "core/clock.h"|0'
  'domain/order/a.cpp|#include "data/models/s_item.h"|0'
  'domain/order/a.cpp|#include "data/repositories/x.h"|0'
  'data/repositories/a.cpp|#include "data/sources/local/x.h"|0'
  'app/registry/a.cpp|#include "data/sources/local/x.h"|0'
  'domain/a.cpp|#include "data/db/sql_value.h"|0'
  'data/models/a.h|#include "data/db/local_db.h"|0'
  'data/db/a.cpp|#include "data/models/s_item.h"|0'
  'data/sources/remote/a.cpp|#include "data/db/dio_client.h"|0'
  'hardware/printer/a.cpp|#include "platform/print_bridge/x.h"|0'
  'display/logs/a.cpp|#include "ui_kit/list_model.h"|0'
  'ui_kit/a.cpp|#include "core/values/reason_type.h"|0'
  'ui_kit/scanner/a.cpp|#include "platform/scanner/scan_source.h"|0'
  'ui_kit/a.cpp|#include "ui_kit/list_model.h"|0'
  'display/logs/a.cpp|#include <QQmlEngine>|0'
  'platform/a.cpp|#include <QGuiApplication>|0'
  'app/main.cpp|#include "display/logs/x.h"|0'
  'app/main.cpp|#include "server/x.h"|0'
  'core/a.cpp|#include "local_helper.h"|0'
  'core/a.cpp|#include <nlohmann/json.hpp>|0'
  'core/a.cpp|// #include "data/models/s_item.h" in a comment line that starts with //|0'
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$entry"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/core" "$tree/$(dirname "$file")"
  printf '#include "core/clock.h"\n' >"$tree/core/clock.h"
  printf '#pragma once\n%s\nint f();\n' "$line" >>"$tree/$file"
  output="$("$check" "$tree" 2>&1)"
  actual=$?
  if [[ "$actual" != "$expected" ]]; then
    echo "FAIL: $file with '$line': exit $actual, expected $expected"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  elif [[ "$expected" == 1 && "$output" != *"$file:2:"* ]]; then
    echo "FAIL: $file with '$line': the report does not name $file:2"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
done

# Files outside the layers (tests, benchmarks beside src) are not checked.
rm -rf "$work/tree" && mkdir -p "$work/tree/tests/app"
printf '#include "app/main.h"\n' >"$work/tree/tests/app/a_test.cpp"
if ! "$check" "$work/tree" >/dev/null 2>&1; then
  echo "FAIL: a folder that is not a layer was checked"
  failures=$((failures + 1))
fi

echo "${#cases[@]} planted includes, $failures failure(s)"
((failures == 0))
