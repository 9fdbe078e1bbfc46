#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/sources/remote/db_remote_source.h"

class DBLocalSourceImpl;
class DBRemoteSource;
struct CBaseConfig;
struct NotificationFilter;
struct TItemPrinters;
struct TTax;
struct TTaxRelations;
struct PrintQueue;
struct SClient;
struct SMenu;
struct SNotification;
struct SPicture;
struct STimePrice;
struct STypesPayment;
struct TMenuItem;
struct TMenuShedule;
struct TTimePriceAp;
struct SNDSType;
struct SPaymentDevice;
struct SPrinter;
struct STip;
struct SItem;
struct SModifier;
struct SMenus;
struct SPictures;
struct STimePrices;
struct SUnitMeasurement;
struct TMenuShedules;
struct TTimePriceAps;
struct IAreaObject;
struct SAutomatedPoint;
struct SAutomatedPoints;
struct SEmployee;
struct SLocation;
struct SMenu;
struct SObject;
struct SObjectWithOrderId;
struct SPicture;
struct SPosition;
struct STimePrice;
struct TMenuItem;
struct TMenuShedule;
struct TTimePriceAp;
struct CustomerScreenWorkplaceModel;

// The repository facade over the local and the remote source: every member
// forwards to one source operation with the same arguments. Members are
// grouped by area; each area's members are defined in its own source file
// (db_repository_<area>.cpp).
class DBRepository {
 public:
  DBRepository(std::shared_ptr<DBLocalSourceImpl> local, std::shared_ptr<DBRemoteSource> remote);
  virtual ~DBRepository();

  DBLocalSourceImpl& local() const { return *local_; }
  DBRemoteSource* remote() const { return remote_.get(); }

  // --- back-office table API (db_repository_remote.cpp) ---
  // `page` is always 0 and not used: the options say whether every page is gathered.
  QCoro::Task<Rows> getRemoteTable(QString table, int page = 0, GetTableOptions options = {});
  QCoro::Task<Row> createRemote(Row row, QString table);
  QCoro::Task<Rows> createRemoteRows(Rows rows, QString table);
  QCoro::Task<bool> updateRemoteRow(Row row, QString id, QString table);
  QCoro::Task<Row> updateRemoteRowNew(Row row, QString id, QString table);
  // Nothing is sent, and nothing returned, without ids or without changes.
  QCoro::Task<Rows> updateRemoteRows(Row changes, Json ids, QString table);
  // Nothing is sent for an empty list.
  QCoro::Task<Rows> updateMultipleRemoteRows(Rows rows, QString table);
  QCoro::Task<bool> deleteRemoteRow(QString id, QString table);
  QCoro::Task<QStringList> getSyncListByDate(QStringList tables);
  QCoro::Task<QStringList> getStructure(QString version);
  QCoro::Task<bool> checkConnection();
  QCoro::Task<std::optional<Json>> getReport(QString query);
  QCoro::Task<QDateTime> getDBDateTime();

  // --- shifts (db_repository_shifts.cpp) ---
  QCoro::Task<Json> createDChanges(QString apId, QString employeeId, QString wpId);
  QCoro::Task<std::optional<DChange>> getDChanges(QString condition);

  // --- generic local access (db_repository.cpp) ---
  QCoro::Task<Rows> getLocalTable(QString table, QString customCondition = {}, QString orderBy = {},
                                  Json args = Json::array());
  QCoro::Task<std::optional<Row>> getRowById(QString id, QString table);
  QCoro::Task<> updateLocalTable(QString table, Rows rows);
  QCoro::Task<> updateLocalRow(Row values, QString id, QString table);
  QCoro::Task<> deleteLocalRow(QString id, QString table);

  // --- settings (db_repository.cpp) ---
  QCoro::Task<std::vector<CBaseConfig>> getSettingByName(QString key, std::optional<QString> apid = {},
                                                         bool withoutWpId = false,
                                                         std::optional<QString> wpId = {});
  QCoro::Task<std::vector<CBaseConfig>> getSettingByApidAndName(QString wpId, QString key, QString apid);
  QCoro::Task<std::vector<CBaseConfig>> getAllLocalSettingsByName(QString key);

  // --- catalogue (db_repository_catalogue.cpp) ---
  QCoro::Task<std::optional<SItem>> getItemById(QString id);
  QCoro::Task<std::vector<SItem>> getItemsByParentId(QString parentId);
  QCoro::Task<std::vector<SItem>> getCatalogsById(QString id);
  QCoro::Task<std::vector<SItem>> getItemsWithPictureJoin(QString parentId);
  QCoro::Task<std::vector<SItem>> getItemsWithSeacrh(QString search);
  QCoro::Task<std::vector<SItem>> getItemsWithShtrih(QString code);
  QCoro::Task<std::vector<SItem>> getCustomItems();
  QCoro::Task<std::vector<SItem>> getAllCatalogItems();
  QCoro::Task<std::vector<SItem>> getItems();
  QCoro::Task<SPictures> getPicturesByItemId(QString itemId);
  QCoro::Task<std::vector<SUnitMeasurement>> getLocalSUnitMeaseruments();
  QCoro::Task<std::vector<SModifier>> getModifiersByItemId(QString itemId, QString parentId);
  QCoro::Task<std::vector<SModifier>> getModifiersGroups(QString itemId, QString parentId);
  QCoro::Task<std::vector<SModifier>> getModifiersGroupsByItemId(QString id);
  QCoro::Task<std::vector<SModifier>> getModifiersByGroupId(QString groupId);
  QCoro::Task<std::vector<SModifier>> getModifiersGroupById(QString groupId);
  QCoro::Task<std::vector<SModifier>> getAllModifiersGroups();
  QCoro::Task<std::vector<SModifier>> getModifiersGroupByItemId(QString itemId);
  QCoro::Task<QString> getModifiersItemsIdByItemId(QString itemId, QString groupId);
  QCoro::Task<std::vector<SItem>> getModifiersGroupItemsAndCategories(QString groupId, QString markDeleted);
  QCoro::Task<std::vector<SItem>> getItemsByModifierId(QString itemId);
  QCoro::Task<std::vector<SItem>> getItemsByGuid();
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

