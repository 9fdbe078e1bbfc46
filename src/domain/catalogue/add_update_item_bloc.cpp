/*
 * Loads, saves and deletes one catalogue item through coroutines that await local reads and row
 * writes. A load fills the state and keeps the item row and its printer entries in members as the
 * baseline for the next update. Saves first check the form with refused(), copy the state, emit
 * `loading`, then run create() or update() and close through endSave(). An update sends just the
 * columns that differ from the loaded row, together with that row's change time, so it needs a
 * finished load of the same item. Leaving the screen clears the baseline and the state.
 */
#include "domain/catalogue/add_update_item_bloc.h"

#include <QSet>

#include <algorithm>
#include <cmath>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/forms/row_write.h"
#include "core/json/json.h"
#include "domain/catalogue/catalogue_editor_reads.h"
#include "core/l10n/app_localizations.h"
#include "domain/catalogue/items_list_bloc.h"
#include "domain/catalogue/sort_index.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

constexpr const char* kAddUpdateItemClass = "AddUpdateItemBloc";

// The tables each save pulls back, in the order they are pulled.
const QStringList& createPulls() {
  static const QStringList tables{QStringLiteral("t_items_printers"), QStringLiteral("s_stop_list"),
                                  QStringLiteral("t_tax"), QStringLiteral("s_modificator_s_items")};
  return tables;
}
// s_items is in neither list, because create() and update() pull it earlier, before they write the
// tax, modifier and printer links.
const QStringList& updatePulls() {
  static const QStringList tables{QStringLiteral("s_stop_list"),      QStringLiteral("s_pictures"),
                                  QStringLiteral("t_items_printers"), QStringLiteral("t_menu_items"),
                                  QStringLiteral("s_modificator_s_items"), QStringLiteral("t_tax")};
  return tables;
}

QString itemText(QStringView key) { return AppLocalizations::instance().text(key); }

// A missing mark counts as not deleted.
bool isLiveMark(const std::optional<QString>& mark) { return mark.value_or(QStringLiteral("0")) == QLatin1String("0"); }

// The typed stock as a number; none for a text that is none.
std::optional<double> stockNumber(const QString& typed) {
  bool number = false;
  const double value = typed.trimmed().toDouble(&number);
  if (!number || !std::isfinite(value)) return std::nullopt;
  return value;
}

// For the change text only, where an absent value is shown as the word null.
QString orNull(const std::optional<QString>& value) { return value ? *value : QStringLiteral("null"); }

// An absent or empty text are the same stored value.
bool sameText(const std::optional<QString>& stored, const QString& typed) { return stored.value_or(QString()) == typed; }

// The full row of a new item. isgroup "0" is what sets it apart from a category in the same table,
// and nextSortIndex() counts rows by that mark. Price and cost go as numbers, the other columns as
// text.
Json newItemRow(const ItemFormFields& f, const QString& sortIndex, const QString& id) {
  Json row = Json::object();
  row["idout"] = "";
  row["idlink"] = "";
  row["mark_deleted"] = "0";
  row["name"] = json::utf8(f.name);
  row["measurement"] = json::utf8(f.measurement);
  row["description"] = json::utf8(f.description);
  row["price"] = f.price;
  row["i_useInMenu"] = json::utf8(f.iUseInMenu);
  row["weight"] = "0";
  row["isgroup"] = "0";
  row["parentid"] = json::utf8(f.parentid);
  row["mainShtrih"] = json::utf8(f.mainShtrih);
  row["sortindex"] = json::utf8(sortIndex);
  row["id"] = json::utf8(id);
  row["color_button"] = json::utf8(f.colorButton);
  row["cost_price"] = f.costPrice;
  return row;
}

// Stock that is not tracked is still stored with its quantity, but marked deleted, so switching
// tracking on later is a change of the mark; see stockChange().
SStopList newStockRow(const QString& itemId, const QString& parentId, double quantity, bool tracked,
                      const QString& employeeId, const QString& apid) {
  SStopList row;
  row.employeeid = employeeId;
  row.apid = apid;
  row.menu_item_id = itemId;
  row.dtedit = QStringLiteral("now()");
  row.mark_deleted = tracked ? QStringLiteral("0") : QStringLiteral("1");
  row.is_group = QStringLiteral("0");
  row.parent_itemid = parentId;
  // Walks pointers to the seven weekday fields, so that one assignment sets them alike.
  for (QString* day : {&row.mon, &row.tue, &row.wed, &row.thu, &row.fri, &row.sat, &row.sun}) {
    *day = QStringLiteral("0");
  }
  row.source = QStringLiteral("VelmarPOS");
  row.stock_quantity = quantity;
  return row;
}

