#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The rows of the Velmar checkout's lists, as their delegates bind to them.

// One line of the check details: a figure, the discounts heading or the
// divider above the totals.
struct VelmarDetailRow {
  Q_GADGET
  Q_PROPERTY(Kind kind MEMBER kind)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString amountText MEMBER amountText)
  Q_PROPERTY(bool emphasised MEMBER emphasised)
  Q_PROPERTY(bool heading READ isHeading)
  Q_PROPERTY(bool divider READ isDivider)

 public:
  enum class Kind { Figure, Heading, Divider };
  Q_ENUM(Kind)

  bool isHeading() const { return kind == Kind::Heading; }
  bool isDivider() const { return kind == Kind::Divider; }

  Kind kind = Kind::Figure;
  QString label;
  // Empty for the heading and the divider.
  QString amountText;
  bool emphasised = false;

  bool operator==(const VelmarDetailRow&) const = default;
};

// One ordered line or one of its modifiers, with its chips.
struct VelmarItemRow {
  Q_GADGET
  Q_PROPERTY(QString nameText MEMBER nameText)
  Q_PROPERTY(QString priceText MEMBER priceText)
  Q_PROPERTY(bool modifier MEMBER modifier)
  Q_PROPERTY(bool voided MEMBER voided)
  Q_PROPERTY(QStringList chips MEMBER chips)
  Q_PROPERTY(bool lastOfLine MEMBER lastOfLine)

 public:
  // "[S1] 2* Burger": the seat (when seats are shown), the quantity and the name.
  QString nameText;
  // Empty for a modifier priced 0.
  QString priceText;
  bool modifier = false;
  // Quantity 0 or below: struck through and marked voided.
  bool voided = false;
  // The line's tax and discount chips, on its last row.
  QStringList chips;
  // The last row of its line: a divider follows unless it is the last line.
  bool lastOfLine = false;

  bool operator==(const VelmarItemRow&) const = default;
};

// One payment taken on the check (or on the active split check).
struct VelmarPaymentRow {
  Q_GADGET
  Q_PROPERTY(QString typeName MEMBER typeName)
  Q_PROPERTY(QString cardTail MEMBER cardTail)
  Q_PROPERTY(QString amountText MEMBER amountText)
  Q_PROPERTY(QString tipText MEMBER tipText)
  Q_PROPERTY(bool negative MEMBER negative)
  Q_PROPERTY(bool voided MEMBER voided)
  Q_PROPERTY(bool canVoid MEMBER canVoid)
  Q_PROPERTY(bool canRefund MEMBER canRefund)
  Q_PROPERTY(QString tipEntry MEMBER tipEntry)
  Q_PROPERTY(bool hasMenu MEMBER hasMenu)

 public:
  QString typeName;
  // The card number's last 4 characters; empty without one.
  QString cardTail;
  QString amountText;
  // Empty without a tip.
  QString tipText;
  // A refund or another row of 0 or less: red, without a menu.
  bool negative = false;
  // Cancelled by a reversal of its whole amount: struck through, no menu.
  bool voided = false;
  bool canVoid = false;
  bool canRefund = false;
  // The caption of the tip entry; empty when there is none.
  QString tipEntry;
  bool hasMenu = false;

  bool operator==(const VelmarPaymentRow&) const = default;
};

// One choice of the split dialog; a choice that is not available is greyed.
struct VelmarSplitChoiceRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(bool available MEMBER available)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString label;
  bool available = false;
  bool selected = false;

  bool operator==(const VelmarSplitChoiceRow&) const = default;
};

// One card of the split-check strip.
struct VelmarSplitCardRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString amountText MEMBER amountText)
  Q_PROPERTY(bool active MEMBER active)
  Q_PROPERTY(bool paid MEMBER paid)

 public:
  QString title;
  // What the check still owes; once paid, its own figure.
  QString amountText;
  bool active = false;
  // Nothing left to pay: faded with a tick, still selectable.
  bool paid = false;

  bool operator==(const VelmarSplitCardRow&) const = default;
};

// One quick-cash chip.
struct VelmarQuickCashRow {
  Q_GADGET
  Q_PROPERTY(double amount MEMBER amount)
  Q_PROPERTY(QString text MEMBER text)

 public:
  double amount = 0;
  // "+ 20.00 $"
  QString text;

  bool operator==(const VelmarQuickCashRow&) const = default;
};

// One entry of the app bar's actions menu.
struct VelmarActionRow {
  Q_GADGET
  Q_PROPERTY(int action MEMBER action)
  Q_PROPERTY(QString caption MEMBER caption)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(bool enabled MEMBER enabled)

 public:
  // A VelmarCheckoutActions::Action.
  int action = 0;
  QString caption;
  // The entry's lookup key; empty for none.
  QString key;
  bool enabled = true;

  bool operator==(const VelmarActionRow&) const = default;
};
