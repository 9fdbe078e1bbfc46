#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>

#include "display/order/dravon/dialogs/dravon_dialogs.h"

class Navigator;

// The way the Dravon register's frame, bars and total column open the
// dialogs, the discount component, the line detail and the custom item
// screen. One lives with each register page.
class DravonDialogsPort : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made with the register page")
  // The line the register's detail panel shows; null while it shows none.
  Q_PROPERTY(DravonLineDetail* detail READ detail NOTIFY detailChanged)

 public:
  struct Services {
    DravonDialogServices dialogs;
    Navigator* navigator = nullptr;
    DravonLineDetail::Links detail;
  };

  explicit DravonDialogsPort(Services services, QObject* parent = nullptr);

  // The options of the order's current guest.
  Q_INVOKABLE bool tableOptions();
  Q_INVOKABLE void orderDiscount();
  // The detail of the line at `position` of guest `seat`.
  Q_INVOKABLE bool lineDetail(int seat, int position);
  // The detail of the current guest's last line; false without one.
  Q_INVOKABLE bool lastLineDetail();
  Q_INVOKABLE void customItem();

  DravonLineDetail* detail() const { return detail_; }
  // The detail panel over the line at `position` of guest `seat` (another
  // line replaces the one shown); false when the order has no such line.
  bool showLine(int seat, int position);
  void clearLine();

 signals:
  void detailChanged();

 private:
  Services s_;
  DravonLineDetail* detail_ = nullptr;
};
