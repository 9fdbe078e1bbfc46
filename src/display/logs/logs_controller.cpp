#include "display/logs/logs_controller.h"

#include <utility>

#include "core/errors/secret_masker.h"
#include "domain/navigation/navigator.h"
#include "display/logs/logs_bloc.h"

LogsController::LogsController(std::shared_ptr<LogsBloc> bloc, Navigator& navigator, QObject* parent)
    : BlocController(*bloc, parent), bloc_(std::move(bloc)), navigator_(navigator) {
  refresh();
}

LogsController::~LogsController() = default;

LogsController::Status LogsController::status() const {
  return bloc_->state().status == LogsStatus::loaded ? Status::Loaded : Status::Loading;
}

void LogsController::load() { bloc_->add(EventLoad{}); }

void LogsController::back() { navigator_.pop(); }

void LogsController::refresh() {
  std::vector<LogRow> rows;
  if (const auto& logs = bloc_->state().logs) {
    rows.reserve(logs->size());
    for (const ZLog& log : *logs) {
      rows.push_back({SecretMasker::maskText(log.date.value_or(QString())), SecretMasker::maskText(log.id),
                      !log.idlink.isEmpty(), SecretMasker::maskText(log.desc)});
    }
  }
  rows_.setRecords(std::move(rows));
  const Status now = status();
  if (std::exchange(shown_, now) != now) emit statusChanged();
}
