#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "domain/payment/terminal_payment_info.h"
#include "domain/reports/current_status_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinPort;

// The current status tab: the shift's buttons, the open batch, the unpaid
// checks, the checks waiting for tips and the clocked-in employees. Made
// per tab over the application-wide current status machine, which it
// loads when it is made; it never closes that machine.
class CurrentStatusController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the reports screens")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString message READ message NOTIFY stateChanged)
  Q_PROPERTY(bool shiftClosed READ shiftClosed NOTIFY stateChanged)
  Q_PROPERTY(bool closeBatchShown READ closeBatchShown NOTIFY stateChanged)
  Q_PROPERTY(bool drawerShown READ drawerShown NOTIFY stateChanged)
  Q_PROPERTY(bool fiscalReportsShown READ fiscalReportsShown NOTIFY stateChanged)
  Q_PROPERTY(bool pendingTipsShown READ pendingTipsShown NOTIFY stateChanged)
  Q_PROPERTY(QString unpaidChecks READ unpaidChecks NOTIFY stateChanged)
  Q_PROPERTY(QString pendingTips READ pendingTips NOTIFY stateChanged)
  Q_PROPERTY(QString clockedIn READ clockedIn NOTIFY stateChanged)

 public:
  enum class Status { Loading, Loaded, Failed };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<CurrentStatusBloc> bloc;
    AccessPinPort* accessPin = nullptr;
    KitDialogHostLookup dialogHost;
    // The terminal payment flow's report request.
    std::function<void(TerminalReportInfo)> report;
    // Queues the drawer opening on the cash-drawer printers.
    std::function<QCoro::Task<>()> openDrawer;
    // The order list in place of the reports: all open orders, or those
    // waiting for tips (the Quenda end of day where it keeps them).
    std::function<void()> openOrders;
    std::function<void()> openPendingTips;
    // Pushes the time cards.
    std::function<void()> openTimeCards;
    // A single-button message.
    std::function<void(QString title, QString text)> alert;
    // "tip_use" is "1".
    std::function<bool()> tipsOn;
  };

  explicit CurrentStatusController(Services services, QObject* parent = nullptr);
  ~CurrentStatusController() override;

  Status status() const { return status_; }
  QString message() const { return state().error.value_or(QString()); }
  bool shiftClosed() const { return state().isClosed; }
  bool closeBatchShown() const { return state().closeBatchButtonEnabled; }
  bool drawerShown() const { return state().openDrawerEnabled; }
  bool fiscalReportsShown() const { return state().isRemoteKassa; }
  bool pendingTipsShown() const { return services_.tipsOn && services_.tipsOn(); }
  QString unpaidChecks() const { return state().unpaidCheckCount; }
  QString pendingTips() const { return state().paidCheckCount; }
  QString clockedIn() const { return state().clockedInEmployess; }

  Q_INVOKABLE void reload();
  // "Shift": asks, then opens the shift and loads again.
  Q_INVOKABLE void openShift();
  // "Close shift": with checks waiting for tips the unclosed checks only;
  // otherwise asks, then the terminal flow's close-shift request.
  Q_INVOKABLE void closeShift();
  // "Close batch": a load that asks for the close-batch dialog.
  Q_INVOKABLE void closeBatch();
  Q_INVOKABLE void openDrawer();
  Q_INVOKABLE void reportZ();
  Q_INVOKABLE void reportX();
  Q_INVOKABLE void showUnpaid();
  Q_INVOKABLE void showPendingTips();
  Q_INVOKABLE void showClockedIn();

  // The close-batch dialog of a completed state that asked for it.
  QCoro::Task<> closeBatchDialog(CurrentStatusState state);
  QCoro::Task<> closeShiftDialog(CurrentStatusState state);

 signals:
  void stateChanged();

 private:
  const CurrentStatusState& state() const { return *shown_; }
  void show(std::shared_ptr<const CurrentStatusState> state);
  QCoro::Task<bool> ask(QString title, QString text, QString no, QString yes, bool danger = false);
  void request(TerminalReportType kind, std::optional<Json> data = std::nullopt);

  Services services_;
  Status status_ = Status::Loading;
  std::shared_ptr<const CurrentStatusState> shown_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Subscription subscription_;
};
