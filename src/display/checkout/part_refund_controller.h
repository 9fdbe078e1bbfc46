#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "display/checkout/checkout_list_rows.h"
#include "display/checkout/part_refund_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"

// The refund by items ("/order-part-refund"): how many of each sold line to
// give back, and the payment type of the refund.
//
// Lives per screen: made each time the page opens and owned by the shell's
// root view while it is shown. Its state machine is shared by every such
// page and starts afresh when one closes.
class PartRefundController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with its state machine")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString message READ message NOTIFY stateChanged)
  Q_PROPERTY(QString error READ error NOTIFY stateChanged)
  Q_PROPERTY(bool nothingToRefund READ nothingToRefund NOTIFY stateChanged)
  // Rows of RefundLineRow, one per sold line still refundable.
  Q_PROPERTY(QAbstractItemModel* rows READ rowsModel CONSTANT)
  Q_PROPERTY(bool selectAll READ selectAll NOTIFY stateChanged)
  Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY stateChanged)
  Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY stateChanged)
  // Rows of RefundTypeRow, one per payment type.
  Q_PROPERTY(QAbstractItemModel* paymentTypes READ paymentTypesModel CONSTANT)
  Q_PROPERTY(QString chosenType READ chosenType NOTIFY stateChanged)

 public:
  // Where the refund's lines stand: not asked for yet, being loaded, shown,
  // or failed to load (the error says why).
  enum Status { Initial, Loading, Completed, Failed };
  Q_ENUM(Status)

  PartRefundController(std::shared_ptr<PartRefundBloc> bloc, AOrder order, QObject* parent = nullptr);
  // The page is gone: a refund order the terminal did not finish is
  // withdrawn, and the state machine starts afresh for the next page.
  ~PartRefundController() override;

  Status status() const;
  QString message() const { return bloc_->state().message; }
  QString error() const { return bloc_->state().error; }
  bool nothingToRefund() const;
  QAbstractItemModel* rowsModel() { return &rows_; }
  const std::vector<RefundLineRow>& rows() const { return rows_.records(); }
  bool selectAll() const { return selectAll_; }
  bool dialogOpen() const { return dialogOpen_; }
  QString dialogTitle() const;
  QAbstractItemModel* paymentTypesModel() { return &paymentTypes_; }
  const std::vector<RefundTypeRow>& paymentTypes() const { return paymentTypes_.records(); }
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

 protected:
  void refresh() override;

 private:
  std::vector<RefundLineRow> rowsNow() const;
  std::vector<RefundTypeRow> paymentTypesNow() const;
  // Brings the lists up to date with a choice made here, then tells QML.
  void publish();
  std::vector<TOrder> refundable() const;
  // A sale payment and what is left of it to give back.
  struct Refundable {
    QString typeId;
    double left = 0;
  };
  std::vector<Refundable> sortedPayments() const;
  void setCount(const QString& lineId, int count);

  std::shared_ptr<PartRefundBloc> bloc_;
  AOrder order_;
  PartRefundSelection selection_;
  bool selectAll_ = false;
  bool dialogOpen_ = false;
  std::optional<STypesPayment> chosen_;
  std::shared_ptr<bool> shown_ = std::make_shared<bool>(true);
  RecordListModel<RefundLineRow> rows_;
  RecordListModel<RefundTypeRow> paymentTypes_;
};
