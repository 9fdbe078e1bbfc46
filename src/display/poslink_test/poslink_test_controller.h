#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "hardware/terminal/poslink_test_operations.h"

// The POSLink test menu ("/transaction") with its sale and refund forms.
// Each form keeps the texts last typed into it, from its starting texts on
// every opening; "NEXT" sends them as they stand. A command's answer opens
// a dialog; answers that arrive while one is open queue behind it.
class PosLinkTestController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the POSLink host's channel")
  Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY dialogsChanged)
  Q_PROPERTY(QString dialogContent READ dialogContent NOTIFY dialogsChanged)

 public:
  explicit PosLinkTestController(std::shared_ptr<PosLinkTestOperations> operations, QObject* parent = nullptr);
  ~PosLinkTestController() override;

  bool dialogOpen() const { return !operations_->dialogs().empty(); }
  QString dialogContent() const;
  const PosLinkSaleForm& saleForm() const { return sale_; }
  const PosLinkRefundForm& refundForm() const { return refund_; }

  Q_INVOKABLE void openSale() { sale_ = PosLinkSaleForm(); }
  Q_INVOKABLE void openRefund() { refund_ = PosLinkRefundForm(); }
  Q_INVOKABLE void setSaleAmount(const QString& text) { sale_.amount = text; }
  Q_INVOKABLE void setSaleTips(const QString& text) { sale_.tips = text; }
  Q_INVOKABLE void setRefundAmount(const QString& text) { refund_.amount = text; }
  Q_INVOKABLE void setRefundReference(const QString& text) { refund_.reference = text; }

  // Each starts its command and returns at once.
  Q_INVOKABLE void saleNext();
  Q_INVOKABLE void refundNext();
  Q_INVOKABLE void settlement();
  Q_INVOKABLE void closeDialog();

 signals:
  void dialogsChanged();

 private:
  template <typename Command>
  void start(Command command, const char* method);

  std::shared_ptr<PosLinkTestOperations> operations_;
  PosLinkSaleForm sale_;
  PosLinkRefundForm refund_;
};
