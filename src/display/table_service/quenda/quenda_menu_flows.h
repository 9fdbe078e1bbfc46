#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/s_notification.h"
#include "domain/rights/employee_pin_lookup.h"
#include "hardware/printer/printer_status.h"

class AccessPinPort;
class GetOrderTypeCount;

// What the Quenda menus' guarded actions reach; the shell fills it.
struct QuendaMenuPorts {
  AccessPinPort* accessPin = nullptr;
  // Opens the cash drawer on its printers; the printer's outcome.
  std::function<QCoro::Task<PrinterStatus>()> openCashDrawer;
  // The shift's count of paid checks whose payments await a tip; throws
  // when the figures cannot be read.
  std::function<QCoro::Task<int>()> pendingTipChecks;
  // The open batch's takings per payment device (shiftDeviceSums), which
  // label the device choice of the batch close.
  std::function<QCoro::Task<Json>()> deviceTotals;
  // The close-batch request of the terminal payment flow, with the device
  // totals when they were read.
  std::function<void(std::optional<Json> deviceTotals)> startCloseBatch;
  // The order list, in place of the tables.
  std::function<void()> openOrders;
  // A question with two answers; true for the second.
  std::function<QCoro::Task<bool>(QString title, QString text, QString no, QString yes)> ask;
  std::function<void(QString title, QString text)> alert;
  std::function<void(QString text)> showMessage;
  // The clock-out PIN dialog: the typed PIN, none when dismissed.
  std::function<QCoro::Task<std::optional<QString>>()> askPin;
  // The one PIN lookup of the terminal.
  std::function<QCoro::Task<PinMatch>(QString pin)> findPin;
  std::function<QString()> signedInEmployeeId;
  std::function<void()> clockOut;
  std::function<std::optional<QString>()> workplaceId;
  // The data synchronisation of the PIN sign-in ("Update menu").
  std::function<void()> updateMenu;
  // Marks the given print jobs deleted and reloads the notifications;
  // throws with the failure's text.
  std::function<QCoro::Task<>(std::vector<QString> jobIds)> removePrintouts;
};

// The close batch's figure: the closed card checks of the sales point's
// shift whose tip is still open; 0 while tips are off. Throws when the
// counts cannot be read, so that no batch closes on a guess.
QCoro::Task<int> quendaPendingTipChecks(std::shared_ptr<GetOrderTypeCount> counts, QString pointId, bool tipsOn);

// The Quenda menus' actions that move money, open hardware or name an
// employee: each asks its right's access PIN, shows the real outcome and
// leaves nothing typed behind.
//
// Lives per screen, with the layout that places the menus.
class QuendaMenuFlows {
 public:
  enum class Figures { loading, ready, failed };
  enum class CashSheet { closed, working, failed };

  explicit QuendaMenuFlows(QuendaMenuPorts ports);

  // The cash drawer, behind the access PIN of "pos.hardware.open_cash_draw":
  // the sheet shows the printer's progress and outcome and closes on success.
  QCoro::Task<> openCashRegister();
  CashSheet cashSheet() const { return cashSheet_; }
  const PrinterStatus& cashStatus() const { return cashStatus_; }
  void closeCashSheet() { cashSheet_ = CashSheet::closed; }

  // Reads the shift figures once, when the panel or sheet opens.
  QCoro::Task<> loadFigures();
  Figures figures() const { return figures_; }
  // Close batch: only with the figures read, then by the one close-batch
  // rule (closeBatchByRule) with the checks awaiting a tip.
  QCoro::Task<> closeBatch();

  // Clock out by PIN: only the PIN of the signed-in employee alone; the
  // typed PIN is cleared after each use.
  void setTypedPin(const QString& pin) { typedPin_ = pin; }
  const QString& typedPin() const { return typedPin_; }
  QCoro::Task<> clockOutByPin();
  // Asks the PIN, then clocks out by it.
  QCoro::Task<> clockOutAsked();

  // "Remove All" of the failed printouts: asks first, then removes the
  // listed jobs of this workplace; a failure shows its text. True when
  // removed.
  QCoro::Task<bool> removeAll(std::vector<SNotificationFailedPrintouts> listed);

 private:
  QuendaMenuPorts p_;
  Figures figures_ = Figures::loading;
  int pendingTips_ = 0;
  std::optional<Json> deviceTotals_;
  CashSheet cashSheet_ = CashSheet::closed;
  PrinterStatus cashStatus_;
  QString typedPin_;
};
