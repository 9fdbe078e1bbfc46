#pragma once

#include <QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_modifier.h"

class CatalogueRepository;

// Modifier reads of the order engine, the kiosk and the modifier editor.
class GetLocalModifiers {
 public:
  explicit GetLocalModifiers(std::shared_ptr<CatalogueRepository> repository);

  // The modifiers offered through the item itself and through its category.
  QCoro::Task<std::vector<SModifier>> getModifiersByItemId(QString itemId, QString parentId);
  QCoro::Task<std::vector<SModifier>> getModifiersGroups(QString itemId, QString parentId);
  QCoro::Task<std::vector<SModifier>> getModifiersGroupsByItemId(QString id);
  QCoro::Task<std::vector<SModifier>> getModifiersByGroupId(QString groupId);
  QCoro::Task<std::vector<SModifier>> getModifiersGroupById(QString groupId);
  QCoro::Task<std::vector<SModifier>> getAllModifiersGroups();
  QCoro::Task<QString> getModifiersItemsIdByItemId(QString itemId, QString groupId);

 private:
  std::shared_ptr<CatalogueRepository> repository_;
};

// The modifier rows that point to a mirror item.
class GetLocalSModifier {
 public:
  explicit GetLocalSModifier(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<std::vector<SModifier>> getModifiersGroupByItemId(QString itemId);

 private:
  std::shared_ptr<CatalogueRepository> repository_;
};
