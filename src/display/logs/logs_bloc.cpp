#include "display/logs/logs_bloc.h"

#include <QDateTime>

#include <algorithm>

#include "domain/usecases/settings/dump_usecases.h"

namespace {

// SQLite reads a negative limit as none.
constexpr int kAllRows = -1;

std::optional<QDateTime> dateOf(const ZLog& log) {
  if (!log.date) return std::nullopt;
  QDateTime time = QDateTime::fromString(*log.date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!time.isValid()) time = QDateTime::fromString(*log.date, Qt::ISODateWithMs);
  if (!time.isValid()) return std::nullopt;
  return time;
}

}  // namespace

LogsBloc::LogsBloc(std::shared_ptr<GetLocalZLogs> getLocalZLogs, QObject* parent)
    : Bloc(LogsState{}, parent), getLocalZLogs_(std::move(getLocalZLogs)) {
  on<EventLoad>(&LogsBloc::onLoad);
}

std::vector<ZLog> LogsBloc::newestFirst(std::vector<ZLog> logs) {
  struct Keyed {
    std::optional<QDateTime> date;
    ZLog log;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(logs.size());
  for (ZLog& log : logs) {
    std::optional<QDateTime> date = dateOf(log);
    keyed.push_back({std::move(date), std::move(log)});
  }
  // A row without a date compares equal to every row, which is no strict
  // weak order; the merge sort of stable_sort stays within bounds on it.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.date && b.date && *a.date > *b.date;
  });
  std::vector<ZLog> sorted;
  sorted.reserve(keyed.size());
  for (Keyed& row : keyed) sorted.push_back(std::move(row.log));
  return sorted;
}

QCoro::Task<> LogsBloc::onLoad(const EventLoad&, Emit& emitter) {
  std::shared_ptr<GetLocalZLogs> getLocalZLogs = getLocalZLogs_;
  std::vector<ZLog> logs = co_await getLocalZLogs->handle(kAllRows);
  emitter(LogsState{LogsStatus::loaded, newestFirst(std::move(logs))});
}
