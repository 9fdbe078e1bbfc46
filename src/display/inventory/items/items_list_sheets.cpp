/*
 * Backs the two sheets of the items list, one for filters and one for visible columns. Each copies
 * the list's current settings when made and changes only that copy, so closing a sheet without
 * confirming leaves the list as it was. showItems() and apply() send the working values to the
 * list as one event each.
 */
#include "display/inventory/items/items_list_sheets.h"

#include <algorithm>

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "display/inventory/items/catalogue_item_cells.h"

namespace {

// A price bound as typed: none when empty or not a number.
std::optional<double> priceBound(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QString boundText(const std::optional<double>& bound) { return bound ? json::doubleText(*bound) : QString(); }

}  // namespace

ItemsFilterSheet::ItemsFilterSheet(std::shared_ptr<ItemsListBloc> items, QObject* parent)
    : QObject(parent), items_(std::move(items)) {
  if (!items_) return;
  categoryChoices_ = items_->categories();
  direction_ = items_->sortState();
  categoryId_ = items_->filterCategoryId();
  const auto [min, max] = items_->priceRange();
  minText_ = boundText(min);
  maxText_ = boundText(max);
}

// The order is a contract with setDirection(), which casts the index to ItemsListSortState: 0
// ascending, 1 descending, 2 default.
QStringList ItemsFilterSheet::directions() const {
  const AppLocalizations& tr = AppLocalizations::instance();
  return {tr.text(u"inventoryFilterAscendingByName"), tr.text(u"inventoryFilterDescendingByName"),
          tr.text(u"inventoryFilterDefaultName")};
}

QStringList ItemsFilterSheet::categories() const {
  QStringList names{AppLocalizations::instance().text(u"inventoryFilterDefault")};
  for (const SItem& c : categoryChoices_) names << c.name;
  return names;
}

void ItemsFilterSheet::setDirection(int index) {
  if (index < 0 || index > 2) return;
  direction_ = static_cast<ItemsListSortState>(index);
  emit changed();
}

// Index 0 is the default entry, so categories are shifted by one: the third is 3 here and
// categoryChoices_[2] in setCategory(). An id no longer among the choices also gives 0.
int ItemsFilterSheet::category() const {
  if (!categoryId_) return 0;
  for (size_t i = 0; i < categoryChoices_.size(); ++i) {
    if (categoryChoices_[i].id == *categoryId_) return static_cast<int>(i) + 1;
  }
  return 0;
}

void ItemsFilterSheet::setCategory(int index) {
  if (index < 0 || index > static_cast<int>(categoryChoices_.size())) return;
  if (index == 0) {
    categoryId_.reset();
  } else {
    categoryId_ = categoryChoices_[static_cast<size_t>(index) - 1].id;
  }
  emit changed();
}

// Unchanged text returns without a signal, so a field bound both ways does not echo its own edit.
void ItemsFilterSheet::setMinText(const QString& text) {
  if (text == minText_) return;
  minText_ = text;
  emit changed();
}

void ItemsFilterSheet::setMaxText(const QString& text) {
  if (text == maxText_) return;
  maxText_ = text;
  emit changed();
}

void ItemsFilterSheet::setShowDeleted(bool on) {
  if (on == showDeleted_) return;
  showDeleted_ = on;
  emit changed();
}

bool ItemsFilterSheet::showItems() {
  const std::optional<double> min = priceBound(minText_);
  const std::optional<double> max = priceBound(maxText_);
  // Bounds such as 10 to 5 send nothing and return false. Equal bounds pass, as does a single one.
  if (min && max && *min > *max) return false;
  if (!items_) return true;
  // A category the list no longer has filters nothing.
  std::optional<QString> categoryId;
  if (category() > 0) categoryId = categoryId_;
  items_->add(ItemsListFilterEvent{categoryId, direction_, min, max, showDeleted_});
  return true;
}

ItemsColumnsSheet::ItemsColumnsSheet(std::shared_ptr<ItemsListBloc> items, QObject* parent)
    : QObject(parent), items_(std::move(items)) {
  if (items_) working_ = items_->visibleFields();
  showChoices();
}

// The choices follow allFields(), not the order of working_, so a row keeps its place when
// toggled.
void ItemsColumnsSheet::showChoices() {
  std::vector<ItemsColumnChoice> choices;
  for (const ItemsListFields field : CatalogueItemCells::allFields()) {
    choices.push_back(ItemsColumnChoice{CatalogueItemCells::key(field), CatalogueItemCells::label(field),
                                        std::find(working_.begin(), working_.end(), field) != working_.end(),
                                        field == ItemsListFields::name});
  }
  rows_.updateRecords(std::move(choices));
}

void ItemsColumnsSheet::toggle(const QString& key) {
  const std::optional<ItemsListFields> field = CatalogueItemCells::fieldOf(key);
  // The name column cannot be switched off; unknown keys are ignored too.
  if (!field || *field == ItemsListFields::name) return;
  const auto held = std::find(working_.begin(), working_.end(), *field);
  if (held != working_.end()) {
    working_.erase(held);
  } else {
    // A column switched off and on again moves to the end of working_, and apply() sends it in
    // that order.
    working_.push_back(*field);
  }
  showChoices();
  emit changed();
}

void ItemsColumnsSheet::apply() {
  if (items_) items_->add(ItemsListVisibleSettingsEvent{working_});
}
