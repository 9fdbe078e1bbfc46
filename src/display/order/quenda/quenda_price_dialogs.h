#pragma once

// The price of an order line in the second edition's order screens and its
// change: the view flag of "pos.order.allow_change_price_item" makes the
// price tappable, its access PIN lets the change go on, the "Custom price"
// keypad takes the new price and the price-adjustment reasons the reason,
// whose audit row goes out before the engine takes the price.
//
//   tap ──(access)──> keypad ──OK above 0──> reasons ──chosen──> audit row, price, keypad closes
//                                                   └─closed──> keypad stays, nothing changes

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "domain/order/order_reasons_writer.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinPort;
class OrderBloc;
class VelmarTextController;

struct QuendaLinePriceServices {
  std::shared_ptr<OrderBloc> order;
  KitDialogHostLookup dialogHost;
  std::shared_ptr<AccessPinPort> accessPin;
  // The audit row of the change, to the reasons machine.
  std::function<void(OrderReasonCreateRTableDetail)> toReasons;
  // The price-adjustment reason picker: the chosen reason, none when it closed without one.
  std::function<QCoro::Task<std::optional<QString>>()> pickReason;
  std::function<QString(double)> formatPrice;
  std::function<int()> decimals;  // 2 when none
};

class QuendaLinePriceController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order page's parts")

 public:
  explicit QuendaLinePriceController(QuendaLinePriceServices services, QObject* parent = nullptr);
  ~QuendaLinePriceController() override;

  // The shown amount; "0.00" for a quantity below 0.
  Q_INVOKABLE QString text(double amount, double quantity) const;
  // Only outside the closed order view and with the right's view flag.
  Q_INVOKABLE bool tappable(bool readOnly) const;
  Q_INVOKABLE void tap(const QString& lineId, double amount, bool readOnly);

  // The change's whole flow; completes once the keypad has closed.
  QCoro::Task<> change(QString lineId, double amount, bool readOnly);

 private:
  QuendaLinePriceServices s_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The "Custom price" keypad over the line's amount: "OK" with an amount
// above 0 hands the trimmed text on; the keypad stays until its owner closes
// it or a tap beside it does.
class QuendaPriceKeypadDialog : public KitOverlayDialog {
  Q_OBJECT
  Q_MOC_INCLUDE("ui_kit/inputs/velmar_text_controller.h")
  QML_ELEMENT
  QML_UNCREATABLE("Raised by an order line's price")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(VelmarTextController* field READ field CONSTANT)

 public:
  QuendaPriceKeypadDialog(QString title, QString start, std::function<void(QString)> confirmed,
                          QObject* parent = nullptr);
  QUrl source() const override;
  void dismiss() override { close(); }
  QString title() const { return title_; }
  VelmarTextController* field() const { return field_; }
  // The keypad's "OK": only a number above 0 goes on.
  Q_INVOKABLE void confirm(const QString& text);
  Q_INVOKABLE void tapOutside() { close(); }

 private:
  QString title_;
  VelmarTextController* field_;
  std::function<void(QString)> confirmed_;
};
