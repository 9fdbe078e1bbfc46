/*
 * Turns the printouts bloc's state into the texts, indices and list models that QML binds to, and
 * turns the user's choices into events added to that bloc. refresh() takes a snapshot of the state
 * and hands it to show(), which compares it with the one kept in shown_, refills the models that
 * differ and then signals the changed groups. The scalar getters read the bloc directly, while the
 * models keep what was last shown. The actions leave the models alone, so the screen moves once
 * the bloc's state has.
 */
#include "display/printouts/printouts_controller.h"
#include "hardware/printer/line_markers.h"

#include "core/l10n/app_localizations.h"
#include "hardware/printer/print_queue_lines.h"

namespace {

QString orNull(const QString& value) { return value; }

QString printoutText(QStringView key) { return AppLocalizations::instance().text(key); }

QString printoutLine(QStringView key, const QString& value) {
  return AppLocalizations::instance().format(key, {{QStringLiteral("value"), value}});
}

// Stored fields may hold the word "null" as text, so that counts as missing just like an absent or
// empty value.
bool present(const std::optional<QString>& value) {
  return value && !value->isEmpty() && *value != QStringLiteral("null");
}

// Reads ISO text with either a space or a T between date and time. Empty, "null" or unreadable
// text gives an invalid QDateTime, which dateTime() turns into an empty string.
QDateTime parsed(const QString& stored) {
  if (stored.isEmpty() || stored == QStringLiteral("null")) return {};
  QString text = stored;
  // A date alone takes exactly 10 characters, so the size test both leaves it unchanged and keeps
  // index 10 in range. In "yyyy-MM-dd hh:mm:ss" the space stands at index 10 and becomes the T.
  if (text.size() > 10 && text.at(10) == u' ') text[10] = u'T';
  QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!time.isValid()) time = QDateTime::fromString(text, Qt::ISODate);
  return time;
}

// Keeps the order of the texts, so a row's position in the model equals its index in the list.
// choosePrinter() and chooseTask() rely on that when they receive an index back.
template <typename Row>
std::vector<Row> printoutTextRows(const QStringList& texts) {
  std::vector<Row> rows;
  for (const QString& text : texts) rows.push_back({text});
  return rows;
}

}  // namespace

// The bloc must not be null, as it is dereferenced for the base class. Bases are initialised
// before members, so that happens before the pointer is moved into bloc_.
PrintoutsController::PrintoutsController(std::shared_ptr<PrintoutsBloc> bloc, DateTimeText dateTimeText,
                                         std::function<void()> back, QObject* parent)
    : BlocController(*bloc, parent),
      bloc_(std::move(bloc)),
      dateTimeText_(std::move(dateTimeText)),
      back_(std::move(back)) {
  // dateTime() calls dateTimeText_ without testing it, and calling an empty std::function throws,
  // so a default is put in place here. It uses the 12-hour clock: 14:05 reads as 02:05 PM.
  if (!dateTimeText_) {
    dateTimeText_ = [](const QDateTime& time) { return time.toString(QStringLiteral("dd.MM.yyyy hh:mm AP")); };
  }
  // The task choices and bulk actions are filled once, in the language of this moment; show() does
  // not refill them.
  taskChoices_.setRecords(printoutTextRows<PrintoutTextRow>(taskChoices()));
  bulkActions_.setRecords({{RemoveAll, QStringLiteral("removeAllButton"), printoutText(u"printoutsRemoveAll"), true},
                           {StopAll, QStringLiteral("stopAllButton"), printoutText(u"printoutsStopAll"), true},
                           {ReprintAll, QStringLiteral("reprintAllButton"), printoutText(u"printoutsReprintAll"), false}});
  // Fills the models and shown_ without emitting, since nothing can be connected to an object
  // still under construction.
  show(shownOf(), true);
}

PrintoutsController::Status PrintoutsController::status() const {
  switch (bloc_->state().status) {
    case PrintoutsBlocStatus::initial: return Initial;
    case PrintoutsBlocStatus::loading: return Loading;
    case PrintoutsBlocStatus::completed: return Completed;
    case PrintoutsBlocStatus::error: return Failed;
  }
  return Initial;
}

QString PrintoutsController::employeeName() const {
  const auto& employee = bloc_->state().employee;
  return employee ? employee->fio : printoutText(u"printoutsNoEmployee");
}

QStringList PrintoutsController::printerChoices() const {
  QStringList choices{printoutText(u"printoutsAllPrinters")};
  for (const SPrinter& printer : bloc_->state().printers) choices << printer.name;
  return choices;
}

// Positions are shifted by one because entry 0 of printerChoices() is the text for all printers: a
// match at printers[1] gives 2. Having no printer chosen gives -1, as does a chosen id missing
// from the list.
int PrintoutsController::printerIndex() const {
  const PrintoutsState& state = bloc_->state();
  if (!state.printer) return -1;
  for (size_t i = 0; i < state.printers.size(); ++i) {
    if (state.printers[i].id == *state.printer) return static_cast<int>(i) + 1;
  }
  return -1;
}

