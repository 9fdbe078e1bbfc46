#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/db/local_db.h"
#include "data/models/s_item.h"
#include "data/models/s_nds_type.h"
#include "data/models/s_picture.h"
#include "data/models/s_stop_list.h"
#include "domain/usecases/catalogue/inventory_common_functions.h"
#include "domain/usecases/catalogue/item_printer.h"

class GetLocalModifiers;
class GetLocalPictures;
class GetLocalPrinters;
class GetLocalSettings;
class GetLocalStopList;
class ItemsListBloc;
class OrderReasonsWriter;
class SItemOperations;
class SyncTable;
class TItemPrinterActions;
class TTaxOperations;
class TaxesAndFeesOperations;
class MenuEntryWrites;
class StopListWrites;

enum class AddUpdateItemStatus {
  loading,             // initial; set at the start of every save and delete
  addLoaded,           // a new item's defaults are loaded
  updateLoaded,        // a stored item and its links are loaded
  modifierGroupAdded,  // a group was read again after its editor saved it
  saved,               // created or updated: `itemId` names the item
  deleted,
  failed,              // nothing or not all was stored: `message`, `stockError`
};

struct AddUpdateItemState {
  AddUpdateItemStatus status = AddUpdateItemStatus::loading;
  std::vector<ItemPrinter> itemPrinters;  // one per printer, in printer-name order
  std::vector<SPicture> images;           // every live picture row (all items)
  std::vector<SNDSType> ndsTypes;         // every live tax or fee type
  std::vector<SNDSType> itemTaxes;        // the types linked to the item
  ModifierGroupEntries modifiers;         // the groups linked to the item
  std::optional<SStopList> stockData;
  std::vector<TTax> tTaxes;               // the item's own t_tax rows
  std::vector<SItem> categories;          // live catalogue groups
  // What other live items hold, which this one may not take again: a scan
  // reaches one item, and a list or a workbook tells items by their name.
  QStringList otherBarcodes;
  QStringList otherNames;
  QStringList defaultTaxesIds;            // types that apply without a link of the item's own
  std::optional<SModifier> modifierGroup; // the group of the last refresh
  QString itemId;                         // saved, or failed after the item itself was stored
  QString message;                        // failed: what the operator is told
  QString stockError;                     // failed: the stock field's error
  // Failed after the item itself was stored, only some picked pictures not:
  // the editor's pictures as they now stand (see PicturesOutcome::shown).
  std::vector<CataloguePicture> shownImages;

  // A copy with the new status and the one-shot fields cleared.
  AddUpdateItemState with(AddUpdateItemStatus next) const;
};

// What the item form holds when it is saved.
struct ItemFormFields {
  QString name;
  double price = 0;  // -1: open price
  QString iUseInMenu;  // "1" or "0"
  QString colorButton;
  QString mainShtrih;
  QString description;
  QString stockQuantity;  // as typed
  bool isStockTracked = false;
  double costPrice = 0;
  QString parentid = QStringLiteral("0");
  QString measurement;
  std::vector<CataloguePicture> images;  // carousel order
  int mainImageIndex = -1;
  ModifierGroupEntries modifiers;  // display order; loaded entries kept as they are
  QStringList taxIds;
  std::vector<ItemPrinter> printers;  // the state's entries as edited
};

struct AddItemDefaultDataLoadEvent {
  std::optional<SItem> item;  // none for a new item
};
struct CreateNewItemEvent {
  ItemFormFields fields;
};
struct UpdateItemEvent {
  QString itemId;
  ItemFormFields fields;
  std::optional<QString> stopListId;  // the item's stock row, none without one
  QString idout;
  QString isgroup;
  QStringList initialImageNames;  // the item's pictures as the form was filled
};
struct DeleteItemEvent {
  QString itemId;
};
struct ModifierGroupUpdated {
  QString groupId;
};
struct ItemsScreenDisposeEvent {};

using AddUpdateItemEvent = std::variant<AddItemDefaultDataLoadEvent, CreateNewItemEvent, UpdateItemEvent,
                                        DeleteItemEvent, ModifierGroupUpdated, ItemsScreenDisposeEvent>;

// One change of a stored item as the operations log reads it, and the
// columns it changes.
struct ItemChanges {
  QString text;  // the parts one after another, with no separator
  Json columns = Json::object();
};

