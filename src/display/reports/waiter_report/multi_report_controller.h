#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_employee.h"
#include "display/reports/common/report_preview_rows.h"
#include "domain/reports/waiter_report_bloc.h"
#include "hardware/printing/reports/report_states.h"
#include "ui_kit/record_list_model.h"

class Clock;

// One employee of the waiter picker; ticked when their full name is the
// report's.
struct WaiterPickRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  QString id;
  QString name;
  bool ticked = false;

  bool operator==(const WaiterPickRow&) const = default;
};

// A button the caller puts before the print (the end of day's "Close shift");
// the report closes once its run is over, whatever came of it.
struct MultiReportAction {
  QString label;
  std::function<QCoro::Task<>()> run;
};

// The printed figures of a loaded waiter report. The preview writes the
// voided quantity without decimals; the printout keeps the server's text.
WaiterReportState printedWaiterReport(const WaiterReportBlocState& state, bool forPreview);

// The waiter report view: one employee's report as it prints, its print,
// and on the reports tab the waiter and period pickers. Made with the view
// and owning its machine; the first fetch goes out when it is made. A failed
// fetch shows its text with a retry.
class MultiReportController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the reports screens")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString message READ message NOTIFY statusChanged)
  Q_PROPERTY(QDateTime fromDate READ fromDate NOTIFY statusChanged)
  Q_PROPERTY(QDateTime toDate READ toDate NOTIFY statusChanged)
  Q_PROPERTY(QString datePattern READ datePattern NOTIFY statusChanged)
  Q_PROPERTY(QString timePattern READ timePattern NOTIFY statusChanged)
  Q_PROPERTY(QAbstractItemModel* lines READ linesModel CONSTANT)
  Q_PROPERTY(QAbstractItemModel* waiters READ waitersModel CONSTANT)
  Q_PROPERTY(bool printing READ printing NOTIFY printingChanged)
  Q_PROPERTY(bool showControls READ showControls CONSTANT)
  Q_PROPERTY(bool showCloseButton READ showCloseButton CONSTANT)
  Q_PROPERTY(bool canPickWaiter READ canPickWaiter CONSTANT)
  Q_PROPERTY(bool pickerOpen READ pickerOpen NOTIFY pickerChanged)
  Q_PROPERTY(QStringList actionLabels READ actionLabels CONSTANT)
  Q_PROPERTY(bool acting READ acting NOTIFY actingChanged)

 public:
  enum class Status { Initial, Loading, Loaded, Failed };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<WaiterReportBloc> bloc;
    // The report's lines as its template expands them at 45 characters.
    std::function<QCoro::Task<QStringList>(WaiterReportState, QString textTemplate)> lines;
    std::function<QCoro::Task<>(WaiterReportState)> print;
    const Clock* clock = nullptr;
    std::function<QString(const QDateTime&)> dateTime;
    std::function<QString()> datePattern;
    std::function<QString()> timePattern;
    // Whether the signed-in employee may look at another's report.
    std::function<bool()> canChangeEmployee;
    // None for the signed-in employee.
    std::optional<SEmployee> employee;
    std::optional<QDateTime> fromDate, toDate;
    bool showControls = false;
    bool showCloseButton = false;
    // Runs after a print was started (the clock-out's report closes).
    std::function<void()> onPrinted;
    std::function<void()> close;
    std::vector<MultiReportAction> actions;
  };

  explicit MultiReportController(Services services, QObject* parent = nullptr);
  ~MultiReportController() override;

  Status status() const { return status_; }
  QString message() const { return message_; }
  QDateTime fromDate() const { return from_; }
  QDateTime toDate() const { return to_; }
  QString datePattern() const { return services_.datePattern ? services_.datePattern() : QString(); }
  QString timePattern() const { return services_.timePattern ? services_.timePattern() : QString(); }
  bool printing() const { return printing_; }
  bool showControls() const { return services_.showControls; }
  bool showCloseButton() const { return services_.showCloseButton; }
  bool canPickWaiter() const { return services_.showControls && services_.canChangeEmployee && services_.canChangeEmployee(); }
  bool pickerOpen() const { return pickerOpen_; }
  QStringList actionLabels() const;
  bool acting() const { return acting_; }
  QAbstractItemModel* linesModel() { return lines_.model(); }
  QAbstractItemModel* waitersModel() { return &waiters_; }
  const std::vector<ReportPreviewRow>& rows() const { return lines_.rows(); }
  const std::vector<WaiterPickRow>& waiterRows() const { return waiters_.records(); }

  Q_INVOKABLE void pick(const QDateTime& fromDate, const QDateTime& toDate);
  Q_INVOKABLE void togglePicker();
  Q_INVOKABLE void pickWaiter(int row);
  Q_INVOKABLE void retry();
  Q_INVOKABLE void print();
  Q_INVOKABLE void close();
  // Runs the caller's button, then closes the report.
  Q_INVOKABLE void runAction(int index);

 signals:
  void statusChanged();
  void printingChanged();
  void pickerChanged();
  void actingChanged();

 private:
  void show(const WaiterReportBlocState& state);
  QCoro::Task<> preview(WaiterReportState printed, QString textTemplate, quint64 generation);
  void todayUnlessKnown();

  Services services_;
  Status status_ = Status::Initial;
  QString message_;
  bool printing_ = false;
  bool pickerOpen_ = false;
  bool acting_ = false;
  std::optional<WaiterReportBlocState> shown_;
  WaiterReportFetch last_;
  QDateTime from_, to_;
  ReportPreviewLines lines_{QStringLiteral("MultiReportController")};
  RecordListModel<WaiterPickRow> waiters_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Subscription subscription_;
};
