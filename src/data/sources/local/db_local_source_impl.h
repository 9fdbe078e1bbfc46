#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/sources/local/db_local_source.h"

struct CBaseConfig;
struct NotificationFilter;
struct TItemPrinters;
struct TTax;
struct TTaxRelations;
struct SClient;
struct SNotification;
struct STypesPayment;
struct SNDSType;
struct SPaymentDevice;
struct SPrinter;
struct STip;
struct IArea;
struct IAreaObject;
struct SLocation;
struct SObjectWithOrderId;
struct SItem;
struct SModifier;
struct SMenus;
struct SPictures;
struct STimePrices;
struct SUnitMeasurement;
struct TMenuShedules;
struct TTimePriceAps;
struct SEmployee;
struct SPosition;
struct SAutomatedPoint;
struct SAutomatedPoints;
struct SObject;
struct CustomerScreenWorkplaceModel;

// Every SELECT over the local database and the generic writers of reference
// rows. Conditions and orders passed as text are built by the calling use
// case from the system's own constant text; values always travel as bound
// arguments.
//
// Members are grouped by area; each area's members are defined in its own
// source file (db_local_source_impl_<area>.cpp).
class DBLocalSourceImpl : public DBLocalSource {
 public:
  // --- generic table access (db_local_source_impl.cpp) ---
  // The tables whose rows getRowById turns into records.
  static const QStringList& tablesWithReader();

  QCoro::Task<Rows> getLocalTable(QString table, QString condition = {}, QString order = {},
                                  Json args = Json::array());
  // The row of `table` with `id`, for the tables that have a record reader;
  // none for any other table or when there is no such row.
  QCoro::Task<std::optional<Row>> getRowById(QString id, QString table);
  // The sync writer: keeps the columns the local table has and replaces the
  // rows by key, all in one transaction.
  QCoro::Task<> updateTable(QString table, Rows rows);
  // The same for pulled rows.
  QCoro::Task<> updateTable(QString table, RowBatch rows);
  // Both pass a failed write on to the caller.
  QCoro::Task<> updateRow(Row values, QString id, QString table);
  QCoro::Task<> deleteRow(QString id, QString table);

  // --- settings (db_local_source_impl.cpp) ---
  QCoro::Task<std::vector<CBaseConfig>> getSettingByName(QString key, std::optional<QString> apid = {},
                                                         bool withoutWpId = false,
                                                         std::optional<QString> wpId = {});
  QCoro::Task<std::vector<CBaseConfig>> getSettingByApidAndName(QString wpId, QString key, QString apid);
  QCoro::Task<std::vector<CBaseConfig>> getAllLocalSettingsByName(QString key);
  // --- catalogue (db_local_source_impl_catalogue.cpp) ---
  // Priced reads apply the price-increase factor (OrderUtils::parseItems);
  // the sales point is the preference "apid" ("0" when absent).
  QCoro::Task<std::optional<SItem>> getItemById(QString id);
  QCoro::Task<std::vector<SItem>> getItemsByParentId(QString parentId);
  QCoro::Task<std::vector<SItem>> getCatalogsById(QString id);
  // The menu grid of a category: sub-categories first, the time price in
  // force (terminal's local time) as temp_price, live barcodes joined by ",".
  QCoro::Task<std::vector<SItem>> getItemsWithPictureJoin(QString parentId);
  QCoro::Task<std::vector<SItem>> getItemsWithSeacrh(QString search);
  QCoro::Task<std::vector<SItem>> getItemsWithShtrih(QString code);
  QCoro::Task<std::vector<SItem>> getCustomItems();
  QCoro::Task<std::vector<SItem>> getAllCatalogItems();
  // Every item merged with its newest stop-list row, picture and barcodes.
  QCoro::Task<std::vector<SItem>> getItems();
  // The same, only the items `keep` accepts once merged; it may mark them.
  QCoro::Task<std::vector<SItem>> getItemsWhere(std::function<bool(SItem&)> keep);
  QCoro::Task<SPictures> getPicturesByItemId(QString itemId);
  QCoro::Task<std::vector<SUnitMeasurement>> getLocalSUnitMeaseruments();
  QCoro::Task<std::vector<SModifier>> getModifiersByItemId(QString itemId, QString parentId);
  QCoro::Task<std::vector<SModifier>> getModifiersGroups(QString itemId, QString parentId);
  QCoro::Task<std::vector<SModifier>> getModifiersGroupsByItemId(QString id);
  QCoro::Task<std::vector<SModifier>> getModifiersByGroupId(QString groupId);
  QCoro::Task<std::vector<SModifier>> getModifiersGroupById(QString groupId);
  QCoro::Task<std::vector<SModifier>> getAllModifiersGroups();
  QCoro::Task<std::vector<SModifier>> getModifiersGroupByItemId(QString itemId);
  // The id of the link of the item and the group; "" when there is none.
  QCoro::Task<QString> getModifiersItemsIdByItemId(QString itemId, QString groupId);
  QCoro::Task<std::vector<SItem>> getModifiersGroupItemsAndCategories(QString groupId, QString markDeleted);
  QCoro::Task<std::vector<SItem>> getItemsByModifierId(QString itemId);
  // The hidden modifier category.
  QCoro::Task<std::vector<SItem>> getItemsByGuid();
  // One row (id, name, group_id, group_name) per live child modifier, of a
  // live group linked to an item, that is no group itself and stands for no
  // item, by group name.
  QCoro::Task<Rows> getModifiersWithoutItem();
  // Every live menu of the sales point with each of its schedule windows.
  QCoro::Task<SMenus> getMenus(QString apid);
  QCoro::Task<SMenus> getAllMenus();
  QCoro::Task<std::vector<SItem>> getItemsWithMenu(QString menuId);
  QCoro::Task<std::vector<SItem>> getItemsByMenuId(QString menuId);
  QCoro::Task<std::vector<SItem>> getTMenuItemsItemsByItemId(QString itemId);
  QCoro::Task<STimePrices> getAllSTimePriceList();
  QCoro::Task<STimePrices> getTimePriceById(QString id);
  QCoro::Task<STimePrices> getSTimePriceListByMenuId(QString menuId);
  QCoro::Task<TTimePriceAps> getTTimePriceApsBySTimePriceId(QString timePriceId);
  QCoro::Task<TMenuShedules> getTMenuSchedulesByMenuId(QString menuId);