Json taxLinkRow(const QString& itemId, const QString& taxId) {
  Json row = Json::object();
  row["itemid"] = json::utf8(itemId);
  row["idtax"] = json::utf8(taxId);
  return row;
}

// Tracking is expressed through the deleted mark here as well. A quantity of 4.5 or 0 is sent as a
// number; none or a negative one is sent as an empty text, so clearing the field overwrites the
// stored quantity instead of leaving it.
Json stockChange(bool tracked, std::optional<double> quantity) {
  Json row = Json::object();
  row["mark_deleted"] = tracked ? "0" : "1";
  if (quantity && *quantity >= 0) {
    row["stock_quantity"] = *quantity;
  } else {
    row["stock_quantity"] = "";
  }
  return row;
}

Json menuRowChange(const QString& name, double price) {
  Json row = Json::object();
  row["name"] = json::utf8(name);
  row["price"] = price;
  return row;
}

// Deleting an item means setting this mark; the row itself stays in the table.
Json markedDeletedRow() {
  Json row = Json::object();
  row["mark_deleted"] = "1";
  return row;
}


// Takes the list by value and filters that copy, leaving the caller's list as it was.
std::vector<SNDSType> liveTypes(std::vector<SNDSType> types) {
  std::erase_if(types, [](const SNDSType& type) { return !isLiveMark(type.markDeleted); });
  return types;
}

// The item's taxes in link order, each type once, deleted types dropped.
std::vector<SNDSType> linkedTypes(const std::vector<TTax>& links, const std::vector<SNDSType>& types) {
  // The links are not checked for their item id, so the caller must pass those of one item, as
  // onLoad() does.
  std::vector<SNDSType> taken;
  for (const TTax& link : links) {
    const auto type = std::find_if(types.begin(), types.end(), [&](const SNDSType& t) { return t.id == link.idtax; });
    if (type == types.end()) continue;
    if (std::any_of(taken.begin(), taken.end(), [&](const SNDSType& t) { return t.id == type->id; })) continue;
    taken.push_back(*type);
  }
  std::erase_if(taken, [](const SNDSType& type) { return type.markDeleted.value_or(QStringLiteral("0")) != "0"; });
  return taken;
}


// Adds the readable text and the column together, so the two stay in step: update() sends the row
// when there are columns and writes the change record when there is text.
void appendChange(ItemChanges& changes, const QString& part, const char* key, Json value) {
  changes.text += part;
  changes.columns[key] = std::move(value);
}

QCoro::Task<> logItemFailure(std::exception_ptr failed, const char* method) {
  co_await ExceptionUtils::logRuntime(failed, QString(), QString::fromLatin1(kAddUpdateItemClass),
                                      QString::fromLatin1(method));
}

}  // namespace

// Keeps the loaded lists and clears what belongs to one result, the stock error included. Set
// these fields after the call, not before.
AddUpdateItemState AddUpdateItemState::with(AddUpdateItemStatus next) const {
  AddUpdateItemState copy = *this;
  copy.status = next;
  copy.itemId.clear();
  copy.message.clear();
  copy.stockError.clear();
  copy.shownImages.clear();
  return copy;
}

AddUpdateItemBloc::AddUpdateItemBloc(Services services, QObject* parent)
    : Bloc(AddUpdateItemState{}, parent), services_(std::move(services)) {
  on<AddItemDefaultDataLoadEvent>(&AddUpdateItemBloc::onLoad);
  on<CreateNewItemEvent>(&AddUpdateItemBloc::onCreate);
  on<UpdateItemEvent>(&AddUpdateItemBloc::onUpdate);
  on<DeleteItemEvent>(&AddUpdateItemBloc::onDelete);
  on<ModifierGroupUpdated>(&AddUpdateItemBloc::onModifierGroup);
  on<ItemsScreenDisposeEvent>(&AddUpdateItemBloc::onDispose);
}

// An empty return means the text is acceptable. "abc" gives the not-a-number text, "-2" the
// negative one, and "0" passes.
QString AddUpdateItemBloc::stockQuantityProblem(const QString& typed) {
  // Tested first because stockNumber() returns none both for a blank field, which is allowed, and
  // for a text that is no number.
  if (typed.trimmed().isEmpty()) return {};
  const std::optional<double> number = stockNumber(typed);
  if (!number) return itemText(u"inventoryStockNotANumber");
  if (*number < 0) return itemText(u"inventoryStockNegative");
  return {};
}

