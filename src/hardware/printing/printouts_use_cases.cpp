/*
 * Builds the SQL filters for stored print jobs, reads the matching rows from the server and writes
 * changed values back. A filter can be passed as the condition of a read, which turns the rows
 * into PrintQueue objects and completes them from local printers and workplaces. The two update
 * classes do not depend on the reads and differ in how failure shows: the single-row one falls
 * back to false, the many-row one lets exceptions out. Nothing is kept between calls but the
 * shared collaborators.
 */
#include "hardware/printing/printouts_use_cases.h"

#include "core/errors/logged.h"
#include "data/models/t_workplace.h"
#include "data/repositories/db_repository.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/venue/workplaces.h"
#include "hardware/printer/printer_status.h"
#include "hardware/printing/get_remote_print_queue.h"

namespace {

const QString kPrintoutsUseCasesTable = QStringLiteral("print_queue");

// The filters compare stored text, not a status code, so a row counts as printed only while its
// result is spelled exactly as this message.
QString printedResult() { return printerStatusMessage(PrinterStatusType::success); }

}  // namespace

std::optional<QString> PrintoutConditions::forTask(PrinterTask task) {
  switch (task) {
    case PrinterTask::all: return std::nullopt;
    case PrinterTask::failed:
      // A job not tried yet has an empty result and is no failure.
      return QStringLiteral("`last_result`!='") + printedResult() +
             QStringLiteral("' AND `last_result`!='' AND `mark_deleted`=0");
    case PrinterTask::printed:
      return QStringLiteral("`last_result`='") + printedResult() + QStringLiteral("' AND `mark_deleted`=0");
    // A removed job leaves the printed and failed lists whatever its result was, and shows only
    // here and under all.
    case PrinterTask::removed: return QStringLiteral("`mark_deleted`=1");
  }
  // Reached only by a value outside the enumerators; it then filters nothing, like all.
  return std::nullopt;
}

std::optional<QString> PrintoutConditions::failedOfWorkplace(const QString& wpId) {
  // The id is joined to the SQL text without quotes, so only a whole number may pass: "12" ends
  // the condition with `wp_id`=12.
  if (!PrintQueueIds::isWholeNumber(wpId)) return std::nullopt;
  return *forTask(PrinterTask::failed) + QStringLiteral(" AND `wp_id`=") + wpId;
}

GetRemotePrintouts::GetRemotePrintouts(std::shared_ptr<DBRepository> repository,
                                       std::shared_ptr<GetLocalPrinters> printers,
                                       std::shared_ptr<GetLocalWorkplace> workplaces)
    : repository_(std::move(repository)), printers_(std::move(printers)), workplaces_(std::move(workplaces)) {}

QCoro::Task<std::vector<PrintQueue>> GetRemotePrintouts::handle(std::optional<QString> condition,
                                                               std::optional<int> limit) {
  GetTableOptions options;
  // The stored picture and text are left out of this list read; getPrintDataImage fetches them for
  // one row.
  options.fields = QStringLiteral(
      "id, printer_type, printed_dt, attempt_count, last_result, printer_sys_name, document_type, "
      "document_number,mark_deleted, start_print_dt, printer_id, wp_id");
  // An empty condition counts as none, so the read is then unfiltered.
  if (condition && !condition->isEmpty()) options.condition = condition;
  options.limit = limit;
  const Rows rows = co_await repository_->getRemoteTable(kPrintoutsUseCasesTable, 0, options);
  std::vector<PrintQueue> jobs;
  for (const Row& row : rows) {
    PrintQueue job = PrintQueue::fromJson(row);
    // The lookups are awaited row by row, which keeps the server's order. A row without a printer
    // id is looked up with an empty one.
    job.printer = co_await printers_->getPrinterById(job.printerId.value_or(QString()));
    // A job without a workplace is looked up as workplace 0; when no workplace is found, the name
    // stays empty.
    const QString wpId = job.wpId.isEmpty() ? QStringLiteral("0") : job.wpId;
    const auto workplace = co_await workplaces_->handle(wpId);
    job.workplaceName = workplace ? workplace->name : QString();
    jobs.push_back(std::move(job));
  }
  co_return jobs;
}

QCoro::Task<std::vector<PrintQueue>> GetRemotePrintouts::getPrintDataImage(QString id) {
  if (!PrintQueueIds::isWholeNumber(id)) co_return std::vector<PrintQueue>{};
  GetTableOptions options;
  options.fields = QStringLiteral(
      "id, printer_type, printed_dt, attempt_count, last_result, printer_sys_name, document_type, "
      "document_number,mark_deleted, print_data_img, print_data_text");
  options.condition = QStringLiteral("id=") + id;
  const Rows rows = co_await repository_->getRemoteTable(kPrintoutsUseCasesTable, 0, options);
  std::vector<PrintQueue> jobs;
  for (const Row& row : rows) jobs.push_back(PrintQueue::fromJson(row));
  co_return jobs;
}

QCoro::Task<std::optional<QString>> GetRemotePrintouts::salesPointOf(QString wpId) {
  const auto workplace = co_await workplaces_->handle(wpId);
  if (!workplace) co_return std::nullopt;
  co_return workplace->apid;
}

UpdateRemoteSinglePrintout::UpdateRemoteSinglePrintout(std::shared_ptr<DBRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<bool> UpdateRemoteSinglePrintout::handle(Json values, QString id) {
  // The lambda holds values and id by reference; both live in this coroutine's frame until the
  // awaited call ends.
  co_return co_await logged(
      QStringLiteral("UpdateRemoteSinglePrintout"), QStringLiteral("handle"), false,
      [&]() { return repository_->updateRemoteRow(values, id, kPrintoutsUseCasesTable); });
}

UpdateRemotePrintouts::UpdateRemotePrintouts(std::shared_ptr<DBRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<> UpdateRemotePrintouts::handle(Json values, QStringList ids) {
  // Also stops a value that is not a JSON object, such as null or an array.
  if (ids.isEmpty() || !values.is_object() || values.empty()) co_return;
  Json list = Json::array();
  for (const QString& id : ids) list.push_back(json::utf8(id));
  co_await repository_->updateRemoteRows(std::move(values), std::move(list), kPrintoutsUseCasesTable);
}
