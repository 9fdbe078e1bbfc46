#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// The rows of the order list's lists, as their delegates bind to them.

// One line or modifier row of a card.
struct OrderListLineRow {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(bool modifier MEMBER modifier)
  Q_PROPERTY(bool negative MEMBER negative)
  Q_PROPERTY(bool voided MEMBER voided)

 public:
  QString text;
  bool modifier = false;
  bool negative = false;
  bool voided = false;
};

// One payment or tip row of a card.
struct OrderListPaymentRow {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(bool red MEMBER red)
  Q_PROPERTY(bool struck MEMBER struck)

 public:
  QString text;
  bool red = false;
  bool struck = false;
};

// One button of a card's tool bar; `colour` is the role of its border and
// text: "blue", "red", "green", "orange", "purple" or "onSurface".
struct OrderListButtonRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString colour MEMBER colour)

 public:
  QString label;
  QString colour;
};

class OrderListCardItem;

// One card of a list of orders; `ticked` on the mark page's list.
struct OrderListCardRow {
  Q_GADGET
  Q_PROPERTY(OrderListCardItem* card MEMBER card)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  OrderListCardItem* card = nullptr;
  bool ticked = false;
};

// One choice of a filter picker: its value and its text.
struct OrderListChoiceRow {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)

 public:
  QString value;
  QString text;
};
