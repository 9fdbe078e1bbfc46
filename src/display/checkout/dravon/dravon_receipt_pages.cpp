#include "display/checkout/dravon/dravon_receipt_pages.h"

#include <utility>

DravonCashReceivedController::DravonCashReceivedController(double dueAmount, Services services,
                                                           QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  DravonAmountDialog::CashReceived cash;
  cash.due = dueAmount;
  cash.paid = [this](DravonAmountDialog&, QString amount) {
    // One answer: a second tap while the page goes pays nothing more.
    if (answered_) return;
    answered_ = true;
    if (services_.paid) services_.paid(std::move(amount));
  };
  pad_ = std::make_unique<DravonAmountDialog>(std::move(cash));
  // The pad's back arrow closes it: the page goes with it.
  connect(pad_.get(), &KitOverlayDialog::closed, this, [this] {
    if (answered_) return;
    answered_ = true;
    if (services_.leave) services_.leave();
  });
}

DravonReceiptSendPageController::DravonReceiptSendPageController(bool phone,
                                                                 DravonReceiptSendDialog::Services form,
                                                                 std::function<void()> leave, QObject* parent)
    : QObject(parent),
      form_(std::make_shared<DravonReceiptSendDialog>(phone, std::move(form))),
      leave_(std::move(leave)) {
  // Sent, Cancel or back: the form closes, and the page with it.
  connect(form_.get(), &KitOverlayDialog::closed, this, [this] {
    if (leave_) leave_();
  });
}

DravonReceiptSendPageController::~DravonReceiptSendPageController() {
  // A form still sending when the page goes closes without leaving again.
  QObject::disconnect(form_.get(), nullptr, this, nullptr);
}
