#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <memory>

#include "hardware/terminal/poslink_test_operations.h"
#include "ui_kit/record_list_model.h"

// One entry of the POSLink test menu.
struct PosLinkMenuRow {
  Q_GADGET
  // A PosLinkTestController::Entry.
  Q_PROPERTY(int entry MEMBER entry)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString textKey MEMBER textKey)
  // The glyph drawn before the text, struck through for the refund.
  Q_PROPERTY(QString glyph MEMBER glyph)
  Q_PROPERTY(bool crossed MEMBER crossed)

 public:
  int entry = 0;
  QString name;
  QString textKey;
  QString glyph;
  bool crossed = false;
};

// The POSLink test menu ("/transaction") with its sale and refund forms.
// Each form keeps the texts last typed into it, from its starting texts on
// every opening; "NEXT" sends them as they stand. A command's answer opens
// a dialog; answers that arrive while one is open queue behind it.
//
// Lives per screen: the shell makes one each time "/transaction" opens and
// the root view holds it while the page is shown. The POSLink operations it
// drives live per device and outlive it.
class PosLinkTestController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the POSLink host's channel")
  // Rows of PosLinkMenuRow: sale, refund, settlement.
  Q_PROPERTY(QAbstractItemModel* menu READ menuModel CONSTANT)
  Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY dialogsChanged)
  Q_PROPERTY(QString dialogContent READ dialogContent NOTIFY dialogsChanged)

 public:
  enum Entry { SaleEntry, RefundEntry, SettlementEntry };
  Q_ENUM(Entry)
  enum Form { SaleForm, RefundForm };
  Q_ENUM(Form)

  explicit PosLinkTestController(std::shared_ptr<PosLinkTestOperations> operations,
                                 QObject* parent = nullptr);
  ~PosLinkTestController() override;

  QAbstractItemModel* menuModel() { return &menu_; }
  bool dialogOpen() const { return !operations_->dialogs().empty(); }
  QString dialogContent() const;
  const PosLinkSaleForm& saleForm() const { return sale_; }
  const PosLinkRefundForm& refundForm() const { return refund_; }

  // A menu entry: the sale and refund open their form afresh (formOpened),
  // the settlement is sent at once.
  Q_INVOKABLE void choose(int entry);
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
  // The screen shows the form on top of the menu.
  void formOpened(PosLinkTestController::Form form);

 private:
  template <typename Command>
  void start(Command command, const char* method);

  std::shared_ptr<PosLinkTestOperations> operations_;
  PosLinkSaleForm sale_;
  PosLinkRefundForm refund_;
  RecordListModel<PosLinkMenuRow> menu_;
};