QString AddUpdateItemBloc::changeNumber(std::optional<double> value) {
  return value ? json::doubleText(*value) : QStringLiteral("null");
}

// Compares the form with the row as loaded and collects a line of text and a column for each
// difference. A name changed from Tea to Green tea gives "Name updated Tea => Green tea" and the
// column name. An untouched form gives an empty result, and update() then sends no row at all.
ItemChanges AddUpdateItemBloc::changesOf(const SItem& loaded, const ItemFormFields& form, const QString& mainPicture) {
  ItemChanges changes;
  const auto text = [&](const QString& stored, const QString& typed, const char* label, const char* key) {
    // The editor shows a stored "null" as an empty field.
    if (stored == typed || (stored == QLatin1String("null") && typed.isEmpty())) return;
    appendChange(changes, QLatin1String(label) + stored + QStringLiteral(" => ") + typed, key, json::utf8(typed));
  };
  text(loaded.name, form.name, "Name updated ", "name");
  text(loaded.measurement, form.measurement, "Unit changed ", "measurement");
  text(loaded.description, form.description, "Description updated ", "description");
  // Compared exactly, without a tolerance, so the smallest difference counts as a new price.
  if (loaded.price != form.price) {
    appendChange(changes, QStringLiteral("Price update ") + changeNumber(loaded.price) + QStringLiteral(" => ") +
                              changeNumber(form.price),
                 "price", form.price);
  }
  if (loaded.i_useInMenu != form.iUseInMenu) {
    const bool on = form.iUseInMenu == QLatin1String("1");
    appendChange(changes, QStringLiteral("Use in menu changed set to ") + (on ? QStringLiteral("true") : QStringLiteral("false")), "i_useInMenu",
                 json::utf8(form.iUseInMenu));
  }
  // The picture comes from the finished picture step and not from the form, so the pictures must
  // be handled before this is called.
  if (!sameText(loaded.picture, mainPicture)) {
    appendChange(changes, QStringLiteral("Main picture updated"), "picture", json::utf8(mainPicture));
  }
  text(loaded.parentid, form.parentid, "Category changed ", "parentid");
  text(loaded.mainShtrih, form.mainShtrih, "Barcode changed ", "mainShtrih");
  if (!sameText(loaded.color_button, form.colorButton)) {
    appendChange(changes,
                 QStringLiteral("Color button changed ") + orNull(loaded.color_button) + QStringLiteral(" => ") +
                     form.colorButton,
                 "color_button", json::utf8(form.colorButton));
  }
  // A cost never stored reads as no cost, so an untouched empty field is no change.
  if (loaded.cost_price.value_or(0) != form.costPrice) {
    appendChange(changes,
                 QStringLiteral("Cost price changed ") + changeNumber(loaded.cost_price) + QStringLiteral(" => ") +
                     changeNumber(form.costPrice),
                 "cost_price", form.costPrice);
  }
  return changes;
}

// Returns true when it has already emitted `failed`, and the caller must then stop. It runs before
// `loading` is emitted and before any write, so a refused form leaves the stored rows untouched
// and the loaded lists in the state.
bool AddUpdateItemBloc::refused(const ItemFormFields& fields, Emit& emitter) const {
  AddUpdateItemState next = emitter.state().with(AddUpdateItemStatus::failed);
  next.stockError = stockQuantityProblem(fields.stockQuantity);
  // The text is set in both fields: stockError ties it to the stock field, message is the general
  // one.
  if (!next.stockError.isEmpty()) {
    next.message = next.stockError;
    emitter(std::move(next));
    return true;
  }
  const std::optional<QString> employee = services_.employeeId ? services_.employeeId() : std::nullopt;
  // create() and update() read the employee again and fall back to an empty id, so this check is
  // what keeps a stock row from being written without one.
  if (!employee || employee->isEmpty()) {
    next.message = itemText(u"inventoryEmployeeNotLoaded");
    emitter(std::move(next));
    return true;
  }
  return false;
}

QCoro::Task<> AddUpdateItemBloc::pull(QStringList tables) {
  const std::shared_ptr<SyncTable> sync = services_.syncTable;
  // One table after another; a pull that throws skips the rest and ends the save as failed.
  for (const QString& table : tables) co_await sync->handle(table);
}

