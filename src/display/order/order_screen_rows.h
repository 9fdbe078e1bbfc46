#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One seat tab of the order panel: its caption over its amount.
struct OrderSeatTabRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString label;
  QString amount;
  bool selected = false;

  bool operator==(const OrderSeatTabRow&) const = default;
};

// What one row of a seat's line list is, and what the stop-list tag of a
// menu tile says (QML reads them as OrderScreenController.LineKind and
// OrderScreenController.StockTag).
namespace OrderLineRowKind {
enum Kind { Line, SeatHeader, Course };
}
namespace OrderTileStock {
enum Tag { None, OutOfStock, StockCount };
}

// One row of the shown seat's line list: a line with its modifiers, a seat
// header of the all-seats list, or a course divider.
struct OrderLineRow {
  Q_GADGET
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(QString lineId MEMBER lineId)
  Q_PROPERTY(QString quantity MEMBER quantity)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool expanded MEMBER expanded)
  Q_PROPERTY(bool stored MEMBER stored)
  // The keys of the line's tool bar.
  Q_PROPERTY(bool plusKey MEMBER plusKey)
  Q_PROPERTY(bool removeKey MEMBER removeKey)
  Q_PROPERTY(bool removeIsTrash MEMBER removeIsTrash)
  Q_PROPERTY(bool noteKey MEMBER noteKey)
  Q_PROPERTY(bool modifyKey MEMBER modifyKey)
  Q_PROPERTY(bool priorityKeys MEMBER priorityKeys)
  Q_PROPERTY(int priority MEMBER priority)
  Q_PROPERTY(QString delayText MEMBER delayText)
  Q_PROPERTY(bool quantityEditable MEMBER quantityEditable)
  Q_PROPERTY(bool printed MEMBER printed)
  Q_PROPERTY(bool discountKey MEMBER discountKey)
  Q_PROPERTY(bool weighed MEMBER weighed)
  // What the line's header and chips show.
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(bool editMark MEMBER editMark)
  Q_PROPERTY(QStringList modifierChips MEMBER modifierChips)
  Q_PROPERTY(QStringList modifierPrices MEMBER modifierPrices)
  Q_PROPERTY(QStringList taxChips MEMBER taxChips)
  Q_PROPERTY(bool kept MEMBER kept)

 public:
  int kind = OrderLineRowKind::Line;
  QString text;  // the line's name, the seat header or "<course> Course"
  QString lineId;
  QString quantity;
  QString amount;
  bool expanded = false;
  bool stored = false;  // came with the order from the server
  // The keys of the line's tool bar.
  bool plusKey = false;
  bool removeKey = false;
  bool removeIsTrash = false;
  bool noteKey = false;
  bool modifyKey = false;
  bool priorityKeys = false;
  int priority = 0;  // -1 fire, -2 hold, minutes of delay above 0
  QString delayText;
  bool quantityEditable = false;
  bool printed = false;
  bool discountKey = false;
  bool weighed = false;  // a weighed line's quantity takes a wider place
  // What the line's header and chips show.
  QString title;  // the name with the note in brackets
  bool editMark = false;
  QStringList modifierChips;
  QStringList modifierPrices;  // beside each chip; empty for a free modifier
  QStringList taxChips;
  bool kept = false;  // not sent: held on the terminal since a store failed

  bool operator==(const OrderLineRow&) const = default;
};

// One tile of the goods grid.
struct OrderMenuTileRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(bool hasColour MEMBER hasColour)
  Q_PROPERTY(QColor colour MEMBER colour)
  Q_PROPERTY(int seatCount MEMBER seatCount)
  Q_PROPERTY(int stock MEMBER stock)
  Q_PROPERTY(QString stockText MEMBER stockText)
  Q_PROPERTY(bool category MEMBER category)

 public:
  QString name;
  QString price;  // empty for a category
  QString picture;
  bool hasColour = false;
  QColor colour;
  int seatCount = 0;
  int stock = OrderTileStock::None;
  QString stockText;
  bool category = false;

  bool operator==(const OrderMenuTileRow&) const = default;
};