  // --- staff, sales points, rooms, tables, workplaces (db_repository_venue.cpp) ---
  QCoro::Task<std::vector<SEmployee>> getEmployeesWithWorkplaceAndRole(QString customCondition = {},
                                                                       Json args = Json::array());
  QCoro::Task<std::vector<SPosition>> getEmployeePositions();
  QCoro::Task<SAutomatedPoints> getAllSAPs();
  QCoro::Task<std::optional<SAutomatedPoint>> getSAPFromSAPId(QString id);
  QCoro::Task<std::vector<SLocation>> getLocalLocationsWithTablesCount(QString condition, Json args = Json::array());
  QCoro::Task<std::optional<SObject>> getTableByObjectId(QString id);
  QCoro::Task<std::map<QString, std::vector<IAreaObject>>> getAreaObjects(bool tableIdNotNull = true);
  QCoro::Task<std::map<QString, std::pair<double, double>>> getAreasSize();
  QCoro::Task<std::vector<SObjectWithOrderId>> getTablesWithLocationJoin();
  QCoro::Task<std::vector<CustomerScreenWorkplaceModel>> getWorkplacesForCustomerScreen();

  // --- staff rights (db_repository_rights.cpp) ---
  QCoro::Task<Rows> getRightsByEmployeeId(QString employeeId, QStringList rightNames);

  // --- devices and taxes (db_repository_devices.cpp) ---
  QCoro::Task<std::optional<SPrinter>> getPrinterById(QString id);
  QCoro::Task<std::optional<SPaymentDevice>> getPaymentDeviceById(QString id);
  QCoro::Task<std::optional<SNDSType>> getNDSTypeByTaxID(QString id);
  QCoro::Task<std::vector<SNDSType>> getAllNDSTypes();
  QCoro::Task<std::vector<SNDSType>> getDefaultNDSTypes();
  QCoro::Task<std::vector<SNDSType>> getNDSTypesByItemID(QString itemId);
  QCoro::Task<std::vector<STip>> getAllTips();
  QCoro::Task<std::optional<STip>> getTipById(QString id);

  // --- clients, notifications, payment types (db_repository_clients.cpp) ---
  QCoro::Task<std::vector<SClient>> getClientsWithCondition(std::optional<QString> phone,
                                                            std::optional<QString> email);
  QCoro::Task<std::optional<SClient>> getClientById(QString id);
  QCoro::Task<std::vector<SNotification>> getLocalNotifications(NotificationFilter filter);
  QCoro::Task<std::vector<STypesPayment>> getSTypesPaymentById(QString id);
  QCoro::Task<TItemPrinters> getItemsPrintersByItemId(QString itemId);
  QCoro::Task<std::vector<TTax>> getLocalTTaxByItemId(QString itemId);
  QCoro::Task<std::vector<TTaxRelations>> getLocalTTaxRelationsByFeeId(QString feeId);

  // --- typed back-office calls (db_repository_typed.cpp) ---
  QCoro::Task<std::optional<SItem>> createSItem(Row row);
  QCoro::Task<std::optional<SPicture>> createSPicture(Row row);
  QCoro::Task<std::optional<STimePrice>> createSTimePrice(Row row);
  QCoro::Task<std::optional<TMenuItem>> createTMenuItem(Row row);
  QCoro::Task<std::optional<TMenuShedule>> createTMenuSchedule(Row row);
  QCoro::Task<std::optional<TTimePriceAp>> createTimePriceAp(Row row);
  QCoro::Task<std::optional<SMenu>> createMenu(Row row);
  QCoro::Task<std::optional<SPrinter>> createSPrinter(Row row);
  QCoro::Task<std::optional<SPaymentDevice>> createPaymentDevices(Row row);
  QCoro::Task<std::optional<SClient>> createSClient(Row row);
  QCoro::Task<ImageUploadResult> addImage(QByteArray image);
  QCoro::Task<std::optional<PrintQueue>> addPrintQueue(PrintQueue& job);
  QCoro::Task<bool> updatePrintQueue(PrintQueue job);
  QCoro::Task<QString> addStarQueue(bool openDrawer, QString mac, QString source64 = {});
  QCoro::Task<QStringList> getOrderListToPrintPriority(QString minutes);
  QCoro::Task<> sendPush(QString apId, QString text, QString title, QString wpId = {});
  QCoro::Task<> updateDeliveryStatus(Row status);

 protected:
  std::shared_ptr<DBLocalSourceImpl> local_;
  std::shared_ptr<DBRemoteSource> remote_;
};

// The registered implementation of DBRepository.
class DBRepositoryImpl : public DBRepository {
 public:
  using DBRepository::DBRepository;
};
