/*
 * Loads and saves one category through coroutines that await local reads and row writes. A load
 * puts the editor's lists into the state and keeps the printer baseline and the loaded id in
 * members. A save first copies the state, emits `loading`, runs create() or update(), and passes
 * the result or the exception to endSave(), which picks the closing state. The category row is
 * written before the rows hung on it, because those carry its id and a refused row must stop the
 * save. The final pulls come after the writes. Later saves compare against the lists of the last
 * load, so a load has to come first.
 */
#include "domain/catalogue/add_update_category_bloc.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/forms/row_write.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/db_repository.h"
#include "domain/catalogue/catalogue_editor_reads.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

constexpr const char* kAddUpdateCategoryClass = "AddUpdateCategoryBloc";

// Built on the first call and shared afterwards. pull() works through the tables in the order
// given here.
const QStringList& categoryCreatePulls() {
  static const QStringList tables{QStringLiteral("s_items"),
                                  QStringLiteral("s_stop_list"),
                                  QStringLiteral("t_tax"),
                                  QStringLiteral("s_nds_type"),
                                  QStringLiteral("t_items_printers"),
                                  QStringLiteral("s_modificator_s_items")};
  return tables;
}
// Unlike the create list, this one takes in s_printers, s_pictures and s_modifier and leaves out
// s_stop_list.
const QStringList& categoryUpdatePulls() {
  static const QStringList tables{QStringLiteral("s_printers"),       QStringLiteral("s_pictures"),
                                  QStringLiteral("t_items_printers"), QStringLiteral("s_modificator_s_items"),
                                  QStringLiteral("s_items"),          QStringLiteral("t_tax"),
                                  QStringLiteral("s_nds_type"),       QStringLiteral("s_modifier")};
  return tables;
}

QString categoryText(QStringView key) {
  return AppLocalizations::instance().text(key);
}

// The types the links name, in link order, each once.
std::vector<SNDSType> categoryLinkedTypes(const std::vector<TTax>& links, const std::vector<SNDSType>& types,
                                          const QString& categoryId) {
  std::vector<SNDSType> taken;
  for (const TTax& link : links) {
    // Links of other items are passed over, so the caller may hand in a mixed list.
    if (link.itemid != categoryId) continue;
    const auto type =
        std::find_if(types.begin(), types.end(), [&](const SNDSType& t) { return t.id == link.idtax; });
    // A link whose type is not among the given types is dropped without an error.
    if (type == types.end()) continue;
    // Links naming types 3, 5 and 3 again give 3, 5: the first link decides the place.
    if (std::any_of(taken.begin(), taken.end(), [&](const SNDSType& t) { return t.id == type->id; }))
      continue;
    taken.push_back(*type);
  }
  return taken;
}

// The isgroup "1" marks the link as a category's; the item editor's link rows leave that column
// out.
Json categoryTaxLink(const QString& categoryId, const QString& taxId) {
  Json row = Json::object();
  row["itemid"] = json::utf8(categoryId);
  row["idtax"] = json::utf8(taxId);
  row["isgroup"] = "1";
  return row;
}

// A change that touches nothing but the parent. With no parent it writes "0", the top level, which
// is how a child row is taken out of a category.
Json parentOnly(const std::optional<QString>& parentId) {
  Json row = Json::object();
  row["parentid"] = json::utf8(parentId.value_or(QStringLiteral("0")));
  return row;
}

bool rowsHoldId(const std::vector<SItem>& rows, const QString& id) {
  return std::any_of(rows.begin(), rows.end(), [&](const SItem& row) { return row.id == id; });
}

// The exception pointer is taken by value, so the exception stays alive while the log write is
// awaited.
QCoro::Task<> logCategoryFailure(std::exception_ptr failed, const char* method) {
  co_await ExceptionUtils::logRuntime(failed, QString(), QString::fromLatin1(kAddUpdateCategoryClass),
                                      QString::fromLatin1(method));
}

