#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The rows of the Yorv pay screen's lists, as their delegates bind to them.

// A card of the pay tabs: a quick-cash amount, another payment type or a
// split option.
struct DravonPayCardRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(QString key MEMBER key)

 public:
  QString title;
  bool selected = false;
  QString key;

  bool operator==(const DravonPayCardRow&) const = default;
};

// A line of the price panel.
struct DravonPriceRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString value MEMBER value)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(bool dividerAfter MEMBER dividerAfter)

 public:
  QString title;
  QString value;
  QString key;
  bool dividerAfter = false;

  bool operator==(const DravonPriceRow&) const = default;
};

// An item of the split by items, with its modifiers' names and prices
// (an empty price for a modifier without one).
struct DravonItemRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString total MEMBER total)
  Q_PROPERTY(bool ticked MEMBER ticked)
  Q_PROPERTY(QStringList modifierNames MEMBER modifierNames)
  Q_PROPERTY(QStringList modifierPrices MEMBER modifierPrices)

 public:
  QString name;
  QString total;
  bool ticked = false;
  QStringList modifierNames;
  QStringList modifierPrices;

  bool operator==(const DravonItemRow&) const = default;
};
