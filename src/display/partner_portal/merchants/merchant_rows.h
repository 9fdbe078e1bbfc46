#pragma once

#include <QMetaType>
#include <QString>

// One merchant account of the catalogue as its table row and card bind to it.
struct MerchantRow {
  Q_GADGET
  Q_PROPERTY(qint64 id MEMBER id)
  Q_PROPERTY(QString username MEMBER username)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString partner MEMBER partner)
  Q_PROPERTY(QString accountInfo MEMBER accountInfo)

 public:
  qint64 id = 0;
  QString username;
  QString name;
  QString partner;  // the owner's username
  QString accountInfo;

  bool operator==(const MerchantRow&) const = default;
};
