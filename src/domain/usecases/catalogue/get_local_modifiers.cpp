#include "domain/usecases/catalogue/get_local_modifiers.h"

#include "data/repositories/catalogue_repository.h"

GetLocalModifiers::GetLocalModifiers(std::shared_ptr<CatalogueRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SModifier>> GetLocalModifiers::getModifiersByItemId(QString itemId, QString parentId) {
  return repository_->getModifiersByItemId(itemId, parentId);
}
QCoro::Task<std::vector<SModifier>> GetLocalModifiers::getModifiersGroups(QString itemId, QString parentId) {
  return repository_->getModifiersGroups(itemId, parentId);
}
QCoro::Task<std::vector<SModifier>> GetLocalModifiers::getModifiersGroupsByItemId(QString id) {
  return repository_->getModifiersGroupsByItemId(id);
}
QCoro::Task<std::vector<SModifier>> GetLocalModifiers::getModifiersByGroupId(QString groupId) {
  return repository_->getModifiersByGroupId(groupId);
}
QCoro::Task<std::vector<SModifier>> GetLocalModifiers::getModifiersGroupById(QString groupId) {
  return repository_->getModifiersGroupById(groupId);
}
QCoro::Task<std::vector<SModifier>> GetLocalModifiers::getAllModifiersGroups() {
  return repository_->getAllModifiersGroups();
}
QCoro::Task<QString> GetLocalModifiers::getModifiersItemsIdByItemId(QString itemId, QString groupId) {
  return repository_->getModifiersItemsIdByItemId(itemId, groupId);
}

GetLocalSModifier::GetLocalSModifier(std::shared_ptr<CatalogueRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SModifier>> GetLocalSModifier::getModifiersGroupByItemId(QString itemId) {
  return repository_->getModifiersGroupByItemId(itemId);
}
