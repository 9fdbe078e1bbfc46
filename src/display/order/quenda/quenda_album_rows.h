#pragma once

#include <QMetaType>
#include <QString>

// One seat tab of the seat strip ("All Seats" or a numbered seat): its
// label, its place in the order's seat labels and whether it is the
// current seat.
struct QuendaSeatTabRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(int index MEMBER index)
  Q_PROPERTY(bool allSeats MEMBER allSeats)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString label;
  int index = 0;
  bool allSeats = false;
  bool selected = false;

  bool operator==(const QuendaSeatTabRow&) const = default;
};

// One entry of the header's category row or the bottom strip of category
// tiles; a top entry with `dropDown` opens the menus instead of selecting
// itself.
struct QuendaCategoryRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(bool dropDown MEMBER dropDown)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString id;
  QString name;
  QString picture;
  bool dropDown = false;
  bool selected = false;

  bool operator==(const QuendaCategoryRow&) const = default;
};