QCoro::Task<QSet<QString>> AddUpdateItemBloc::kitchenPrinterIds() {
  const std::optional<CBaseConfig> setting =
      co_await services_.settings->getSettingByNameConfig(QStringLiteral("printers.settings"));
  // No setting means no kitchen printers, not an error.
  if (!setting) co_return QSet<QString>{};
  co_return CatalogueEditorReads::kitchenPrinterIds(setting->keyValue);
}

// Unlike the saves, this emits no `loading`; one state comes at the end. reloadStored() also calls
// it directly in the middle of a save.
QCoro::Task<> AddUpdateItemBloc::onLoad(const AddItemDefaultDataLoadEvent& event, Emit& emitter) {
  storedPrinters_.clear();
  // Copied because the reads below suspend the coroutine many times.
  const std::optional<SItem> item = event.item;
  const Services s = services_;
  std::exception_ptr failed;
  try {
    const std::vector<SNDSType> ndsTypes = liveTypes(co_await s.taxes->getAllNDSTypes());
    const std::vector<SPrinter> printers = co_await s.printers->handle();
    std::vector<SItem> categories = co_await s.items->getAllCatalogItems();
    QStringList otherBarcodes;
    QStringList otherNames;
    const std::vector<SItem> allItems = co_await s.items->getItems();
    // Collects the names and barcodes of the other live items. The edited item is skipped by its
    // id, so its own name and codes do not appear among the others.
    for (const SItem& row : allItems) {
      // The modifiers' mirror items carry their modifier's name, not an item's.
      if (row.isgroup == QLatin1String("1") || row.mark_deleted != QLatin1String("0") ||
          row.product_type == QLatin1String("7") || (item && row.id == item->id))
        continue;
      // The main barcode and the further ones go through the same filter: blank texts and the
      // stored word "null" are dropped, the rest trimmed.
      for (const QString& code : QStringList{row.mainShtrih} + row.shtrih) {
        if (!code.trimmed().isEmpty() && code != QLatin1String("null")) otherBarcodes << code.trimmed();
      }
      otherNames << row.name;
    }
    // Leaves the live categories, those with isgroup "1" and mark "0".
    std::erase_if(categories, [](const SItem& row) {
      return row.isgroup != QLatin1String("1") || row.mark_deleted != QLatin1String("0");
    });
    // Starts from the kitchen printers; for a stored item the links of its category adjust this
    // set further down.
    QSet<QString> defaults = co_await kitchenPrinterIds();
    // Nothing is emitted once the emitter is inactive, and the second batch of reads is spared.
    if (!emitter.isActive()) co_return;
    AddUpdateItemState next = emitter.state().with(item ? AddUpdateItemStatus::updateLoaded : AddUpdateItemStatus::addLoaded);
    next.categories = std::move(categories);
    next.otherBarcodes = std::move(otherBarcodes);
    next.otherNames = std::move(otherNames);
    next.ndsTypes = ndsTypes;
    next.itemPrinters.clear();
    if (!item) {
      // A new item has no links, so the entries rest on the kitchen printers alone.
      for (const SPrinter& printer : printers) {
        next.itemPrinters.push_back(CatalogueEditorReads::printerEntry(printer, {}, defaults));
      }
      emitter(std::move(next));
      co_return;
    }
    // This copy is what update() compares the form with, and its dtedit is the change time sent
    // along.
    item_ = item;
    const SPictures pictures = co_await s.pictures->handle();
    const std::vector<TTax> tTaxes = co_await s.tTaxes->getLocal(item->id);
    const std::optional<SStopList> stock = co_await s.stock->handle(item->id);
    const std::vector<SModifier> groups = co_await s.modifiers->getModifiersGroupsByItemId(item->id);
    const std::vector<TItemPrinter> itemLinks = co_await s.printerLinks->getLocalItemsPrintersByItemIdNew(item->id);
    const std::vector<TItemPrinter> categoryLinks = co_await s.printerLinks->getLocalItemsPrintersByItemId(item->parentid);
    const std::vector<TTax> categoryTaxes = co_await s.tTaxes->getLocal(item->parentid);
    if (!emitter.isActive()) co_return;
    stock_ = stock;
    // The category overrides the kitchen defaults printer by printer. With kitchen printers 1 and
    // 2, an inactive link to 2 and an active one to 3, the defaults become 1 and 3.
    for (const TItemPrinter& link : categoryLinks) {
      // Stricter than isLiveMark(): a link without a mark is skipped here, as is one that names no
      // printer.
      if (!link.sPrintersId || link.markDeleted.value_or(QString()) != QLatin1String("0")) continue;
      if (link.isActive.value_or(QString()) == QLatin1String("1")) {
        defaults.insert(*link.sPrintersId);
      } else {
        defaults.remove(*link.sPrintersId);
      }
    }
    // Types linked to the item's category apply by default, followed by the types flagged as
    // default themselves.
    for (const TTax& link : categoryTaxes) next.defaultTaxesIds << link.idtax;
    for (const SNDSType& type : ndsTypes) {
      if (type.isDefault == QLatin1String("1")) next.defaultTaxesIds << type.id;
    }
    for (const SPrinter& printer : printers) {
      next.itemPrinters.push_back(CatalogueEditorReads::printerEntry(printer, itemLinks, defaults));
      // The editor changes the entries in the state; this copy keeps the stored ones, and
      // handlePrinters() gets it as the baseline.
      storedPrinters_.push_back(CatalogueEditorReads::printerEntry(printer, itemLinks, defaults));
    }
    next.itemTaxes = linkedTypes(tTaxes, ndsTypes);
    next.stockData = stock;
    next.tTaxes = tTaxes;
    next.images.clear();
    for (const SPicture& picture : pictures.list) {
      if (picture.mark_deleted == QLatin1String("0")) next.images.push_back(picture);
    }
    next.modifiers.clear();
    for (const SModifier& group : groups) {
      // Groups marked deleted are left out, so they are not part of the baseline for the next save
      // either.
      if (group.mark_deleted == QLatin1String("0")) next.modifiers.push_back(std::make_shared<const SModifier>(group));
    }
    emitter(std::move(next));
  } catch (...) {
    failed = std::current_exception();
  }
  if (!failed) co_return;
  // Awaited here because co_await is not allowed inside the catch block.
  co_await logItemFailure(failed, "_onLoadData");
  if (!emitter.isActive()) co_return;
  AddUpdateItemState next = emitter.state().with(AddUpdateItemStatus::failed);
  next.message = failureText(failed);
  emitter(std::move(next));
}

