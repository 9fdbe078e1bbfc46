#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "core/bloc/bloc_base.h"
#include "data/models/s_modifier.h"
#include "display/inventory/modifiers/modifier_group_rows.h"
#include "display/inventory/widgets/catalogue_picker.h"
#include "domain/catalogue/modifier_list_bloc.h"
#include "domain/navigation/inventory_routes.h"

class Navigator;

// The modifier group picker ("/modifier-group-selection") over the device's
// group list: Apply hands the ticked groups back in the order they were
// ticked; a new group is made from the add tile.
//
// Lives while its page is shown; the list machine is the device's.
class ModifierGroupSelectionController : public CataloguePickerOf<SModifier, SModifier, GroupChoiceRow> {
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

  bool loading() const override { return loading_; }
  QAbstractItemModel* groups() { return rows(); }
  const std::vector<SModifier>& ticked() const { return selection(); }

  void search(const QString& text) override;
  void setSearch(const QString& text) { search(text); }
  void add() override;

 private:
  void follow(const ModifierGroupListState& state);
  const std::vector<SModifier>& shown() const override { return shown_; }
  QString idOfShown(const SModifier& group) const override { return group.id; }
  SModifier chosenOf(const SModifier& group) const override { return group; }
  GroupChoiceRow rowOf(const SModifier& group, bool ticked) const override;
  Json jsonOf(const SModifier& group) const override { return group.toJson(); }

  Services services_;
  std::vector<SModifier> shown_;
  bool loading_ = true;
  QString search_;
  Subscription subscription_;
};
