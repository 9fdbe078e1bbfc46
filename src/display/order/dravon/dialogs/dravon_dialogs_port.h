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

 private:
  Services s_;
};
