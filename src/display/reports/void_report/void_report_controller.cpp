/*
 * Shows the void report's lines and prints the report from a fresh reading of its figures. Loading
 * and printing are separate coroutines, each working on its own copy of the services, so the
 * functions they wait on outlive the controller. After a wait, the shared alive flag is checked
 * before members are touched.
 */
#include "display/reports/void_report/void_report_controller.h"

#include "core/async/guarded.h"
#include "display/reports/reports_logging.h"

namespace VoidReportLayout {

std::vector<ReportPreviewRow> entriesOf(const QStringList& lines, const QString& now) {
  std::vector<ReportPreviewRow> rows;
  for (const QString& given : lines) {
    // The printer stamps its own time there; the preview shows when it was built.
    const QString line = QString(given).replace(QLatin1String(ReportPreview::kNowPlaceholder), now);
    ReportPreviewRow row;
    // The first pair of blanks decides. "Voids   3" has it at 5 and splits into "Voids" and "
    // 3", blanks kept; "  Voids   3" has it at 0 with nothing before it, so the line stays whole
    // despite the later gap.
    const qsizetype gap = line.indexOf(QLatin1String("  "));
    if (gap >= 0 && !line.left(gap).trimmed().isEmpty()) {
      row.split = true;
      row.left = line.left(gap);
      row.right = line.mid(gap);
    } else {
      row.whole = line;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace VoidReportLayout

VoidReportController::VoidReportController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  reload();
}

VoidReportController::~VoidReportController() { *alive_ = false; }

void VoidReportController::reload() {
  std::shared_ptr<bool> alive = alive_;
  spawnGuarded([this, alive]() -> QCoro::Task<> {
                 if (*alive) co_await load();
               },
               lcDisplayReports(), QStringLiteral("VoidReportScreen"), QStringLiteral("build"));
}

QCoro::Task<> VoidReportController::load() {
  std::shared_ptr<bool> alive = alive_;
  const Services s = services_;
  if (loaded_) {
    loaded_ = false;
    emit loadedChanged();
  }
  // An absent reader counts as no figures, and an absent employeeId goes on as it is, asking for
  // everyone.
  const std::optional<VoidReportFigures> figures = s.figures ? co_await s.figures(s.employeeId) : std::nullopt;
  // Without figures the view keeps its loading mark.
  if (!*alive || !figures || !s.lines) co_return;
  const QStringList lines = co_await s.lines(figures->data, figures->textTemplate);
  if (!*alive) co_return;
  lines_.setRecords(VoidReportLayout::entriesOf(lines, s.now ? s.now() : QString()));
  // Set after the rows are in place, so a view that reacts to the signal finds the new lines.
  loaded_ = true;
  emit loadedChanged();
}

void VoidReportController::print() {
  if (printing_) return;
  printing_ = true;
  emit printingChanged();
  std::shared_ptr<bool> alive = alive_;
  spawnGuarded([this, alive]() -> QCoro::Task<> {
                 co_await printAgain();
                 if (!*alive) co_return;
                 printing_ = false;
                 emit printingChanged();
               },
               lcDisplayReports(), QStringLiteral("VoidReportScreen"), QStringLiteral("print"));
}

// Past the first copy no member is read, so a print under way can finish after the view has
// closed.
QCoro::Task<> VoidReportController::printAgain() {
  const Services s = services_;
  // The printout may hold newer figures than the screen shows.
  const std::optional<VoidReportFigures> figures = s.figures ? co_await s.figures(s.employeeId) : std::nullopt;
  if (!figures || !s.print) co_return;
  // The template that came with the figures serves only when no printTemplate service is given.
  const QString text = s.printTemplate ? co_await s.printTemplate() : figures->textTemplate;
  co_await s.print(figures->data, text);
}
