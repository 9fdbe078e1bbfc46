#pragma once

#include <QMetaType>
#include <QString>

#include <functional>
#include <vector>

#include "core/json/json.h"
#include "domain/navigation/inventory_routes.h"
#include "domain/usecases/catalogue/inventory_common_functions.h"

// One modifier group linked to an item or a category, as its editor lists it.
struct LinkedGroupRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(QString min MEMBER min)
  Q_PROPERTY(QString max MEMBER max)

 public:
  QString name;
  QString price;
  QString min;
  QString max;
  bool operator==(const LinkedGroupRow&) const = default;
};

// The editing of an item's or a category's list of modifier groups: what
// the list shows, the picker that replaces it, and the moves within it.
namespace LinkedModifierGroups {

std::vector<LinkedGroupRow> rows(const ModifierGroupEntries& groups);

// The group picker opened over the current list; `applied` gets the list it
// hands back (rows it cannot read are left out).
ModifiersGroupSelectionRouteArgs pickerArgs(const ModifierGroupEntries& groups,
                                            std::function<void(ModifierGroupEntries)> applied);

// False (the list unchanged) for a position outside it.
bool remove(ModifierGroupEntries& groups, int index);
bool move(ModifierGroupEntries& groups, int from, int to);

// The group editor on one listed group, or on a new group copied from it;
// none for a position outside the list.
std::optional<AddEditModifierGroupRouteArgs> editorArgs(const ModifierGroupEntries& groups, int index,
                                                        bool copy = false);

}  // namespace LinkedModifierGroups
