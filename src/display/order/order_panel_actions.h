#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

#include "data/models/order_header.h"
#include "domain/order/seat_removal.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The seat guard's alert and question through the window's dialog host; a
// question that cannot be shown is answered no.
class OrderSeatRemovalDialogs : public SeatRemovalDialogs {
 public:
  explicit OrderSeatRemovalDialogs(KitDialogHostLookup host) : host_(std::move(host)) {}
  void showErrorAlert(QString title, QString message) override;
  QCoro::Task<bool> confirm(QString question, QString accept, QString deny) override;

 private:
  KitDialogHostLookup host_;
};

namespace OrderQuickOrders {

// The terminal's other quick orders, newest first by creation time; a time
// that does not read counts as `now`.
std::vector<DOrder> newestFirst(std::vector<DOrder> orders, const QDateTime& now);
// One row of the sheet: "Order 12, <date> <time> ", and the note on a line
// of its own when there is one.
QString rowText(const DOrder& order, const std::function<QString(const QDateTime&)>& formatTime);

}  // namespace OrderQuickOrders

// The sheet of the terminal's other quick orders, one row each; a pick
// hands on the row's index, a tap beside it closes it with none.
class OrderQuickOrdersDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order screen")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QStringList rows READ rows CONSTANT)

 public:
  OrderQuickOrdersDialog(QString title, QStringList rows, std::function<void(int)> picked,
                         QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QString title() const { return title_; }
  QStringList rows() const { return rows_; }

  Q_INVOKABLE void pick(int index);

 private:
  QString title_;
  QStringList rows_;
  std::function<void(int)> picked_;
};
