#pragma once

#include <QMetaType>
#include <QString>

// One tile of the order-ready board.
struct OrderReadyTileRow {
  Q_GADGET
  Q_PROPERTY(QString number MEMBER number)
  Q_PROPERTY(QString clientName MEMBER clientName)
  Q_PROPERTY(bool hasClient MEMBER hasClient)
  Q_PROPERTY(bool kiosk MEMBER kiosk)

 public:
  QString number;  // "#" and the order number
  QString clientName;
  bool hasClient = false;
  bool kiosk = false;

  bool operator==(const OrderReadyTileRow&) const = default;
};