// Turns a refusal, which comes back as a value, into an exception, so that it leaves the save
// through the same catch as a failed step. A refusal without a text gets the general error text,
// so the operator is not shown an empty message.
[[noreturn]] void refusedWrite(const RowWriteOutcome& outcome, const char* method) {
  const QString refusal = outcome.refusal.isEmpty() ? categoryText(u"unknownError") : outcome.refusal;
  throw RuntimeException(refusal, QString::fromLatin1(kAddUpdateCategoryClass), QString::fromLatin1(method));
}

}  // namespace

// Carries the loaded lists over to the next state and clears what belongs to one result: the id,
// the message and the shown pictures. Callers set those after this call; set before it, they would
// be lost.
AddUpdateCategoryState AddUpdateCategoryState::with(AddUpdateCategoryStatus next) const {
  AddUpdateCategoryState copy = *this;
  copy.status = next;
  copy.categoryId.clear();
  copy.message.clear();
  copy.shownImages.clear();
  return copy;
}

// Compares by id alone, so a row edited in other columns counts as unchanged. With before {a, b}
// and after {b, c, c} the result is added {c} and removed {a}; the check against the result list
// keeps a repeated row from being written twice.
ChildRowChanges ChildRowChanges::between(const std::vector<SItem>& before, const std::vector<SItem>& after) {
  ChildRowChanges changes;
  for (const SItem& row : after) {
    if (!rowsHoldId(before, row.id) && !rowsHoldId(changes.added, row.id)) changes.added.push_back(row);
  }
  for (const SItem& row : before) {
    if (!rowsHoldId(after, row.id) && !rowsHoldId(changes.removed, row.id)) changes.removed.push_back(row);
  }
  return changes;
}

Json AddUpdateCategoryBloc::modelJson(const CategoryModel& model) {
  Json record = Json::object();
  record["category"] = model.category.toJson();
  Json rows = Json::array();
  for (const SItem& row : model.items) rows.push_back(row.toJson());
  record["items"] = std::move(rows);
  return record;
}