// The order must follow the values of PrinterTask, because chooseTask() casts a position to that
// enum and taskIndex() casts the enum back to a position.
QStringList PrintoutsController::taskChoices() {
  return {printoutText(u"printoutsTaskAll"), printoutText(u"printoutsTaskFailed"), printoutText(u"printoutsTaskPrinted"), printoutText(u"printoutsTaskRemoved")};
}

int PrintoutsController::taskIndex() const { return static_cast<int>(bloc_->state().printerTask); }

// An error text still held by the state is passed on in the error status alone.
QString PrintoutsController::error() const {
  const PrintoutsState& state = bloc_->state();
  return state.status == PrintoutsBlocStatus::error ? state.error.value_or(QString()) : QString();
}

QString PrintoutsController::viewedImage() const {
  const auto& row = bloc_->state().printerWithImage;
  return row && present(row->printDataImg) ? *row->printDataImg : QString();
}

// Gives lines only when the row has text and no picture, so viewedImage() and viewedLines() are
// never both filled.
QStringList PrintoutsController::viewedLines() const {
  const auto& row = bloc_->state().printerWithImage;
  if (!row || present(row->printDataImg) || !present(row->printDataText)) return {};
  // The start time stands in when the print time is absent or can't be read, since dateTime()
  // gives an empty string for both.
  const QString printed = row->printedDt ? dateTime(*row->printedDt) : QString();
  return textLines(*row->printDataText, printed.isEmpty() ? dateTime(row->startPrintDt) : printed);
}

PrintoutsController::Shown PrintoutsController::shownOf() const {
  Shown shown;
  shown.status = status();
  shown.error = error();
  shown.employeeName = employeeName();
  shown.printerChoices = printerChoices();
  shown.printerIndex = printerIndex();
  shown.taskIndex = taskIndex();
  shown.viewedImage = viewedImage();
  shown.viewedLines = viewedLines();
  return shown;
}

// The result line closes the mobile lines, but is left out of the tablet lines and is also passed
// as a field of its own.
std::vector<PrintoutRow> PrintoutsController::rowsOf() const {
  std::vector<PrintoutRow> rows;
  for (const PrintQueue& row : bloc_->state().documentTypePrintouts) {
    QStringList mobile = rowLines(row, false);
    mobile << resultLine(row);
    rows.push_back({row.id, mobile, rowLines(row, true), resultLine(row)});
  }
  return rows;
}

void PrintoutsController::refresh() { show(shownOf(), false); }

// The comparisons must come before shown_ is replaced, as they need both the old and the new
// snapshot. The rows are not in the snapshot; they are built again on each call and compared with
// the model's own records, so an unchanged list does not reset the model.
void PrintoutsController::show(Shown next, bool first) {
  const bool statusMoved = first || next.status != shown_.status || next.error != shown_.error;
  const bool employeeMoved = first || next.employeeName != shown_.employeeName;
  const bool choicesMoved = first || next.printerChoices != shown_.printerChoices;
  // A refilled printer list counts as a filter change even when the index number stays the same,
  // so bindings read the index again for the new list.
  const bool filtersMoved =
      choicesMoved || next.printerIndex != shown_.printerIndex || next.taskIndex != shown_.taskIndex;
  const bool viewedMoved = first || next.viewedImage != shown_.viewedImage || next.viewedLines != shown_.viewedLines;
  if (choicesMoved) printerChoices_.setRecords(printoutTextRows<PrintoutTextRow>(next.printerChoices));
  if (viewedMoved) viewedLines_.setRecords(printoutTextRows<PrintoutLineRow>(next.viewedLines));
  std::vector<PrintoutRow> rows = rowsOf();
  const bool rowsMoved = first || rows != rows_.records();
  if (rowsMoved) rows_.setRecords(std::move(rows));
  // Signals go out only after the models and shown_ hold the new state, so a slot that reads back
  // finds all groups in step.
  shown_ = std::move(next);
  if (first) return;
  if (rowsMoved) emit rowsChanged();
  if (statusMoved) emit statusChanged();
  if (employeeMoved) emit employeeChanged();
  if (filtersMoved) emit filtersChanged();
  if (viewedMoved) emit viewedChanged();
}

PrintoutsEvent PrintoutsController::bulkEventOf(BulkAction action) {
  switch (action) {
    case RemoveAll: return PrintoutsRemoveAllPrintoutsEvent{false};
    case StopAll: return PrintoutsStopAllPrintoutsEvent{false};
    case ReprintAll: return PrintoutsReprintAllPrintoutsEvent{false};
  }
  // Reached only by a value outside the enum; it gives the same event as load() rather than a bulk
  // change.
  return PrintoutsLoadPrintoutsEvent{};
}

void PrintoutsController::load() { bloc_->add(PrintoutsLoadPrintoutsEvent{}); }

void PrintoutsController::back() {
  if (back_) back_();
}

