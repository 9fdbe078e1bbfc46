#pragma once

#include <QMetaType>
#include <QString>

// The rows of the checkout feature's lists, as their delegates bind to them.

// One quick-cash amount of the plain page.
struct QuickCashRow {
  Q_GADGET
  Q_PROPERTY(double amount MEMBER amount)
  Q_PROPERTY(QString amountText MEMBER amountText)

 public:
  double amount = 0;
  QString amountText;

  bool operator==(const QuickCashRow&) const = default;
};

// One payment of the order on the plain page.
struct CheckoutPaymentRow {
  Q_GADGET
  Q_PROPERTY(QString typeName MEMBER typeName)
  Q_PROPERTY(QString amountText MEMBER amountText)
  Q_PROPERTY(QString tipText MEMBER tipText)
  Q_PROPERTY(bool cancelled MEMBER cancelled)

 public:
  QString typeName;
  QString amountText;
  // Empty without a tip.
  QString tipText;
  // Undone by its counter row: struck through and without actions.
  bool cancelled = false;

  bool operator==(const CheckoutPaymentRow&) const = default;
};

// One split check of the split-by-seat panel.
struct SeatCheckRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString totalText MEMBER totalText)
  Q_PROPERTY(QString paidText MEMBER paidText)
  Q_PROPERTY(QString dueText MEMBER dueText)
  Q_PROPERTY(bool active MEMBER active)
  Q_PROPERTY(bool done MEMBER done)

 public:
  QString label;
  QString totalText;
  QString paidText;
  QString dueText;
  bool active = false;
  // Nothing is left to pay on it.
  bool done = false;

  bool operator==(const SeatCheckRow&) const = default;
};

// One sold line the refund by items may still give back.
struct RefundLineRow {
  Q_GADGET
  Q_PROPERTY(QString lineId MEMBER lineId)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString countText MEMBER countText)
  Q_PROPERTY(QString sumText MEMBER sumText)

 public:
  QString lineId;
  QString title;
  // How many of it are chosen for the refund.
  QString countText;
  QString sumText;

  bool operator==(const RefundLineRow&) const = default;
};

// One payment type the refund by items may be paid back by.
struct RefundTypeRow {
  Q_GADGET
  Q_PROPERTY(QString typeName MEMBER typeName)
  Q_PROPERTY(bool chosen MEMBER chosen)

 public:
  QString typeName;
  bool chosen = false;

  bool operator==(const RefundTypeRow&) const = default;
};