// The reverse of modelJson(). A missing or non-array "items" gives a category without children,
// while a row that fails to parse discards the whole record, so a half-read child list is not
// returned.
std::optional<CategoryModel> AddUpdateCategoryBloc::modelOf(const Json& record) {
  if (!record.is_object() || !record.contains("category") || !record["category"].is_object())
    return std::nullopt;
  try {
    CategoryModel model;
    model.category = SItem::fromJson(record["category"]);
    if (record.contains("items") && record["items"].is_array()) {
      for (const Json& row : record["items"]) model.items.push_back(SItem::fromJson(row));
    }
    return model;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<CategoryModel> AddUpdateCategoryBloc::parentChoices(const std::vector<CategoryModel>& all,
                                                                const std::optional<QString>& editedId) {
  // A category not stored yet has no descendants, so nothing needs to be left out.
  if (!editedId || editedId->isEmpty()) return all;
  // Filing a category under itself or under one of its own descendants
  // would make a cycle that no list can show.
  QHash<QString, QStringList> children;
  children.reserve(static_cast<qsizetype>(all.size()));
  // Indexes ids by parent in one pass, so the walk below looks up children instead of scanning the
  // whole list for each category.
  for (const CategoryModel& model : all) children[model.category.parentid].append(model.category.id);
  QSet<QString> excluded{*editedId};
  QStringList open{*editedId};
  // Walks down from the edited category with a list of ids still to open. With B under A, C under
  // B and D at the top, editing A excludes A, B and C and leaves D.
  while (!open.isEmpty()) {
    const QString id = open.takeLast();
    for (const QString& child : children.value(id)) {
      // An id met before is not opened again, so the walk ends even when the stored rows already
      // form a cycle.
      if (excluded.contains(child)) continue;
      excluded.insert(child);
      open.append(child);
    }
  }
  std::vector<CategoryModel> choices;
  choices.reserve(all.size());
  for (const CategoryModel& model : all) {
    if (!excluded.contains(model.category.id)) choices.push_back(model);
  }
  return choices;
}

AddUpdateCategoryBloc::AddUpdateCategoryBloc(Services services, QObject* parent)
    : Bloc(AddUpdateCategoryState{}, parent), services_(std::move(services)) {
  on<SaveIntoCategories>(&AddUpdateCategoryBloc::onCreate);
  on<UpdateIntoCategories>(&AddUpdateCategoryBloc::onUpdate);
  on<LoadDefaultData>(&AddUpdateCategoryBloc::onLoad);
}

// Runs one pull at a time in list order. A pull that throws ends the loop and reaches the save's
// catch, leaving the later tables unpulled. The list is a value parameter, so the coroutine owns
// it while suspended.
QCoro::Task<> AddUpdateCategoryBloc::pull(QStringList tables) {
  const std::shared_ptr<SyncTable> sync = services_.syncTable;
  for (const QString& table : tables) co_await sync->handle(table);
}

// Both the callback and the list it returns may be absent; the new category then gets "1".
QString AddUpdateCategoryBloc::nextSortIndex() const {
  const std::shared_ptr<CategoriesListBloc> list =
      services_.categoriesList ? services_.categoriesList() : nullptr;
  return list ? list->nextSortIndex() : QStringLiteral("1");
}

QCoro::Task<> AddUpdateCategoryBloc::onLoad(const LoadDefaultData& event, Emit& emitter) {
  // Dropped before the first await, so holdsLoadOf() is false while the load runs and stays false
  // if it fails. Printer entries of the previous category are gone by then too.
  loadedPrinters_.clear();
  loaded_.reset();
  emitter(emitter.state().with(AddUpdateCategoryStatus::loading));
  // The id and the services are copied because the code below suspends many times and must not
  // depend on what the event reference or the member holds later.
  const std::optional<QString> categoryId = event.categoryId;
  const Services s = services_;
  // C++ does not allow co_await inside a catch block, so the exception is kept here and logged
  // after the try.
  std::exception_ptr failed;
  try {
    const std::vector<SNDSType> ndsTypes = co_await s.taxes->getAllNDSTypes();
    const std::vector<SPrinter> printers = co_await s.printers->handle();
    QSet<QString> kitchen;
    const std::optional<CBaseConfig> setting =
        co_await s.settings->getSettingByNameConfig(QStringLiteral("printers.settings"));
    // Without the setting the set stays empty and no printer counts as a kitchen default.
    if (setting) kitchen = CatalogueEditorReads::kitchenPrinterIds(setting->keyValue);
    QStringList defaults;
    for (const SNDSType& type : ndsTypes) {
      if (type.isDefault == QLatin1String("1")) defaults << type.id;
    }
    // The emitter may have become inactive during the reads; then neither the state nor loaded_ is
    // touched.
    if (!emitter.isActive()) co_return;
    if (!categoryId) {
      AddUpdateCategoryState next = emitter.state().with(AddUpdateCategoryStatus::addLoaded);
      next.defaultTaxesIds = defaults;
      next.ndsTypes = ndsTypes;
      next.itemPrinters.clear();
      for (const SPrinter& printer : printers) {
        // A new category has no links, so its entries are built from the kitchen defaults alone.
        // loadedPrinters_ stays empty on this path, and create() then compares against nothing.
        next.itemPrinters.push_back(CatalogueEditorReads::printerEntry(printer, {}, kitchen));
      }
      // Sets the outer optional with an empty inner one: "loaded, for a new category". That
      // differs from a reset loaded_, which means that no load has finished.
      loaded_ = categoryId;
      emitter(std::move(next));
      co_return;
    }
    const QString id = *categoryId;
    const std::vector<TTax> tTaxes = co_await s.tTaxes->getLocal(id);
    const SPictures pictures = co_await s.pictures->handle();
    const std::vector<SModifier> groups = co_await s.modifiers->getModifiersGroupsByItemId(id);
    const std::vector<TItemPrinter> links = co_await s.printerLinks->getLocalItemsPrintersByItemIdNew(id);
    // Checked again because five more awaits may have passed since the first check, counting the
    // links read.
    if (!emitter.isActive()) co_return;
    AddUpdateCategoryState next = emitter.state().with(AddUpdateCategoryStatus::updateLoaded);
    next.tTaxes = tTaxes;
    next.itemTaxes = categoryLinkedTypes(tTaxes, ndsTypes, id);
    next.images.clear();
    for (const SPicture& picture : pictures.list) {
      if (picture.mark_deleted == QLatin1String("0")) next.images.push_back(picture);
    }
    next.modifiers.clear();
    for (const SModifier& group : groups) next.modifiers.push_back(std::make_shared<const SModifier>(group));
    next.defaultTaxesIds = defaults;
    next.ndsTypes = ndsTypes;
    next.itemPrinters.clear();
    for (const SPrinter& printer : printers) {
      next.itemPrinters.push_back(CatalogueEditorReads::printerEntry(printer, links, kitchen));
      // A second copy, held outside the state, is the baseline for handlePrinters(); the editor
      // changes its own entries and this one still shows what was stored.
      loadedPrinters_.push_back(CatalogueEditorReads::printerEntry(printer, links, kitchen));
    }
    // Set last, once every read has succeeded, so a partly read category is not taken for a loaded
    // one.
    loaded_ = categoryId;
    emitter(std::move(next));
  } catch (...) {
    failed = std::current_exception();
  }
  if (!failed) co_return;
  // Logged before the activity check, so a failure is recorded even when nobody listens for the
  // state.
  co_await logCategoryFailure(failed, "_onLoadDefaultData");
  if (!emitter.isActive()) co_return;
  AddUpdateCategoryState next = emitter.state().with(AddUpdateCategoryStatus::failed);
  next.message = failureText(failed);
  emitter(std::move(next));
}

QCoro::Task<> AddUpdateCategoryBloc::updateItems(std::vector<SItem> rows,
                                                 std::optional<QString> customItemId) {
  const Services s = services_;
  // An empty side costs neither a write nor a pull.
  if (rows.empty()) co_return;
  if (rows.size() == 1) {
    // A single row reports its refusal in the outcome, so it has to be checked here; the list
    // write below throws by itself.
    const RowWriteOutcome outcome = co_await s.items->changeItem(parentOnly(customItemId), rows.front().id);
    if (!outcome.ok) refusedWrite(outcome, "updateItems");
  } else {
    // Many rows go as one list, as a reorder sends them: a row at a time
    // with a pull after each takes minutes for a few hundred rows. A
    // refused list throws.
    Rows changes;
    changes.reserve(rows.size());
    for (const SItem& row : rows) {
      // Rows 7 and 9 filed under 3 become {parentid 3, id 7} and {parentid 3, id 9}.
      Json change = parentOnly(customItemId);
      change["id"] = json::utf8(row.id);
      changes.push_back(std::move(change));
    }
    co_await s.items->updateItems(std::move(changes));
  }
  co_await s.syncTable->handle(QStringLiteral("s_items"));
}

QCoro::Task<> AddUpdateCategoryBloc::handleChildItems(QString categoryId, std::vector<SItem> before,
                                                      std::vector<SItem> after) {
  const ChildRowChanges changes = ChildRowChanges::between(before, after);
  // Rows filed under the category go first, then those taken out fall to the top level. If the
  // first write throws, the second is not tried.
  co_await updateItems(changes.added, categoryId);
  co_await updateItems(changes.removed, std::nullopt);
}

// Brings the links in line with the switched-on types by difference. With types 1 and 2 linked and
// 2 and 3 wanted, it creates a link to 3, deletes the link to 1 and leaves 2 untouched.
// `itemTaxes` and `tTaxes` must come from the same load, since one decides what to remove and the
// other supplies the link ids.
QCoro::Task<> AddUpdateCategoryBloc::handleTaxes(QString categoryId, QStringList taxIds,
                                                 std::vector<SNDSType> itemTaxes, std::vector<TTax> tTaxes) {
  const Services s = services_;
  std::vector<SNDSType> unlinked;
  for (const SNDSType& type : itemTaxes) {
    if (!taxIds.contains(type.id)) unlinked.push_back(type);
  }
  for (const QString& taxId : taxIds) {
    const bool linked = std::any_of(itemTaxes.begin(), itemTaxes.end(),
                                    [&](const SNDSType& type) { return type.id == taxId; });
    if (!linked) co_await s.tTaxes->create(categoryTaxLink(categoryId, taxId));
  }
  // Goes through the link rows, not the types, so two links to one dropped type are both deleted.
  for (const TTax& link : tTaxes) {
    for (const SNDSType& type : unlinked) {
      if (link.itemid != categoryId || link.idtax != type.id) continue;
      const bool removed = co_await s.tTaxes->deleteLink(link.id);
      if (!removed)
        refusedWrite(RowWriteOutcome::refused(categoryText(u"inventoryCategoryTaxNotRemoved")),
                     "handleTaxes");
    }
  }
}

// Gives the modifier groups found under the category's id the category's new name. It runs on each
// update, even if the name did not change; with no such group it writes nothing.
QCoro::Task<> AddUpdateCategoryBloc::renameModifiers(QString categoryId, QString name) {
  const Services s = services_;
  const std::vector<SModifier> mirrors = co_await s.sModifiers->getModifiersGroupByItemId(categoryId);
  for (const SModifier& mirror : mirrors) {
    Json values = Json::object();
    values["name"] = json::utf8(name);
    co_await s.modifierGroups->update(std::move(values), mirror.id);
  }
}

QCoro::Task<AddUpdateCategoryBloc::StoredCategory> AddUpdateCategoryBloc::create(SaveIntoCategories event) {
  const Services s = services_;
  // Refers into the event copy held by this coroutine, so it stays valid across the awaits.
  const CategoryFormFields& f = event.fields;
  Json row = Json::object();
  row["id"] = json::utf8(s.newId());
  row["name"] = json::utf8(f.name);
  row["isgroup"] = "1";
  row["parentid"] = json::utf8(f.parentId.value_or(QStringLiteral("0")));
  row["color_button"] = json::utf8(f.buttonColor);
  row["i_useInMenu"] = json::utf8(f.useInMenu);
  row["sortindex"] = json::utf8(nextSortIndex());
  const std::optional<SItem> created = co_await s.items->createItem(std::move(row));
  // Thrown before anything is hung on the category, so no link or child row can point at an id
  // that was not stored.
  if (!created) {
    throw RuntimeException(categoryText(u"inventoryCategoryNotCreated"),
                           QString::fromLatin1(kAddUpdateCategoryClass), QStringLiteral("_onAddNewCategory"));
  }
  const QString id = created->id;
  // Failed pictures come back in the outcome instead of as an exception, so the links below are
  // still written and endSave() reports them.
  PicturesOutcome pictures = co_await s.common->insertNewImages(created, f.mainImageIndex, f.images);
  co_await updateItems(f.childItems, id);
  // The empty first list is the baseline: a new category has no stored groups.
  co_await s.common->handleModifiers(ModifierGroupEntries{}, id, f.modifierGroups);
  for (const QString& taxId : f.taxIds) co_await s.tTaxes->create(categoryTaxLink(id, taxId));
  co_await s.common->handlePrinters(id, f.itemPrinters, loadedPrinters_);
  co_await pull(categoryCreatePulls());
  // Called after the pulls, because the listener builds from the local rows.
  if (s.catalogueChanged) s.catalogueChanged();
  co_return StoredCategory{id, std::move(pictures)};
}

QCoro::Task<PicturesOutcome> AddUpdateCategoryBloc::update(UpdateIntoCategories event,
                                                           AddUpdateCategoryState kept) {
  const Services s = services_;
  const CategoryFormFields& f = event.fields;
  const QString id = event.categoryId;
  Json values = Json::object();
  values["name"] = json::utf8(f.name);
  values["parentid"] = json::utf8(f.parentId.value_or(QStringLiteral("0")));
  values["color_button"] = json::utf8(f.buttonColor);
  values["i_useInMenu"] = json::utf8(f.useInMenu);
  // The venue's server refuses it when another terminal changed the category since it was read.
  const RowWriteOutcome outcome = co_await s.items->changeItem(std::move(values), id, event.category.dtedit);
  // A refusal ends the update here, before names, pictures, children or links are touched.
  if (!outcome.ok) refusedWrite(outcome, "_onUpdateCategory");
  co_await renameModifiers(id, f.name);
  PictureEdit pictures;
  pictures.idout = QString();
  pictures.isgroup = event.category.isgroup;
  pictures.itemId = id;
  pictures.mainIndex = f.mainImageIndex;
  pictures.known.list = event.loadedPictures;
  pictures.previous = event.loadedImageNames;
  pictures.parentId = event.category.parentid;
  pictures.images = f.images;
  PicturesOutcome stored = co_await s.common->handleImages(std::move(pictures));
  co_await handleChildItems(id, event.loadedChildItems, f.childItems);
  // `kept` is the state from before the save and holds the groups and taxes as loaded, which are
  // what the form's lists are compared with.
  co_await s.common->handleModifiers(kept.modifiers, id, f.modifierGroups);
  co_await handleTaxes(id, f.taxIds, kept.itemTaxes, kept.tTaxes);
  co_await s.common->handlePrinters(id, f.itemPrinters, loadedPrinters_);
  co_await pull(categoryUpdatePulls());
  co_return stored;
}

// Closes both kinds of save in one of three ways: an exception gives `failed` without an id,
// unstored pictures give `failed` with the id and the pictures as they stand, and otherwise the
// state is `saved`.
QCoro::Task<> AddUpdateCategoryBloc::endSave(Emit& emitter, AddUpdateCategoryState kept,
                                             std::exception_ptr failed, const char* method,
                                             StoredCategory stored) {
  if (failed) {
    co_await logCategoryFailure(failed, method);
    if (!emitter.isActive()) co_return;
    // The editor goes on from what it loaded, so that a second try compares the same.
    AddUpdateCategoryState next = kept.with(AddUpdateCategoryStatus::failed);
    next.message = failureText(failed);
    emitter(std::move(next));
    co_return;
  }
  if (!emitter.isActive()) co_return;
  if (!stored.pictures.ok()) {
    // The links written differ from the lists kept: a second try reads them again.
    loaded_.reset();
    AddUpdateCategoryState next = kept.with(AddUpdateCategoryStatus::failed);
    next.message = stored.pictures.failures.join(QLatin1Char('\n'));
    next.categoryId = stored.id;
    next.shownImages = std::move(stored.pictures.shown);
    emitter(std::move(next));
    co_return;
  }
  // Starts from an empty state, so the loaded lists are not carried past a finished save.
  AddUpdateCategoryState done;
  done.status = AddUpdateCategoryStatus::saved;
  done.categoryId = stored.id;
  emitter(std::move(done));
}

QCoro::Task<> AddUpdateCategoryBloc::onCreate(const SaveIntoCategories& event, Emit& emitter) {
  // Copied before `loading` is emitted; the save compares against this copy and a failure returns
  // to it.
  const AddUpdateCategoryState kept = emitter.state();
  emitter(kept.with(AddUpdateCategoryStatus::loading));
  StoredCategory stored;
  std::exception_ptr failed;
  try {
    stored = co_await create(event);
  } catch (...) {
    failed = std::current_exception();
  }
  co_await endSave(emitter, kept, failed, "_onAddNewCategory", std::move(stored));
}

QCoro::Task<> AddUpdateCategoryBloc::onUpdate(const UpdateIntoCategories& event, Emit& emitter) {
  const AddUpdateCategoryState kept = emitter.state();
  emitter(kept.with(AddUpdateCategoryStatus::loading));
  // The id is known in advance, so endSave() can name the category even when its pictures failed.
  StoredCategory stored{event.categoryId, {}};
  std::exception_ptr failed;
  try {
    stored.pictures = co_await update(event, kept);
  } catch (...) {
    failed = std::current_exception();
  }
  co_await endSave(emitter, kept, failed, "_onUpdateCategory", std::move(stored));
}