// One more than the highest index among the item rows, deleted ones included: 4, 12 and 7 give
// "13", and no items give "1". Categories are numbered apart and do not count. Comparing numbers
// matters, as the text "7" would sort above "12".
QCoro::Task<QString> AddUpdateItemBloc::nextSortIndex() {
  const std::vector<SItem> all = co_await services_.items->getItems();
  qint64 highest = 0;
  for (const SItem& row : all) {
    if (row.isgroup == QLatin1String("0")) highest = std::max(highest, sortIndexValue(row.sortindex));
  }
  co_return QString::number(highest + 1);
}

// Shared by create() and by an update of an item that had no stock row. The apid is empty when
// there is no preference callback or no stored value.
QCoro::Task<> AddUpdateItemBloc::createStockRow(QString itemId, QString parentId, double quantity, bool tracked,
                                                QString employeeId) {
  const QString apid =
      services_.preference ? services_.preference(QStringLiteral("apid")).value_or(QString()) : QString();
  co_await services_.stockRows->create(newStockRow(itemId, parentId, quantity, tracked, employeeId, apid));
}

QCoro::Task<AddUpdateItemBloc::ItemSaved> AddUpdateItemBloc::create(CreateNewItemEvent event) {
  const Services s = services_;
  const ItemFormFields& f = event.fields;
  const QString employeeId = s.employeeId ? s.employeeId().value_or(QString()) : QString();
  const std::optional<double> stock = stockNumber(f.stockQuantity);
  // Determined before the row is sent, since the index is part of it.
  const QString sortIndex = co_await nextSortIndex();
  const QString newId = s.newId();
  const std::optional<SItem> created = co_await s.items->createItem(newItemRow(f, sortIndex, newId));
  // Receives the created row as it came back, none included. Pictures that fail are reported in
  // the outcome, so the links below are still written.
  PicturesOutcome pictures = co_await s.common->insertNewImages(created, f.mainImageIndex, f.images);
  co_await s.syncTable->handle(QStringLiteral("s_items"));
  // From here on an id is certain; the stock, tax, modifier and printer rows below all need it.
  if (!created) throw RuntimeException(itemText(u"inventoryItemNotCreated"), QString::fromLatin1(kAddUpdateItemClass),
                                       QStringLiteral("_onAddNewItem"));
  const QString itemId = created->id;
  // A blank field gives no number and therefore no stock row; a typed 0 does create one.
  if (stock) co_await createStockRow(itemId, f.parentid, *stock, f.isStockTracked, employeeId);
  for (const QString& taxId : f.taxIds) co_await s.tTaxes->create(taxLinkRow(itemId, taxId));
  // A new item has no stored links to compare with.
  const ModifierGroupEntries noGroups;
  const std::vector<ItemPrinter> noPrinters;
  co_await s.common->handleModifiers(noGroups, itemId, f.modifiers);
  co_await s.common->handlePrinters(itemId, f.printers, noPrinters);
  co_await pull(createPulls());
  if (s.itemsList) {
    // The callback and the list it returns may both be absent; then no search text is reset.
    if (const std::shared_ptr<ItemsListBloc> list = s.itemsList()) list->setSearchText(QString());
  }
  ItemSaved saved;
  saved.itemId = itemId;
  saved.pictures = std::move(pictures);
  co_return saved;
}

