/*
 * Runs the POSLink test menu: a choice either opens a form or sends the settlement, and a form's
 * "NEXT" sends its texts. The commands go through start(), which runs them as guarded coroutines.
 * The operations object keeps the answers, and dialogsChanged makes the screen read them again
 * through dialogOpen and dialogContent.
 */
#include "display/poslink_test/poslink_test_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "display/poslink_test/poslink_test_logging.h"

PosLinkTestController::PosLinkTestController(std::shared_ptr<PosLinkTestOperations> operations, QObject* parent)
    : QObject(parent), operations_(std::move(operations)) {
  menu_.setRecords({{SaleEntry, QStringLiteral("posLinkSale"), QStringLiteral("poslinkTestSale"), QStringLiteral("$"),
                     false},
                    {RefundEntry, QStringLiteral("posLinkRefund"), QStringLiteral("poslinkTestRefund"),
                     QStringLiteral("$"), true},
                    {SettlementEntry, QStringLiteral("posLinkSettlement"), QStringLiteral("poslinkTestSettlement"),
                     QStringLiteral("\u21E5"), false}});
}

PosLinkTestController::~PosLinkTestController() = default;

QString PosLinkTestController::dialogContent() const {
  // The check comes first because back() on an empty container is undefined.
  return dialogOpen() ? operations_->dialogs().back().content : QString();
}

// The operations outlive a page closed while its command waits; the page
// hears of the answer only while it is still there.
template <typename Command>
void PosLinkTestController::start(Command command, const char* method) {
  // QPointer turns null when the controller is destroyed, which the check after the wait relies
  // on.
  auto work = [operations = operations_, self = QPointer<PosLinkTestController>(this),
               command = std::move(command)]() -> QCoro::Task<> {
    co_await command(*operations);
    if (self) emit self->dialogsChanged();
  };
  spawnGuarded(std::move(work), lcDisplayPosLinkTest(), QStringLiteral("PosLinkTestController"),
               QString::fromLatin1(method));
}

// An entry outside the enum does nothing. A form is reset before formOpened, so the screen finds
// the starting texts when it reads them.
void PosLinkTestController::choose(int entry) {
  switch (entry) {
    case SaleEntry:
      openSale();
      emit formOpened(SaleForm);
      return;
    case RefundEntry:
      openRefund();
      emit formOpened(RefundForm);
      return;
    case SettlementEntry:
      settlement();
      return;
  }
}

void PosLinkTestController::saleNext() {
  // The texts are copied now, so typing or reopening the form during the command does not change
  // what is sent.
  start([amount = sale_.amount, tips = sale_.tips](PosLinkTestOperations& operations) {
    return operations.sale(amount, tips);
  }, "sale");
}

void PosLinkTestController::refundNext() {
  start([amount = refund_.amount, reference = refund_.reference](PosLinkTestOperations& operations)
            -> QCoro::Task<> { co_await operations.refund(amount, reference); },
        "refund");
}

void PosLinkTestController::settlement() {
  start([](PosLinkTestOperations& operations) -> QCoro::Task<> { co_await operations.settlement(); },
        "settlement");
}

void PosLinkTestController::closeDialog() {
  operations_->closeDialog();
  emit dialogsChanged();
}
