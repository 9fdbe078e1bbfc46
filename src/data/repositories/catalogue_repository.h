#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "data/repositories/db_repository.h"

struct SItem;
struct SMenu;
struct SMenus;
struct SModifier;
struct SPicture;
struct SPictures;
struct STimePrice;
struct STimePrices;
struct SUnitMeasurement;
struct TMenuItem;
struct TMenuShedule;
struct TMenuShedules;
struct TTimePriceAp;
struct TTimePriceAps;

// The catalogue: items, categories, modifiers, pictures, menus and time prices.
class CatalogueRepository : public virtual DBRepository {
 public:
  // reads of the local catalogue
  virtual QCoro::Task<std::optional<SItem>> getItemById(QString id) = 0;
  virtual QCoro::Task<std::vector<SItem>> getItemsByParentId(QString parentId) = 0;
  virtual QCoro::Task<std::vector<SItem>> getCatalogsById(QString id) = 0;
  virtual QCoro::Task<std::vector<SItem>> getItemsWithPictureJoin(QString parentId) = 0;
  virtual QCoro::Task<std::vector<SItem>> getItemsWithSeacrh(QString search) = 0;
  virtual QCoro::Task<std::vector<SItem>> getItemsWithShtrih(QString code) = 0;
  virtual QCoro::Task<std::vector<SItem>> getCustomItems() = 0;
  virtual QCoro::Task<std::vector<SItem>> getAllCatalogItems() = 0;
  virtual QCoro::Task<std::vector<SItem>> getItems() = 0;
  virtual QCoro::Task<std::vector<SItem>> getItemsWhere(std::function<bool(SItem&)> keep) = 0;
  virtual QCoro::Task<SPictures> getPicturesByItemId(QString itemId) = 0;
  virtual QCoro::Task<std::vector<SUnitMeasurement>> getLocalSUnitMeaseruments() = 0;
  virtual QCoro::Task<std::vector<SModifier>> getModifiersByItemId(QString itemId, QString parentId) = 0;
  virtual QCoro::Task<std::vector<SModifier>> getModifiersGroups(QString itemId, QString parentId) = 0;
  virtual QCoro::Task<std::vector<SModifier>> getModifiersGroupsByItemId(QString id) = 0;
  virtual QCoro::Task<std::vector<SModifier>> getModifiersByGroupId(QString groupId) = 0;
  virtual QCoro::Task<std::vector<SModifier>> getModifiersGroupById(QString groupId) = 0;
  virtual QCoro::Task<std::vector<SModifier>> getAllModifiersGroups() = 0;
  virtual QCoro::Task<std::vector<SModifier>> getModifiersGroupByItemId(QString itemId) = 0;
  // The id of the link of the item and the group; "" when there is none.
  virtual QCoro::Task<QString> getModifiersItemsIdByItemId(QString itemId, QString groupId) = 0;
  virtual QCoro::Task<std::vector<SItem>> getModifiersGroupItemsAndCategories(QString groupId,
                                                                              QString markDeleted) = 0;
  virtual QCoro::Task<std::vector<SItem>> getItemsByModifierId(QString itemId) = 0;
  virtual QCoro::Task<std::vector<SItem>> getItemsByGuid() = 0;
  // Live child modifiers of groups linked to an item that stand for no item:
  // rows of id, name, group_id and group_name, by group name.
  virtual QCoro::Task<Rows> getModifiersWithoutItem() = 0;
  // Every live menu of the sales point with each of its schedule windows.
  virtual QCoro::Task<SMenus> getMenus(QString apid) = 0;
  virtual QCoro::Task<SMenus> getAllMenus() = 0;
  virtual QCoro::Task<std::vector<SItem>> getItemsWithMenu(QString menuId) = 0;
  virtual QCoro::Task<std::vector<SItem>> getItemsByMenuId(QString menuId) = 0;
  virtual QCoro::Task<std::vector<SItem>> getTMenuItemsItemsByItemId(QString itemId) = 0;
  virtual QCoro::Task<STimePrices> getAllSTimePriceList() = 0;
  virtual QCoro::Task<STimePrices> getTimePriceById(QString id) = 0;
  virtual QCoro::Task<STimePrices> getSTimePriceListByMenuId(QString menuId) = 0;
  virtual QCoro::Task<TTimePriceAps> getTTimePriceApsBySTimePriceId(QString timePriceId) = 0;
  virtual QCoro::Task<TMenuShedules> getTMenuSchedulesByMenuId(QString menuId) = 0;
  // catalogue rows created on the back office, each read back as its record
  virtual QCoro::Task<std::optional<SItem>> createSItem(Row row) = 0;
  virtual QCoro::Task<std::optional<SPicture>> createSPicture(Row row) = 0;
  virtual QCoro::Task<std::optional<STimePrice>> createSTimePrice(Row row) = 0;
  virtual QCoro::Task<std::optional<TMenuItem>> createTMenuItem(Row row) = 0;
  virtual QCoro::Task<std::optional<TMenuShedule>> createTMenuSchedule(Row row) = 0;
  virtual QCoro::Task<std::optional<TTimePriceAp>> createTimePriceAp(Row row) = 0;
  virtual QCoro::Task<std::optional<SMenu>> createMenu(Row row) = 0;
};