QCoro::Task<> AddUpdateItemBloc::onCreate(const CreateNewItemEvent& event, Emit& emitter) {
  // A refused form has already produced its state, so nothing more is emitted.
  if (refused(event.fields, emitter)) co_return;
  // Taken before `loading`, so that a failure can go back to the lists as loaded.
  const AddUpdateItemState kept = emitter.state();
  emitter(kept.with(AddUpdateItemStatus::loading));
  ItemSaved created;
  std::exception_ptr failed;
  try {
    created = co_await create(event);
  } catch (...) {
    failed = std::current_exception();
  }
  co_await endSave(emitter, kept, failed, "_onAddNewItem", created);
}

// Ends a create or an update: an exception gives `failed` over the old lists, unstored pictures
// give `failed` over lists read again, and otherwise the state is `saved`.
QCoro::Task<> AddUpdateItemBloc::endSave(Emit& emitter, AddUpdateItemState kept, std::exception_ptr failed,
                                         const char* method, ItemSaved saved) {
  if (failed) {
    co_await logItemFailure(failed, method);
    if (!emitter.isActive()) co_return;
    // The form goes on from what it had loaded, so that a second try compares the same.
    AddUpdateItemState next = kept.with(AddUpdateItemStatus::failed);
    next.message = failureText(failed);
    emitter(std::move(next));
    co_return;
  }
  if (!emitter.isActive()) co_return;
  // Runs also when pictures failed, because the item itself is stored by then.
  if (services_.reloadMenu) services_.reloadMenu();
  if (!saved.pictures.ok()) {
    // The item is stored, its links written: the next save compares with
    // them as they now stand, so it stores only what is still missing.
    co_await reloadStored(emitter, saved.itemId);
    if (!emitter.isActive()) co_return;
    AddUpdateItemState next = emitter.state().with(AddUpdateItemStatus::failed);
    next.message = saved.pictures.failures.join(QLatin1Char('\n'));
    next.itemId = saved.itemId;
    next.shownImages = std::move(saved.pictures.shown);
    emitter(std::move(next));
    co_return;
  }
  // A fresh state: nothing but the status and the id goes on after a finished save.
  AddUpdateItemState done;
  done.status = AddUpdateItemStatus::saved;
  done.itemId = saved.itemId;
  emitter(std::move(done));
}

// Reads the row just stored and loads it like an opened item. After a create this also sets item_,
// without which onUpdate() would do nothing.
QCoro::Task<> AddUpdateItemBloc::reloadStored(Emit& emitter, QString itemId) {
  std::optional<SItem> stored;
  std::exception_ptr failed;
  try {
    stored = co_await services_.items->getItemById(itemId);
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) co_await logItemFailure(failed, "_onLoadData");
  // When the row cannot be read, the state stays as it is and endSave() builds its failure on the
  // lists from before the save.
  if (!stored || !emitter.isActive()) co_return;
  AddItemDefaultDataLoadEvent load;
  load.item = std::move(stored);
  co_await onLoad(load, emitter);
}

