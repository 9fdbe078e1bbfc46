#pragma once

#include <QMetaType>
#include <QString>

// The rows of the second edition's checkout lists, as their delegates bind
// to them.

// One row of the check list: a heading, a band, a line with its amount, a
// modifier, a note under a line, a discount under a line, a figure of the
// totals, a divider, or the space kept free for the footer.
struct QuendaCheckRow {
  Q_GADGET
  Q_PROPERTY(Kind kind MEMBER kind)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(QString secondAmount MEMBER secondAmount)
  Q_PROPERTY(bool bold MEMBER bold)
  Q_PROPERTY(bool struck MEMBER struck)
  Q_PROPERTY(bool faded MEMBER faded)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(bool indented MEMBER indented)
  Q_PROPERTY(QString lineId MEMBER lineId)

 public:
  enum class Kind { Heading, Band, Line, Modifier, Note, Discount, Figure, Divider, Space };
  Q_ENUM(Kind)

  Kind kind = Kind::Figure;
  QString text;
  QString amount;
  // A discount's percent under its amount.
  QString secondAmount;
  bool bold = false;
  bool struck = false;
  bool faded = false;
  bool selected = false;
  bool indented = false;
  // The line a tap selects; empty for every other row.
  QString lineId;

  bool operator==(const QuendaCheckRow&) const = default;
};

// One figure of the check's footer.
struct QuendaFooterRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool faded MEMBER faded)

 public:
  QString label;
  QString amount;
  bool faded = false;

  bool operator==(const QuendaFooterRow&) const = default;
};

// One split check's card in the portrait strip: its number and its own
// figure, what was paid on it and what it still owes.
struct QuendaSplitCardRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString total MEMBER total)
  Q_PROPERTY(QString paid MEMBER paid)
  Q_PROPERTY(QString remaining MEMBER remaining)
  Q_PROPERTY(bool active MEMBER active)
  Q_PROPERTY(bool done MEMBER done)

 public:
  QString title;
  QString total;
  QString paid;
  QString remaining;
  bool active = false;
  // Nothing left on it: drawn faded under a check mark.
  bool done = false;

  bool operator==(const QuendaSplitCardRow&) const = default;
};

// One quick-cash button.
struct QuendaQuickCashRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(double amount MEMBER amount)

 public:
  QString label;
  double amount = 0;

  bool operator==(const QuendaQuickCashRow&) const = default;
};
