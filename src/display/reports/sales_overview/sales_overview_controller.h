#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "display/reports/common/report_preview_rows.h"
#include "domain/reports/sales_overview_bloc.h"
#include "hardware/printing/reports/daily_report_data.h"
#include "ui_kit/record_list_model.h"

class Clock;
class Navigator;

// The sales overview page: the period's report as the printer would print
// it, the range it covers (the range field shows and changes it), and its
// print. Made per page with a machine of its own; the first fetch (today,
// or the shift in shift mode) goes out when it is made.
class SalesOverviewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the reports screens")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString message READ message NOTIFY statusChanged)
  Q_PROPERTY(QString title READ title NOTIFY statusChanged)
  Q_PROPERTY(QString period READ period NOTIFY statusChanged)
  // The loaded report's range; invalid while none is loaded.
  Q_PROPERTY(QDateTime fromDate READ fromDate NOTIFY statusChanged)
  Q_PROPERTY(QDateTime toDate READ toDate NOTIFY statusChanged)
  // The terminal's patterns, as the range field writes the range.
  Q_PROPERTY(QString datePattern READ datePattern NOTIFY statusChanged)
  Q_PROPERTY(QString timePattern READ timePattern NOTIFY statusChanged)
  Q_PROPERTY(QAbstractItemModel* lines READ linesModel CONSTANT)
  Q_PROPERTY(bool printing READ printing NOTIFY printingChanged)

 public:
  enum class Status { Loading, Loaded, Failed };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<SalesOverviewBloc> bloc;
    // The printed text of the report, line by line, at 45 characters.
    std::function<QCoro::Task<QStringList>(DailyReportData)> lines;
    std::function<QCoro::Task<>(DailyReportData)> print;
    Navigator* navigator = nullptr;
    // Opens the menu the page was reached from instead of going back; false
    // when the page goes back.
    std::function<bool()> menu;
    const Clock* clock = nullptr;
    // Date and time as the terminal writes them.
    std::function<QString(const QDateTime&)> dateTime;
    std::function<QString()> datePattern;
    std::function<QString()> timePattern;
    // Closes the page once a print was asked for, printed or failed (the
    // end-of-day roads).
    bool closeAfterPrinting = false;
    // The first fetch's range; none for the default period.
    std::optional<QDateTime> fromDate, toDate;
    // Closes the dialog it stands in; without it closing pops the page.
    std::function<void()> close;
  };

  explicit SalesOverviewController(Services services, QObject* parent = nullptr);
  ~SalesOverviewController() override;

  Status status() const { return status_; }
  QString message() const { return message_; }
  QString title() const { return title_; }
  QString period() const { return period_; }
  QDateTime fromDate() const { return from_; }
  QDateTime toDate() const { return to_; }
  QString datePattern() const { return services_.datePattern ? services_.datePattern() : QString(); }
  QString timePattern() const { return services_.timePattern ? services_.timePattern() : QString(); }
  bool printing() const { return printing_; }
  QAbstractItemModel* linesModel() { return lines_.model(); }
  const std::vector<ReportPreviewRow>& rows() const { return lines_.rows(); }

  // The report of a range picked in the range field.
  Q_INVOKABLE void pick(const QDateTime& fromDate, const QDateTime& toDate);
  Q_INVOKABLE void reload();
  Q_INVOKABLE void print();
  // Back to the page before, or the menu when the page stands alone.
  Q_INVOKABLE void back();

  // The printed record of a loaded state.
  static DailyReportData recordOf(const SalesOverviewState& state);

 signals:
  void statusChanged();
  void printingChanged();

 private:
  void show(const SalesOverviewState& state);
  QCoro::Task<> preview(DailyReportData record, quint64 generation);

  Services services_;
  Status status_ = Status::Loading;
  QString message_, title_, period_;
  bool printing_ = false;
  std::optional<DailyReportData> shown_;
  QDateTime from_, to_;
  // The range last picked; none while the default period is shown.
  std::optional<SalesOverviewFetch> picked_;
  ReportPreviewLines lines_{QStringLiteral("SalesOverviewController")};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Subscription subscription_;
};