// The menu rows carry their own name and price, so a change of the item has to be copied into
// them. They are addressed by tMenuItemId, the id of the menu row, and not by the item's id.
QCoro::Task<> AddUpdateItemBloc::updateMenuRows(QString itemId, QString name, double price) {
  const Services s = services_;
  const std::vector<SItem> rows = co_await s.items->getTMenuItemsItemsByItemId(itemId);
  for (const SItem& row : rows) {
    // Rows that already match cost no write, so saving without a new name or price normally sends
    // nothing here.
    if (row.price == price && row.name == name) continue;
    co_await s.menuItems->update(menuRowChange(name, price), row.tMenuItemId);
  }
}

// Writes the difference between the loaded and the wanted types: with 4 linked and 6 wanted, it
// creates the link to 6, then removes the one to 4. linkedTypes() drops deleted types from
// `itemTaxes`, so a link to such a type is left in place.
QCoro::Task<> AddUpdateItemBloc::handleTaxes(QString itemId, QStringList taxIds, std::vector<SNDSType> itemTaxes,
                                             std::vector<TTax> tTaxes) {
  const Services s = services_;
  std::vector<SNDSType> removed;
  for (const SNDSType& type : itemTaxes) {
    if (!taxIds.contains(type.id)) removed.push_back(type);
  }
  for (const QString& taxId : taxIds) {
    const bool linked =
        std::any_of(itemTaxes.begin(), itemTaxes.end(), [&](const SNDSType& type) { return type.id == taxId; });
    if (!linked) co_await s.tTaxes->create(taxLinkRow(itemId, taxId));
  }
  // Goes through the link rows, so repeated links to one dropped type are all removed.
  for (const TTax& link : tTaxes) {
    for (const SNDSType& type : removed) {
      if (link.itemid == itemId && link.idtax == type.id) co_await s.tTaxes->remove(link.id);
    }
  }
}

// The order matters. Pictures come first because the main picture they yield is a column of the
// item row; the row comes next, so a refusal stops the save before menu, stock and links are
// written; the pulls follow the writes.
QCoro::Task<PicturesOutcome> AddUpdateItemBloc::update(UpdateItemEvent event, AddUpdateItemState kept) {
  const Services s = services_;
  const ItemFormFields& f = event.fields;
  // A copy, because item_ may be reset by onDispose() while this coroutine waits. The caller has
  // checked that it is set.
  const SItem loaded = *item_;
  const QString employeeId = s.employeeId ? s.employeeId().value_or(QString()) : QString();
  const std::optional<double> stock = stockNumber(f.stockQuantity);
  PictureEdit pictures;
  pictures.idout = event.idout;
  pictures.isgroup = event.isgroup;
  pictures.itemId = event.itemId;
  pictures.mainIndex = f.mainImageIndex;
  pictures.known.list = kept.images;
  pictures.previous = event.initialImageNames;
  pictures.parentId = f.parentid;
  pictures.images = f.images;
  PicturesOutcome stored = co_await s.common->handleImages(std::move(pictures));
  const ItemChanges changes = changesOf(loaded, f, stored.mainPicture);
  // With no changed column the row is not sent, so its change time is not tested either; stock,
  // taxes and links are still saved.
  if (!changes.columns.empty()) {
    // Sent with the time the row was read at: the venue's server refuses the
    // change when another terminal changed the item since.
    const RowWriteOutcome outcome = co_await s.items->changeItem(changes.columns, event.itemId, loaded.dtedit);
    if (!outcome.ok) {
      const QString refusal = outcome.refusal.isEmpty() ? itemText(u"unknownError") : outcome.refusal;
      throw RuntimeException(refusal, QString::fromLatin1(kAddUpdateItemClass), QStringLiteral("_onUpdateItem"));
    }
    // Must follow the accepted change, before a later step can throw, so that a second try sends
    // the new time.
    keepStoredTime(outcome.stored);
  }
  co_await updateMenuRows(event.itemId, f.name, f.price);
  co_await s.syncTable->handle(QStringLiteral("s_items"));
  // Without a stock row one is created, and only for a typed number. An existing row is updated
  // even when the field is blank, since the tracking mark may have changed.
  if (!event.stopListId) {
    if (stock) co_await createStockRow(event.itemId, f.parentid, *stock, f.isStockTracked, employeeId);
  } else {
    co_await s.stockRows->update(stockChange(f.isStockTracked, stock), *event.stopListId);
    co_await s.syncTable->handle(QStringLiteral("s_stop_list"));
  }
  co_await handleTaxes(event.itemId, f.taxIds, kept.itemTaxes, kept.tTaxes);
  co_await s.common->handleModifiers(kept.modifiers, event.itemId, f.modifiers);
  co_await s.common->handlePrinters(event.itemId, f.printers, storedPrinters_);
  co_await pull(updatePulls());
  // Written last, once the other writes and the pulls went through. The text covers the item's own
  // columns, so a save that changed only stock, taxes, printers or modifiers leaves no record.
  if (!changes.text.isEmpty() && s.reasons) {
    OrderReasonCreateRTableDetail row;
    row.type = RTableDetailType::itemEdited;
    row.rowId = event.itemId;
    row.reason = changes.text;
    co_await s.reasons->createRTableRecord(std::move(row));
  }
  co_return stored;
}

