#pragma once

#include <QMetaType>
#include <QString>

// One percentage preset as the tips page shows it.
struct TipPresetRow {
  Q_GADGET
  Q_PROPERTY(QString tipId MEMBER tipId)
  Q_PROPERTY(QString tipName MEMBER tipName)
  Q_PROPERTY(QString amountText MEMBER amountText)
  Q_PROPERTY(bool chosen MEMBER chosen)

 public:
  QString tipId;
  QString tipName;
  // The preset's share of the order amount, with the currency mark.
  QString amountText;
  bool chosen = false;

  bool operator==(const TipPresetRow&) const = default;
};
