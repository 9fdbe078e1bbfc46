#pragma once

#include <QMetaType>
#include <QString>

// One line of the guest's order, or one amount under it.
struct CustomerScreenAmountRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool modifier MEMBER modifier)

 public:
  QString label;
  QString amount;  // money text
  bool modifier = false;

  bool operator==(const CustomerScreenAmountRow&) const = default;
};

// One entry of the workplace chooser: "-1" removes the pairing.
struct CustomerScreenWorkplaceRow {
  Q_GADGET
  Q_PROPERTY(QString workplaceId MEMBER workplaceId)
  Q_PROPERTY(QString text MEMBER text)

 public:
  QString workplaceId;
  QString text;

  bool operator==(const CustomerScreenWorkplaceRow&) const = default;
};