// If the item was loaded with time T1 and this save stored it at T2, the next save sends T2. The
// other columns stay as first loaded, so a retry after a later step failed finds the same
// differences and sends them again. A reply without a time leaves T1 in place.
void AddUpdateItemBloc::keepStoredTime(const Json& stored) {
  // A second save from the same form is not a change over another's.
  const QString at = TableRows::changeTimeOf(stored);
  if (item_ && !at.isEmpty()) item_->dtedit = at;
}

QCoro::Task<> AddUpdateItemBloc::onUpdate(const UpdateItemEvent& event, Emit& emitter) {
  // Without a loaded item there is nothing to compare the form with; the event ends with a warning
  // in the log and the state unchanged.
  if (!item_) {
    qWarning().noquote() << "Something went wrong";
    co_return;
  }
  if (refused(event.fields, emitter)) co_return;
  const AddUpdateItemState kept = emitter.state();
  emitter(kept.with(AddUpdateItemStatus::loading));
  ItemSaved updated;
  // Set in advance, because endSave() needs the id to reload the item when pictures failed.
  updated.itemId = event.itemId;
  std::exception_ptr failed;
  try {
    updated.pictures = co_await update(event, kept);
  } catch (...) {
    failed = std::current_exception();
  }
  co_await endSave(emitter, kept, failed, "_onUpdateItem", updated);
}

QCoro::Task<> AddUpdateItemBloc::onDelete(const DeleteItemEvent& event, Emit& emitter) {
  const AddUpdateItemState kept = emitter.state();
  emitter(kept.with(AddUpdateItemStatus::loading));
  const Services s = services_;
  RowWriteOutcome outcome;
  std::exception_ptr failed;
  try {
    // Sends the loaded row's change time with the mark, as update() does with its columns.
    outcome = co_await s.items->changeItem(markedDeletedRow(), event.itemId, item_ ? item_->dtedit : QString());
    if (outcome.ok) co_await s.syncTable->handle(QStringLiteral("s_items"));
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) {
    co_await logItemFailure(failed, "_onDeleteItem");
    // Turns the exception into a refused outcome, so that a thrown error and a refusal share the
    // branch below.
    outcome = RowWriteOutcome::refused(failureText(failed));
  }
  if (!emitter.isActive()) co_return;
  if (!outcome.ok) {
    AddUpdateItemState next = kept.with(AddUpdateItemStatus::failed);
    next.message = outcome.refusal.isEmpty() ? itemText(u"unknownError") : outcome.refusal;
    emitter(std::move(next));
    co_return;
  }
  // The lists stay in the state; the status alone tells that the item is gone.
  emitter(emitter.state().with(AddUpdateItemStatus::deleted));
}

// Hands one group, read by its id, to the editor. It sets modifierGroup and leaves the list of
// linked groups alone, so that list remains the baseline for the next save. An unknown id produces
// no state.
QCoro::Task<> AddUpdateItemBloc::onModifierGroup(const ModifierGroupUpdated& event, Emit& emitter) {
  const std::vector<SModifier> found = co_await services_.modifiers->getModifiersGroupById(event.groupId);
  if (found.empty() || !emitter.isActive()) co_return;
  AddUpdateItemState next = emitter.state().with(AddUpdateItemStatus::modifierGroupAdded);
  next.modifierGroup = found.front();
  emitter(std::move(next));
}

// Forgets the baseline and returns to the initial state, so the next item does not start from this
// one's lists. Updates are ignored afterwards until a load sets item_ again.
QCoro::Task<> AddUpdateItemBloc::onDispose(const ItemsScreenDisposeEvent&, Emit& emitter) {
  storedPrinters_.clear();
  item_.reset();
  stock_.reset();
  emitter(AddUpdateItemState{});
  co_return;
}
