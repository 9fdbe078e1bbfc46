#pragma once

#include <QMetaType>
#include <QString>

// One tip preset's tile on the kiosk's tips page.
struct KioskTipTileRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString name;    // upper-cased
  QString amount;  // the money it adds, empty for a preset that adds none
  bool selected = false;
  friend bool operator==(const KioskTipTileRow&, const KioskTipTileRow&) = default;
};
