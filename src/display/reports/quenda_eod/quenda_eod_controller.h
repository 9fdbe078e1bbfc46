#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/reports/quenda_eod/model/quenda_eod_rows.h"
#include "domain/reports/shift_report_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class TransactionPaymentFlows;

// The Quenda end-of-day screen ("/eod") over its shift machine, in the album
// or portrait layout: the shifts and their card payments, the employee and
// range filters, the search, the report buttons, the "More" panel and the
// portrait's action sheet, and the shift's clock-out. Made per opening of the
// page, with a machine of its own; the page's QML owns it.
class QuendaEodController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the end-of-day route")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(QString currentEmployeeName READ currentEmployeeName NOTIFY stateChanged)
  Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
  Q_PROPERTY(bool showEmployeePicker READ showEmployeePicker NOTIFY stateChanged)
  Q_PROPERTY(bool showReports READ showReports NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* employees READ employees CONSTANT)
  Q_PROPERTY(QString employeeLabel READ employeeLabel NOTIFY stateChanged)
  Q_PROPERTY(QString rangeText READ rangeText NOTIFY stateChanged)
  Q_PROPERTY(QString rangeFromText READ rangeFromText NOTIFY stateChanged)
  Q_PROPERTY(QString rangeToText READ rangeToText NOTIFY stateChanged)
  Q_PROPERTY(QDateTime rangeFrom READ rangeFrom NOTIFY stateChanged)
  Q_PROPERTY(QDateTime rangeTo READ rangeTo NOTIFY stateChanged)
  Q_PROPERTY(int moreRow READ moreRow NOTIFY moreChanged)
  Q_PROPERTY(MoreStatus moreStatus READ moreStatus NOTIFY moreChanged)
  Q_PROPERTY(QString moreMessage READ moreMessage NOTIFY moreChanged)
  Q_PROPERTY(bool moreVoided READ moreVoided NOTIFY moreChanged)
  Q_PROPERTY(QAbstractItemModel* moreActions READ moreActions CONSTANT)
  Q_PROPERTY(QAbstractItemModel* moreDetails READ moreDetails CONSTANT)
  Q_PROPERTY(int busyRow READ busyRow NOTIFY busyChanged)

 public:
  enum class Status { Loading, Completed, Failed, Initial };
  Q_ENUM(Status)
  enum class MoreStatus { Waiting, Shown, Failed };
  Q_ENUM(MoreStatus)

  struct Services {
    std::shared_ptr<ShiftReportBloc> bloc;
    std::function<ShiftReportAccess()> access;
    std::shared_ptr<TransactionPaymentFlows> flows;  // none: the payment actions say they cannot run
    std::shared_ptr<AccessPinPort> accessPin;
    std::function<QCoro::Task<std::optional<AOrder>>(QString orderId)> readOrder;
    // Queues the receipt copy of the order's payments.
    std::function<QCoro::Task<>(QString orderId)> reprint;
    // Sends the shift's clock-out to the clock-time machine.
    std::function<void(ReportQvndEntity shift)> clockOut;
    // Calls its listener with the employee id of every clock-out the
    // clock-time machine reports, for as long as the subscription is held.
    std::function<Subscription(std::function<void(QString employeeId)>)> clockOuts;
    // The waiter report of a closed shift, shown for its employee and times.
    std::function<void(WorkShift shift)> shiftReport;
    // An open shift's report up to `until` with `closeShift` as its button;
    // false when it cannot be shown.
    std::function<bool(WorkShift shift, QDateTime until, std::function<QCoro::Task<>()> closeShift)> openShiftReport;
    // Prints the waiter report of an employee who has just clocked out, over
    // the report's own default period.
    std::function<void(QString employeeId)> printReport;
    std::function<void(QDateTime from, QDateTime to)> dayReport;
    std::function<void(std::optional<QString> employeeId, QDateTime from, QDateTime to)> voidReport;
    std::function<void(std::vector<SEmployee> employees, QDateTime from, QDateTime to)> multiReport;
    std::function<void()> history;
    std::function<void()> back;
    std::function<void(const QString& text)> notice;
    KitDialogHostLookup dialogHost;
    QuendaEodRules::Formats formats;
    QString version;
    std::function<QDateTime()> now;
  };

  explicit QuendaEodController(Services services, QObject* parent = nullptr);
  ~QuendaEodController() override;

  Status status() const;
  QString errorText() const;
  QAbstractItemModel* rows() { return &rows_; }
  const std::vector<QuendaEodRow>& rowList() const { return rows_.records(); }
  QString currentEmployeeName() const;
  QString appVersion() const { return s_.version; }
  bool showEmployeePicker() const { return s_.access && s_.access().mayView; }
  // The report buttons of both layouts follow the edit flag.
  bool showReports() const { return s_.access && s_.access().mayEdit; }
  QAbstractItemModel* employees() { return &employees_; }
  const std::vector<QuendaEodLine>& employeeList() const { return employees_.records(); }
  QString employeeLabel() const;
  QString rangeText() const;
  QString rangeFromText() const { return QuendaEodRules::albumMoment(rangeFrom(), s_.formats); }
  QString rangeToText() const { return QuendaEodRules::albumMoment(rangeTo(), s_.formats); }
  QDateTime rangeFrom() const { return s_.bloc->state().selectedStartDate; }
  QDateTime rangeTo() const { return s_.bloc->state().selectedEndDate; }
  int moreRow() const { return moreRow_; }
  MoreStatus moreStatus() const;
  QString moreMessage() const;
  bool moreVoided() const;
  QAbstractItemModel* moreActions() { return &moreActions_; }
  const std::vector<QuendaEodAction>& moreActionList() const { return moreActions_.records(); }
  QAbstractItemModel* moreDetails() { return &moreDetails_; }
  const std::vector<QuendaEodLine>& moreDetailList() const { return moreDetails_.records(); }
  int busyRow() const { return busyRow_; }

  // The album's field: every change; the portrait's: on submit.
  Q_INVOKABLE void search(const QString& text);
  // 0 is every employee, then the employees in list order.
  Q_INVOKABLE void chooseEmployee(int index);
  Q_INVOKABLE void openRange(bool portrait, double width);
  Q_INVOKABLE void shiftAction(int row);
  // Opens or closes the album's "More" panel of a payment line.
  Q_INVOKABLE void toggleMore(int row);
  Q_INVOKABLE void closeMore();
  Q_INVOKABLE void runMoreAction(int kind);
  Q_INVOKABLE void adjustTip(int row);
  Q_INVOKABLE void openSheet(int row);
  Q_INVOKABLE void printDayReport();
  Q_INVOKABLE void openVoidReport();
  Q_INVOKABLE void openMultiReport();
  Q_INVOKABLE void openHistory();
  Q_INVOKABLE void goBack();
  Q_INVOKABLE void retry() { s_.bloc->add(ShiftReportFetch{}); }

  // The whole run of a payment action; `fromPanel` takes the panel's order.
  QCoro::Task<> act(int kind, int row, bool fromPanel);
  // Hears the clock-time machine's clock-outs while the screen is open.
  void clockedOut(const QString& employeeId);

 signals:
  void moreChanged();
  void busyChanged();

 protected:
  void refresh() override;

 private:
  const WorkShift* shiftOf(int row) const;
  const ShiftPayment* paymentOf(int row) const;
  void refreshMore();
  void spawnAction(int kind, int row, bool fromPanel);
  void setBusyRow(int row);

  Services s_;
  RecordListModel<QuendaEodRow> rows_;
  RecordListModel<QuendaEodLine> employees_;
  RecordListModel<QuendaEodAction> moreActions_;
  RecordListModel<QuendaEodLine> moreDetails_;
  int moreRow_ = -1;
  int busyRow_ = -1;
  Subscription clockOutsHeard_;
};
