/*
 * Shows the shared log machine's state as a list of entries, a range and a position in the
 * drop-down of kinds. The constructor fills the drop-down once, subscribes, shows the state the
 * machine already holds and then asks for fresh entries. pick() and chooseType() only send events:
 * range and kind change here when the machine's next state passes through show().
 */
#include "display/reports/log_operations/log_operations_tab_controller.h"

#include "core/l10n/app_localizations.h"
#include "data/models/log_operation.h"
#include "domain/reports/log_operations_report_bloc.h"

const std::vector<RTableDetailType>& LogOperationsTabController::typeChoices() {
  // Built on the first call and kept for the program's life. The loop steps through the enum's
  // numbers, so the values from all to tableEdited must have no gaps, and a kind placed after
  // tableEdited is not offered.
  static const std::vector<RTableDetailType> choices = [] {
    std::vector<RTableDetailType> all;
    for (int t = int(RTableDetailType::all); t <= int(RTableDetailType::tableEdited); ++t)
      all.push_back(static_cast<RTableDetailType>(t));
    return all;
  }();
  return choices;
}

LogOperationsTabController::LogOperationsTabController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  std::vector<LogTypeRow> types;
  for (RTableDetailType type : typeChoices()) {
    // The "all" choice has a text key of its own; the other kinds take their label from the
    // operation reason of the same key name.
    const QString key = type == RTableDetailType::all
                            ? QStringLiteral("rTableDetailsTypeAll")
                            : OperationReasons::labelKey(OperationReasons::byKey(RTableDetailTypes::keyName(type)));
    types.push_back({AppLocalizations::instance().text(key)});
  }
  types_.setRecords(std::move(types));
  states_ = services_.log->onState([this](const LogOperationsReportState& state) { show(state); });
  show(services_.log->state());
  services_.log->add(LogOperationsReportFetch{});
}

void LogOperationsTabController::show(const LogOperationsReportState& state) {
  from_ = state.dateFrom;
  to_ = state.dateTo;
  const std::vector<RTableDetailType>& choices = typeChoices();
  // The position in typeChoices() is also the drop-down's row. A type that is not in the list
  // leaves the former index standing.
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i] == state.type) typeIndex_ = int(i);
  switch (state.status) {
    case LogReportBlocStatus::initial:
    case LogReportBlocStatus::loading:
      // The entries are not cleared here, so the previous list stays in the model while the next
      // one loads.
      status_ = Status::Loading;
      break;
    case LogReportBlocStatus::error:
      status_ = Status::Failed;
      message_ = state.message;
      break;
    case LogReportBlocStatus::completed: {
      std::vector<LogReportRow> rows;
      rows.reserve(state.logOperations.size());
      for (const LogOperation& entry : state.logOperations) rows.push_back(LogReportRow::of(entry, services_.formats));
      // A reload that brings equal rows leaves the model alone, so the view's records are not
      // replaced for nothing.
      if (rows != entries_.records()) entries_.setRecords(std::move(rows));
      status_ = Status::Loaded;
      break;
    }
  }
  emit changed();
}

void LogOperationsTabController::pick(const QDateTime& fromDate, const QDateTime& toDate) {
  if (!fromDate.isValid() || !toDate.isValid()) return;
  services_.log->add(LogOperationsReportChangeDates{fromDate, toDate});
}

void LogOperationsTabController::chooseType(int index) {
  // The index comes from QML and may be -1 when nothing is selected; the check also keeps the
  // lookup below within the list.
  if (index < 0 || index >= int(typeChoices().size())) return;
  services_.log->add(LogOperationsReportChangeType{typeChoices()[size_t(index)]});
}
