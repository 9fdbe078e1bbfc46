#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/record_list.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"

// One read of a list machine's records through `read` (a callable answering
// a task of the records). A failure is logged, with its details, under the
// machine's class and handler names, and ends the read with the venue's
// general failure text, which the list shows. Takes what it reads through
// by value, so a read still running when its machine goes keeps it.
// `told`, when given, hears of the failure itself before it is logged.
template <typename Record, typename Read>
QCoro::Task<ListPage<Record>> readListLogged(Read read, QString machine, QString handler,
                                             std::function<void(std::exception_ptr)> told = {}) {
  std::exception_ptr failure;
  ListPage<Record> page;
  try {
    page.records = co_await read();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return page;
  if (told) told(failure);
  const QString text = AppLocalizations::instance().text(u"errorOccured");
  co_await ExceptionUtils::logRuntime(failure, QString(), std::move(machine), std::move(handler));
  throw std::runtime_error(text.toStdString());
}
