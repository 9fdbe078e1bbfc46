#pragma once

#include <QStringList>
#include <QTimer>

#include <functional>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include "data/db/local_db.h"

// A transaction that keeps the database connection for `ms` of event-loop
// time, so that every call made meanwhile has to suspend until it ends; the
// end is logged as "released".
inline QCoro::Task<> holdConnection(LocalDB& db, QStringList& log, int ms = 20) {
  // Named before the co_await (docs/coroutines.md).
  std::function<QCoro::Task<>(LocalTransaction&)> action = [&log, ms](LocalTransaction&) -> QCoro::Task<> {
    QTimer timer;
    timer.start(ms);
    co_await timer;
    log << QStringLiteral("released");
  };
  co_await db.transaction<void>(std::move(action));
}