// The item editor's machine: loads what the form needs for a new or a stored
// item, and writes a new item, an item's changes or its deletion to the back
// office, then pulls the touched tables. One instance serves the run; a
// screen sends a load when it opens and the dispose when it closes.
//
//   loading ──(load)──> addLoaded | updateLoaded
//   addLoaded | updateLoaded ──(create, update)──> loading ──> saved | failed
//   updateLoaded ──(delete)──> loading ──> deleted | failed
//   any ──(group refresh)──> modifierGroupAdded
//   any ──(dispose)──> loading (initial)
//
// A save checks the stock text and the signed-in employee before it writes
// anything; a refused item write or a thrown step ends in `failed` with the
// message, and the form keeps its edits. A picked picture the back office
// does not store fails the save too, but only after everything else was
// written: the item and its links are then loaded again (an updateLoaded on
// the way), `itemId` names the stored item and `shownImages` the pictures as
// they now stand, so a second save is an update that stores what is missing.
class AddUpdateItemBloc : public Bloc<AddUpdateItemEvent, AddUpdateItemState> {
 public:
  struct Services {
    std::shared_ptr<TTaxOperations> tTaxes;
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<GetLocalSettings> settings;
    std::shared_ptr<SItemOperations> items;
    std::shared_ptr<TaxesAndFeesOperations> taxes;
    std::shared_ptr<GetLocalStopList> stock;
    std::shared_ptr<StopListWrites> stockRows;
    std::shared_ptr<GetLocalPictures> pictures;
    std::shared_ptr<GetLocalModifiers> modifiers;
    std::shared_ptr<GetLocalPrinters> printers;
    std::shared_ptr<MenuEntryWrites> menuItems;
    std::shared_ptr<TItemPrinterActions> printerLinks;
    std::shared_ptr<const InventoryCommonFunctions> common;
    std::shared_ptr<OrderReasonsWriter> reasons;
    // The items list whose search a create clears; none for no list.
    std::function<std::shared_ptr<ItemsListBloc>()> itemsList;
    std::function<std::optional<QString>()> employeeId;  // the signed-in employee
    std::function<std::optional<QString>(const QString&)> preference;  // the device store
    std::function<QString()> newId;
    // After a create or an update: the order screen's menu shows the change.
    std::function<void()> reloadMenu;
  };

  explicit AddUpdateItemBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("AddUpdateItemBloc"); }

  // The printer entries as loaded, which the screen's edits leave alone.
  const std::vector<ItemPrinter>& storedPrinters() const { return storedPrinters_; }
  const std::optional<SItem>& loadedItem() const { return item_; }

  // The stock field's error for a typed text; empty when it may be saved.
  static QString stockQuantityProblem(const QString& typed);
  // What an update changes of the loaded item; `mainPicture` is the main
  // picture's address after the pictures were stored.
  static ItemChanges changesOf(const SItem& loaded, const ItemFormFields& form, const QString& mainPicture);
  // A number as the change text writes it: 12 as "12.0", none as "null".
  static QString changeNumber(std::optional<double> value);

 private:
  QCoro::Task<> onLoad(const AddItemDefaultDataLoadEvent& event, Emit& emitter);
  QCoro::Task<> onCreate(const CreateNewItemEvent& event, Emit& emitter);
  QCoro::Task<> onUpdate(const UpdateItemEvent& event, Emit& emitter);
  QCoro::Task<> onDelete(const DeleteItemEvent& event, Emit& emitter);
  QCoro::Task<> onModifierGroup(const ModifierGroupUpdated& event, Emit& emitter);
  QCoro::Task<> onDispose(const ItemsScreenDisposeEvent& event, Emit& emitter);

  struct ItemSaved {
    QString itemId;
    PicturesOutcome pictures;
  };
  QCoro::Task<ItemSaved> create(CreateNewItemEvent event);
  // Ends a create or an update: failed with the message, or saved.
  QCoro::Task<> endSave(Emit& emitter, AddUpdateItemState kept, std::exception_ptr failed, const char* method,
                        ItemSaved saved);
  QCoro::Task<PicturesOutcome> update(UpdateItemEvent event, AddUpdateItemState kept);
  // Loads the stored item and its links again, as a load does.
  QCoro::Task<> reloadStored(Emit& emitter, QString itemId);
  QCoro::Task<> createStockRow(QString itemId, QString parentId, double quantity, bool tracked, QString employeeId);
  QCoro::Task<> handleTaxes(QString itemId, QStringList taxIds, std::vector<SNDSType> itemTaxes,
                            std::vector<TTax> tTaxes);
  QCoro::Task<> updateMenuRows(QString itemId, QString name, double price);
  QCoro::Task<QString> nextSortIndex();
  QCoro::Task<QSet<QString>> kitchenPrinterIds();
  // Sets `failed` on the state when the form may not be saved.
  bool refused(const ItemFormFields& fields, Emit& emitter) const;
  QCoro::Task<> pull(QStringList tables);
  void keepStoredTime(const Json& stored);

  Services services_;
  std::vector<ItemPrinter> storedPrinters_;
  std::optional<SItem> item_;
  std::optional<SStopList> stock_;
};
