#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>

#include <optional>
#include <vector>

#include "data/models/partner_portal_access_type.h"
#include "display/partner_portal/access_types/access_type_rows.h"
#include "ui_kit/record_list_model.h"

// What a save hands on: the whole tree as edited and the name.
struct PartnerAccessTypeFormResult {
  PartnerAccessGroups groups;
  QString name;
};

// The permission form's working copy: the name and the tree, taken once
// from what the page first gives and kept through the page's own changes
// (its saving veil, an error), so that the user's edits survive them. Each
// edit replaces one group; the rows of that group alone are redrawn.
class PartnerAccessTypeFormModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the access-type pages")
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  // Shown once a save was asked: a title of blanks names no access type.
  Q_PROPERTY(QString nameError READ nameError NOTIFY nameChanged)

 public:
  PartnerAccessTypeFormModel(std::optional<QString> initialName, PartnerAccessGroups groups,
                             QObject* parent = nullptr);

  QString name() const { return name_; }
  void setName(const QString& name);
  QAbstractItemModel* rows() { return &rows_; }
  const PartnerAccessGroups& groups() const { return groups_; }

  // A header's switch: a group with nothing allowed allows every access; a
  // group fully or partly allowed is cleared.
  Q_INVOKABLE void tapHeader(int group);
  Q_INVOKABLE void tapAccess(int group, int access);
  // The tree as it stands (its groups shared, not copied) and the name.
  PartnerAccessTypeFormResult submit() const { return {groups_, name_}; }
  QString nameError() const;
  // The name or a right differs from what the form opened with.
  bool changed() const;
  // Shows the name's error from now on; true when there is none to send.
  bool acceptName();

 Q_SIGNALS:
  void nameChanged();

 private:
  void replaceGroup(int index, PartnerAccessGroup group);
  std::vector<PartnerAccessFormRow> rowsOf(int index) const;

  QString name_;
  bool nameChecked_ = false;
  PartnerAccessGroups groups_;
  const QString openedName_;
  const std::vector<bool> openedRights_;
  std::vector<int> firstRow_;  // of each group
  RecordListModel<PartnerAccessFormRow> rows_;
};
