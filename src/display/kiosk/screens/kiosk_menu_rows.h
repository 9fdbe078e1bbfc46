#pragma once

#include <QMetaType>
#include <QString>

// One row of the kiosk's category column: a root category, or a second or
// third level row unfolded under it.
struct KioskCategoryRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(int level MEMBER level)
  Q_PROPERTY(double shade MEMBER shade)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(bool arrow MEMBER arrow)
  Q_PROPERTY(bool arrowUp MEMBER arrowUp)
  Q_PROPERTY(bool lastRow MEMBER lastRow)

 public:
  QString name;      // as shown
  QString picture;   // empty without one
  int level = 0;     // 0 root, 1 second, 2 third
  double shade = 0;  // share of the primary colour behind it
  bool selected = false;
  bool arrow = false;  // selected with children: the fold arrow shows
  bool arrowUp = false;
  bool lastRow = false;
  friend bool operator==(const KioskCategoryRow&, const KioskCategoryRow&) = default;
};

// One tile of the product grid.
struct KioskProductRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(bool soldOut MEMBER soldOut)

 public:
  QString name;
  QString picture;
  QString price;  // empty for a product priced 0
  bool soldOut = false;
  friend bool operator==(const KioskProductRow&, const KioskProductRow&) = default;
};

// One language chip of the grid's top bar.
struct KioskLanguageRow {
  Q_GADGET
  Q_PROPERTY(QString code MEMBER code)
  Q_PROPERTY(bool current MEMBER current)

 public:
  QString code;  // in capitals
  bool current = false;
  friend bool operator==(const KioskLanguageRow&, const KioskLanguageRow&) = default;
};

// One tile of the order panel, oldest line first.
struct KioskOrderLineRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString note MEMBER note)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(QString modifiers MEMBER modifiers)
  Q_PROPERTY(int quantity MEMBER quantity)
  Q_PROPERTY(QString total MEMBER total)
  Q_PROPERTY(bool removes MEMBER removes)
  Q_PROPERTY(bool canMore MEMBER canMore)

 public:
  QString name;
  QString note;
  QString picture;
  QString modifiers;  // "2x Cheese" a line each
  int quantity = 1;
  QString total;
  bool removes = false;  // the minus takes the line away
  bool canMore = true;   // the stock leaves room for one more
  friend bool operator==(const KioskOrderLineRow&, const KioskOrderLineRow&) = default;
};
