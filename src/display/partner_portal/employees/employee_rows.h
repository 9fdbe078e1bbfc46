#pragma once

#include <QMetaType>
#include <QString>

// One employee of the catalogue list, as its delegate binds to it.
struct PartnerEmployeeRow {
  Q_GADGET
  Q_PROPERTY(qint64 id MEMBER id)
  Q_PROPERTY(QString email MEMBER email)
  Q_PROPERTY(QString phone MEMBER phone)
  Q_PROPERTY(QString accessType MEMBER accessType)

 public:
  qint64 id = 0;
  QString email;
  QString phone;
  QString accessType;

  bool operator==(const PartnerEmployeeRow&) const = default;
};