  // --- venue (db_local_source_impl_venue.cpp) ---
  // Live rooms (only id and name are read).
  QCoro::Task<std::vector<SLocation>> getLocations();
  // The first active, horizontal plan stored for the room; the empty plan
  // when there is none or a stored plan cannot be read.
  QCoro::Task<IArea> getArea(QString roomId);
  // Keyed by room id, so that two rooms of the same name keep their own plans.
  QCoro::Task<std::map<QString, std::vector<IAreaObject>>> getAreaObjects(bool tableIdNotNull = true);
  QCoro::Task<std::map<QString, std::pair<double, double>>> getAreasSize();
  // Live tables with their room and the plan object that draws them.
  QCoro::Task<std::vector<SObjectWithOrderId>> getTablesWithLocationJoin();

  // Live sales points; an empty list when the read fails.
  QCoro::Task<SAutomatedPoints> getAllSAPs();
  // The sales point with the id, deleted or not; none when missing or failed.
  QCoro::Task<std::optional<SAutomatedPoint>> getSAPBySAPID(QString id);
  // Rooms with the number of their live tables; `condition` (may be empty)
  // with its values bound from `args`.
  QCoro::Task<std::vector<SLocation>> getLocalLocationsWithTablesCount(QString condition, Json args = Json::array());
  QCoro::Task<std::optional<SObject>> getTableByObjectId(QString id);
  // Every live workplace once, whether its sales point exists or not.
  QCoro::Task<std::vector<CustomerScreenWorkplaceModel>> getWorkplacesForCustomerScreen();
  // (the four above: db_local_source_impl_points.cpp)

  // --- staff (db_local_source_impl_staff.cpp) ---
  // Employees other than group rows with the names of their live roles and
  // workplaces; `customCondition` adds to the condition, its values bound
  // from `args`. A failure is logged and passed on.
  QCoro::Task<std::vector<SEmployee>> getEmployeesWithWorkplaceAndRole(QString customCondition = {},
                                                                       Json args = Json::array());
  // Live positions; what was read before a failure.
  QCoro::Task<std::vector<SPosition>> getEmployeePositions();

  // --- staff rights (db_local_source_impl_rights.cpp) ---
  // The effective flags of one employee for the named rights: one row per
  // name that the rights catalogue knows (columns rightname, view, edit, add,
  // delete, print; each flag 0 or 1, the union over the employee's live
  // roles), ordered by right name. A failure is logged and gives no rows.
  QCoro::Task<Rows> getRightsByEmployeeId(QString employeeId, QStringList rightNames);

  // --- devices and taxes (db_local_source_impl_devices.cpp) ---
  // Marked-deleted printers are returned too.
  QCoro::Task<std::optional<SPrinter>> getPrinterById(QString id);
  // Live devices only; `provider` is not resolved here.
  QCoro::Task<std::optional<SPaymentDevice>> getPaymentDeviceById(QString id);
  // Tax reads log a failed query and pass it on, so that a caller never
  // charges an order from a partial list of taxes.
  QCoro::Task<std::optional<SNDSType>> getNDSTypeByTaxID(QString id);
  QCoro::Task<std::vector<SNDSType>> getAllNDSTypes();
  QCoro::Task<std::vector<SNDSType>> getDefaultNDSTypes();
  // The types linked to the item or its catalog, and the live default types, once each.
  QCoro::Task<std::vector<SNDSType>> getNDSTypesByItemID(QString itemId);
  QCoro::Task<std::vector<STip>> getAllTips();
  QCoro::Task<std::optional<STip>> getTipById(QString id);

  // --- clients, notifications, payment types (db_local_source_impl_clients.cpp) ---
  // Live clients with exactly this phone and e-mail (each tested only when
  // given). A failure is logged and gives no clients.
  QCoro::Task<std::vector<SClient>> getClientsWithCondition(std::optional<QString> phone,
                                                            std::optional<QString> email);
  QCoro::Task<std::optional<SClient>> getClientById(QString id);
  // Filtered before the limit, newest first, so that older rows never push
  // newer ones out. A failure is logged and gives no rows.
  QCoro::Task<std::vector<SNotification>> getLocalNotifications(NotificationFilter filter);
  // A failure is logged and gives no rows.
  QCoro::Task<std::vector<STypesPayment>> getSTypesPaymentById(QString id);

  // --- links of items to printers and taxes (db_local_source_impl_links.cpp) ---
  // Live links of the item to live printers; switched-off links stay in.
  QCoro::Task<TItemPrinters> getItemsPrintersByItemId(QString itemId);
  // Live links made to the item itself, not to its catalog.
  QCoro::Task<std::vector<TTax>> getLocalTTaxItemID(QString itemId);
  // The live taxes charged on the fee.
  QCoro::Task<std::vector<TTaxRelations>> getLocalTTaxRelationsFeeID(QString feeId);
};
