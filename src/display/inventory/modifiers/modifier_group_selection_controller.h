#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "core/bloc/bloc_base.h"
#include "data/models/s_modifier.h"
#include "display/inventory/modifiers/modifier_group_rows.h"
#include "display/inventory/widgets/picker_ticks.h"
#include "domain/catalogue/modifier_list_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "ui_kit/record_list_model.h"

class Navigator;

// The modifier group picker ("/modifier-group-selection") over the device's
// group list: search, tick groups, make a new one, and Apply hands the
// ticked groups back in the order they were ticked; back hands nothing.
// Select-all acts on the groups shown only.
//
// Lives while its page is shown; the list machine is the device's.
class ModifierGroupSelectionController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the modifier group picker")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(bool loading READ loading NOTIFY groupsChanged)
  Q_PROPERTY(QAbstractItemModel* groups READ groups CONSTANT)
  Q_PROPERTY(bool allTicked READ allTicked NOTIFY groupsChanged)
  Q_PROPERTY(QString search READ search NOTIFY searchChanged)

 public:
  struct Services {
    std::shared_ptr<ModifierListBloc> list;
    Navigator* navigator = nullptr;
    // 1 + "increase_price_percent" / 100: the list's prices show as stored.
    double priceFactor = 1;
  };

  ModifierGroupSelectionController(Services services, ModifiersGroupSelectionRouteArgs args,
                                   QObject* parent = nullptr);
  ~ModifierGroupSelectionController() override;

  QString title() const { return args_.appBarTitle; }
  bool loading() const { return loading_; }
  QAbstractItemModel* groups() { return &rows_; }
  bool allTicked() const;
  QString search() const { return search_; }
  const std::vector<SModifier>& ticked() const { return ticks_.chosen(); }

  Q_INVOKABLE void toggle(int row);
  Q_INVOKABLE void setAllTicked(bool on);
  Q_INVOKABLE void setSearch(const QString& text);
  Q_INVOKABLE void addGroup();
  Q_INVOKABLE void apply();
  Q_INVOKABLE void back();

 signals:
  void groupsChanged();
  void searchChanged();

 private:
  void follow(const ModifierGroupListState& state);
  void show();

  Services services_;
  ModifiersGroupSelectionRouteArgs args_;
  std::vector<SModifier> shown_;
  PickerTicks<SModifier> ticks_;
  bool loading_ = true;
  QString search_;
  RecordListModel<GroupChoiceRow> rows_;
  Subscription subscription_;
};
