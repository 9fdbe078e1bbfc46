#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The rows of the Vantor checkout's lists, as their delegates bind to them.

// One key of the amount pad.
struct VantorKeyRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(Kind kind MEMBER kind)
  Q_PROPERTY(bool blank MEMBER blank)
  // The key's face: the card key light, digits and editing keys grey, the
  // others dark.
  Q_PROPERTY(bool light READ light)
  Q_PROPERTY(bool grey READ grey)

 public:
  enum class Kind { Digit, QuickCash, Clear, Back, Card, Cash, Wallet, Split };
  Q_ENUM(Kind)

  QString label;
  Kind kind = Kind::Digit;
  // A quick-cash key without an amount: empty space that takes no tap.
  bool blank = false;
  bool light() const { return kind == Kind::Card; }
  bool grey() const { return kind == Kind::Digit || kind == Kind::Clear || kind == Kind::Back; }
  bool operator==(const VantorKeyRow&) const = default;
};

// One "Split by N" tile with the amount its tap enters.
struct VantorSplitRow {
  Q_GADGET
  Q_PROPERTY(int parts MEMBER parts)
  Q_PROPERTY(QString amount MEMBER amount)

 public:
  int parts = 2;
  QString amount;
  bool operator==(const VantorSplitRow&) const = default;
};

// One payment-type button of the options column.
struct VantorPaymentTypeRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(bool wide MEMBER wide)

 public:
  QString name;
  bool wide = false;
  bool operator==(const VantorPaymentTypeRow&) const = default;
};

// One line of the check, or a modifier under it.
struct VantorLineRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString quantity MEMBER quantity)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool modifier MEMBER modifier)
  Q_PROPERTY(bool sent MEMBER sent)
  // The last row of a group of lines sent together: a gap follows it.
  Q_PROPERTY(bool groupEnd MEMBER groupEnd)

 public:
  QString name;
  QString quantity;
  QString amount;
  bool modifier = false;
  bool sent = false;
  bool groupEnd = false;
  bool operator==(const VantorLineRow&) const = default;
};

// One line of the check review: the quantity with its fraction, the name,
// the line's sum, and the modifiers' names under it.
struct VantorReviewRow {
  Q_GADGET
  Q_PROPERTY(QString quantity MEMBER quantity)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(QStringList modifiers MEMBER modifiers)

 public:
  QString quantity;
  QString name;
  QString amount;
  QStringList modifiers;
  bool operator==(const VantorReviewRow&) const = default;
};

// A tax or fee of the payment summary under its label: one included in the
// prices, a fee added to them, or the payment fee.
struct VantorChargeRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString amount MEMBER amount)

 public:
  QString label;
  QString amount;
  bool operator==(const VantorChargeRow&) const = default;
};
