#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/s_modifier.h"
#include "display/inventory/modifiers/modifier_group_rows.h"
#include "display/page_ports.h"
#include "domain/catalogue/modifier_list_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/lists/record_list_controller.h"

class AccessPinPort;
class AddEditModifierGroupBloc;
class Navigator;

// The modifiers dashboard ("/modifiers-dashboard") over the device's group
// list: search, the chosen columns, a new group, and each group's edit, copy
// and delete. A delete asks first and then the "s_modifier" access PIN; its
// end is told in a snack bar, a failure with its reason. Reaching the end
// of a page that scrolls brings the next groups. The groups show on the
// kit's list page, which asks for their load as it opens.
//
// Lives while its page is shown; the machines are the device's.
class ModifiersDashboardController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the modifiers dashboard")
  Q_PROPERTY(bool loading READ loading NOTIFY groupsChanged)
  Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)
  Q_PROPERTY(QAbstractItemModel* groups READ groups CONSTANT)
  // The list page's face of the groups: status, search, rows.
  Q_PROPERTY(RecordListController* list READ list CONSTANT)
  // The shown columns by key ("name", "price", "min", "max"), in their order.
  Q_PROPERTY(QStringList columns READ columns NOTIFY groupsChanged)

 public:
  struct Services : PagePorts {
    std::shared_ptr<ModifierListBloc> list;
    std::shared_ptr<AddEditModifierGroupBloc> groupEditor;
    // Shows a snack bar: `good` for a done delete, otherwise a failure.
    std::function<void(const QString& text, bool good)> snack;
    std::function<void()> openMenu;
    // 1 + "increase_price_percent" / 100: the list's prices show as stored.
    double priceFactor = 1;
    // Off where the page around the list asks for the load itself.
    bool loadOnOpen = true;
  };

  explicit ModifiersDashboardController(Services services, QObject* parent = nullptr);
  ~ModifiersDashboardController() override;

  bool loading() const;
  bool deleting() const { return deleting_; }
  QAbstractItemModel* groups() { return binding_ ? binding_->rows() : nullptr; }
  RecordListController* list() { return binding_.get(); }
  QStringList columns() const;
  const std::vector<SModifier>& shown() const;

  Q_INVOKABLE bool shows(const QString& key) const { return columns().contains(key); }
  Q_INVOKABLE void setSearch(const QString& text);
  Q_INVOKABLE void addGroup();
  Q_INVOKABLE void editGroup(int row);
  Q_INVOKABLE void copyGroup(int row);
  Q_INVOKABLE void deleteGroup(int row);
  // The chooser's choice by key; the name always stays, first.
  Q_INVOKABLE void applyColumns(const QStringList& keys);
  // The page moved to `position` of its largest `largest`: at the end of a
  // page that scrolls, the next groups are asked for.
  Q_INVOKABLE void scrolled(double position, double largest);
  Q_INVOKABLE void openMenu();
  // Asks the access PIN and deletes the group: true once deleted.
  QCoro::Task<bool> deleteNow(SModifier group);

 signals:
  void groupsChanged();
  void deletingChanged();

 private:
  void setDeleting(bool on);
  const SModifier* groupAt(int row) const;

  Services services_;
  bool deleting_ = false;
  std::unique_ptr<RecordListBinding<SModifier, GroupModifierRow>> binding_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
