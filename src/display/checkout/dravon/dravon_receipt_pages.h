#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "display/checkout/dravon/dravon_receipt_send_dialog.h"
#include "ui_kit/dialogs/dravon_amount_dialog.h"

// The Yorv cash-received page: the kit's cash pad as a page of its own over
// the pay screen. "Pay" hands the typed amount on; the back arrow leaves
// without one.
//
// Lives per page: the route table makes it when the page opens.
class DravonCashReceivedController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the cash-received page")
  Q_PROPERTY(DravonAmountDialog* pad READ pad CONSTANT)

 public:
  struct Services {
    // Closes the page with the amount handed over ("1234.50").
    std::function<void(QString amount)> paid;
    // Closes the page without an answer.
    std::function<void()> leave;
  };
  DravonCashReceivedController(double dueAmount, Services services, QObject* parent = nullptr);

  DravonAmountDialog* pad() { return pad_.get(); }

 private:
  Services services_;
  std::unique_ptr<DravonAmountDialog> pad_;
  bool answered_ = false;
};

// The Yorv e-mail or text receipt form as a page over the receipt page: the
// page leaves once the form has sent the link, or by its back or Cancel.
//
// Lives per page: the route table makes it when the page opens.
class DravonReceiptSendPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the e-mail and text receipt page")
  Q_PROPERTY(DravonReceiptSendDialog* form READ form CONSTANT)

 public:
  DravonReceiptSendPageController(bool phone, DravonReceiptSendDialog::Services form,
                                  std::function<void()> leave, QObject* parent = nullptr);
  ~DravonReceiptSendPageController() override;

  DravonReceiptSendDialog* form() { return form_.get(); }

 private:
  std::shared_ptr<DravonReceiptSendDialog> form_;
  std::function<void()> leave_;
};
