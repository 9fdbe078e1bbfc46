#pragma once

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "display/checkout/part_refund_bloc.h"
#include "ui_kit/bloc_controller.h"

// The refund by items ("/order-part-refund"): how many of each sold line to
// give back, and the payment type of the refund.
class PartRefundController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with its state machine")
  // "initial", "loading", "completed" or "error".
  Q_PROPERTY(QString status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString message READ message NOTIFY stateChanged)
  Q_PROPERTY(QString error READ error NOTIFY stateChanged)
  Q_PROPERTY(bool nothingToRefund READ nothingToRefund NOTIFY stateChanged)
  // Per sold line still refundable: {"id", "title", "count", "sum"}.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
  Q_PROPERTY(bool selectAll READ selectAll NOTIFY stateChanged)
  Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY stateChanged)
  Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY stateChanged)
  // Per payment type: {"name", "chosen"}.
  Q_PROPERTY(QVariantList paymentTypes READ paymentTypes NOTIFY stateChanged)
  Q_PROPERTY(QString chosenType READ chosenType NOTIFY stateChanged)

 public:
  PartRefundController(std::shared_ptr<PartRefundBloc> bloc, AOrder order, QObject* parent = nullptr);
  // The page is gone: a refund order the terminal did not finish is
  // withdrawn, and the state machine starts afresh for the next page.
  ~PartRefundController() override;

  QString status() const;
  QString message() const { return bloc_->state().message; }
  QString error() const { return bloc_->state().error; }
  bool nothingToRefund() const;
  QVariantList rows() const;
  bool selectAll() const { return selectAll_; }
  bool dialogOpen() const { return dialogOpen_; }
  QString dialogTitle() const;
  QVariantList paymentTypes() const;
  QString chosenType() const { return chosen_ ? chosen_->name : QString(); }
  int countOf(const QString& lineId) const;

  Q_INVOKABLE void load();
  Q_INVOKABLE void plus(const QString& lineId);
  Q_INVOKABLE void minus(const QString& lineId);
  Q_INVOKABLE void setSelectAll(bool on);
  Q_INVOKABLE void refundTapped();
  Q_INVOKABLE void choosePaymentType(int index);
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void dismiss();

 private:
  std::vector<TOrder> refundable() const;
  std::vector<TOrderPriceType> sortedPayments() const;
  void setCount(const QString& lineId, int count);

  std::shared_ptr<PartRefundBloc> bloc_;
  AOrder order_;
  PartRefundSelection selection_;
  bool selectAll_ = false;
  bool dialogOpen_ = false;
  std::optional<STypesPayment> chosen_;
  std::shared_ptr<bool> shown_ = std::make_shared<bool>(true);
};
