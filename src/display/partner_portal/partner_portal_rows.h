#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The rows of the portal's lists, as their delegates bind to them.

// One partner of the catalogue tree, flattened depth first. `shown` is false
// while an owner above it is collapsed; the row then folds away.
struct PartnerTreeRow {
  Q_GADGET
  Q_PROPERTY(qint64 id MEMBER id)
  Q_PROPERTY(QString username MEMBER username)
  Q_PROPERTY(int depth MEMBER depth)
  Q_PROPERTY(int index MEMBER index)
  Q_PROPERTY(bool hasSubpartners MEMBER hasSubpartners)
  Q_PROPERTY(bool expanded MEMBER expanded)
  Q_PROPERTY(bool shown MEMBER shown)
  Q_PROPERTY(bool active MEMBER active)

 public:
  qint64 id = 0;
  QString username;
  int depth = 0;
  int index = 0;
  bool hasSubpartners = false;
  bool expanded = false;
  bool shown = true;
  bool active = false;

  bool operator==(const PartnerTreeRow&) const = default;
};

// One search hit with its owners, the top-level one first.
struct PartnerSearchRow {
  Q_GADGET
  Q_PROPERTY(qint64 id MEMBER id)
  Q_PROPERTY(QString username MEMBER username)
  Q_PROPERTY(QStringList owners MEMBER owners)
  Q_PROPERTY(bool active MEMBER active)

 public:
  qint64 id = 0;
  QString username;
  QStringList owners;
  bool active = false;

  bool operator==(const PartnerSearchRow&) const = default;
};