// Index 0, a negative index and one past the end all clear the printer filter. Otherwise the text
// for all printers is subtracted: index 2 picks printers[1], and the event carries its id rather
// than its position.
void PrintoutsController::choosePrinter(int index) {
  const auto& printers = bloc_->state().printers;
  if (index <= 0 || index > static_cast<int>(printers.size())) {
    bloc_->add(PrintoutsFilterByPrinterEvent{std::nullopt});
    return;
  }
  bloc_->add(PrintoutsFilterByPrinterEvent{printers[static_cast<size_t>(index - 1)].id});
}

// An index out of range is dropped, so the cast sees 0 to 3 only. This differs from
// choosePrinter(), where such an index clears the filter.
void PrintoutsController::chooseTask(int index) {
  if (index < 0 || index >= taskChoices().size()) return;
  bloc_->add(PrintoutsFilterByTaskEvent{static_cast<PrinterTask>(index)});
}

// QML may pass any int, so the value is checked before it is cast to the enum. The three named
// actions below take this same path.
void PrintoutsController::runBulkAction(int action) {
  if (action != RemoveAll && action != StopAll && action != ReprintAll) return;
  bloc_->add(bulkEventOf(static_cast<BulkAction>(action)));
}

void PrintoutsController::removeAll() { runBulkAction(RemoveAll); }
void PrintoutsController::stopAll() { runBulkAction(StopAll); }
void PrintoutsController::reprintAll() { runBulkAction(ReprintAll); }
void PrintoutsController::remove(const QString& id) { bloc_->add(PrintoutsRemovePrintoutEvent{id, false}); }
void PrintoutsController::reprint(const QString& id) { bloc_->add(PrintoutsReprintPrintoutEvent{id, false}); }
void PrintoutsController::stop(const QString& id) { bloc_->add(PrintoutsStopPrintoutEvent{id, false}); }
void PrintoutsController::view(const QString& id) { bloc_->add(PrintoutsGetPrintDataImageEvent{id}); }

QString PrintoutsController::dateTime(const QString& stored) const {
  const QDateTime time = parsed(stored);
  return time.isValid() ? dateTimeText_(time) : QString();
}

// Some lines keep their place with a substitute text, others drop out. The printer's type and ip
// read "null" without a printer, and a missing start or online time has its own text; the system
// name and the print time get no line when missing. The number of lines therefore varies, so a
// line can't be found by a fixed position.
QStringList PrintoutsController::rowLines(const PrintQueue& row, bool tablet) const {
  const std::optional<SPrinter>& printer = row.printer;
  const auto field = [&](QString SPrinter::*member) {
    return printer ? orNull((*printer).*member) : QStringLiteral("null");
  };
  QStringList lines;
  lines << printoutLine(u"printoutsDocumentNumber", orNull(row.documentNumber));
  lines << printoutLine(u"printoutsDocumentType", orNull(row.documentType));
  lines << printoutLine(u"printoutsWorkplace", orNull(row.workplaceName));
  lines << printoutLine(u"printoutsPrinterType", field(&SPrinter::type));
  if (tablet) lines << printoutLine(u"printoutsPrinterName", field(&SPrinter::name));
  if (printer && !printer->sysname.isEmpty()) lines << printoutLine(u"printoutsPrinterSysName", printer->sysname);
  lines << printoutLine(u"printoutsDocumentIp", field(&SPrinter::ip));
  const QString started = dateTime(row.startPrintDt);
  lines << (started.isEmpty() ? printoutText(u"printoutsStartMissing")
                              : printoutLine(u"printoutsStarted", started));
  const QString printed = row.printedDt ? dateTime(*row.printedDt) : QString();
  if (!printed.isEmpty()) lines << printoutLine(u"printoutsPrinted", printed);
  // The offline text covers three cases: no printer, no last online time, and one that can't be
  // read.
  const QString online = printer && printer->lastDtOnline ? dateTime(*printer->lastDtOnline) : QString();
  lines << (online.isEmpty() ? printoutText(u"printoutsOffline") : printoutLine(u"printoutsLastOnline", online));
  return lines;
}

QString PrintoutsController::resultLine(const PrintQueue& row) {
  return AppLocalizations::instance().format(
      u"printoutsAttempts",
      {{QStringLiteral("result"), row.lastResult}, {QStringLiteral("count"), row.attemptCount.value_or(QStringLiteral("null"))}});
}

QStringList PrintoutsController::textLines(const QString& printDataText, const QString& printedAt) {
  QStringList shown;
  for (QString line : PrintQueueLines::decode(printDataText)) {
    // A logo or QR picture line is skipped entirely, while a QR text line is only cleared below
    // and so still takes up a line.
    if (line.contains(QLatin1String("&logoImg")) || line.contains(QLatin1String("&qrData"))) continue;
    if (line.contains(QLatin1String("&qrText"))) line.clear();
    // Each marker is removed wherever it stands in the line, so "#h#bTotal" becomes "Total".
    for (const char* marker : {"#h", "#b", "#r", "#u+", "#u-", "%b"}) line.remove(QLatin1String(marker));
    // The time goes in after the markers are removed, so its own text is not stripped.
    line = LineMarkers::withPrintedTime(std::move(line), printedAt);
    shown << line;
  }
  return shown;
}
