/*
 * Runs the modifier group editor's loads, saves and deletes as coroutines that emit a busy state,
 * await their work, and end in a success state or in the shared failure path. The lists kept from
 * the last load are the before side of an update, so a save becomes a set of differences: links to
 * create, links to remove and modifiers to mark deleted. The change time kept from the load goes
 * out with the group's own row and moves forward when an update is stored. Within an operation the
 * group row is written first, the rows that refer to it follow, then the tables are pulled and the
 * group list is asked to reload, so that the list reads what the pull brought.
 */
#include "domain/catalogue/add_edit_modifier_group_bloc.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/forms/row_write.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "domain/catalogue/modifier_list_bloc.h"
#include "domain/catalogue/sort_index.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/inventory_common_functions.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

constexpr const char* kModifierGroupClass = "AddEditModifierGroupBloc";

// The pulls common to all group deletes; remove() adds s_items when a menu item was marked as
// well.
const QStringList& groupDeletePulls() {
  static const QStringList tables{QStringLiteral("s_modifier"), QStringLiteral("s_modificator_s_items")};
  return tables;
}

// The flag is text, "1" for deleted, to match the "0" that isLiveOf() compares with. The same
// single column serves groups, modifiers and menu items.
Json groupMarkedDeleted() {
  Json row = Json::object();
  row["mark_deleted"] = "1";
  return row;
}

// Compares ids alone, so a row whose name or price differs still counts as held. It scans the list
// anew for each call.
bool holdsId(const std::vector<SItem>& rows, const QString& id) {
  return std::any_of(rows.begin(), rows.end(), [&](const SItem& row) { return row.id == id; });
}

// A category has isgroup "1" and an item "0". A row whose mark_deleted is anything but "0", an
// empty text included, is not live.
bool isLiveOf(const SItem& row, const char* isgroup) {
  return row.isgroup == QLatin1String(isgroup) && row.mark_deleted == QLatin1String("0");
}

// The linked rows with their last live picture, matched through one map so
// that thousands of pictures cost one pass.
void attachPictures(std::vector<SItem>& rows, const SPictures& pictures) {
  QHash<QString, QString> last;
  last.reserve(static_cast<qsizetype>(pictures.list.size()));
  // Inserting under a key already present replaces its value, so the later picture wins: with
  // a.png and then b.png for one item, the row gets b.png.
  for (const SPicture& picture : pictures.list) last.insert(picture.items_id, picture.name);
  for (SItem& row : rows) {
    const auto found = last.constFind(row.id);
    // A row without an entry keeps the picture it came with.
    if (found != last.constEnd()) row.picture = *found;
  }
}

// The sort is stable, so modifiers with equal sort values keep the order they were read in.
std::vector<SModifier> bySortIndex(std::vector<SModifier> modifiers) {
  std::stable_sort(modifiers.begin(), modifiers.end(), [](const SModifier& a, const SModifier& b) {
    return sortIndexValue(a.sortindex) < sortIndexValue(b.sortindex);
  });
  return modifiers;
}

}  // namespace

// The three lists are carried over, so a saving or failed state still holds the before side of the
// next update. Callers set groupId, message or editedRow after this call, since it clears them.
AddEditModifierGroupState AddEditModifierGroupState::with(AddEditModifierGroupStatus next) const {
  AddEditModifierGroupState copy = *this;
  copy.status = next;
  copy.groupId.clear();
  copy.editedRow.reset();
  copy.editedIsCategory = false;
  copy.message.clear();
  copy.failedStep = AddEditModifierGroupStep::none;
  return copy;
}

AddEditModifierGroupBloc::AddEditModifierGroupBloc(Services services, QObject* parent)
    : Bloc(AddEditModifierGroupState{}, parent), services_(std::move(services)) {
  // Each alternative of the event variant is bound to one handler here; a new event type needs its
  // own line.
  on<EdifierModifierFormDataLoadEvent>(&AddEditModifierGroupBloc::onLoad);
  on<UpdateModifiersGroupEvent>(&AddEditModifierGroupBloc::onUpdate);
  on<DeleteModifiersGroupEvent>(&AddEditModifierGroupBloc::onDelete);
  on<DeleteBatchModifiersGroupEvent>(&AddEditModifierGroupBloc::onDeleteBatch);
  on<AddModifiersGroupEvent>(&AddEditModifierGroupBloc::onCreate);
  on<SItemEditedModifierGroupEvent>(&AddEditModifierGroupBloc::onItemEdited);
}

const QStringList& AddEditModifierGroupBloc::savePulls() {
  static const QStringList tables{QStringLiteral("s_items"),    QStringLiteral("s_modificator_s_items"),
                                  QStringLiteral("s_printers"), QStringLiteral("t_items_printers"),
                                  QStringLiteral("s_modifier"), QStringLiteral("s_stop_list"),
                                  QStringLiteral("t_tax"),      QStringLiteral("s_nds_type")};
  return tables;
}

// The group being edited is left out by id, so keeping its own name does not count as a clash.
// Without a modifiers service the result is an empty list.
QCoro::Task<QStringList> AddEditModifierGroupBloc::otherGroupNames(QString groupId) const {
  QStringList names;
  if (!services_.modifiers) co_return names;
  for (const SModifier& group : co_await services_.modifiers->getAllModifiersGroups()) {
    if (group.id != groupId) names << group.name;
  }
  co_return names;
}

double AddEditModifierGroupBloc::typedPrice(const QString& text) {
  bool number = false;
  const double value = text.trimmed().toDouble(&number);
  return number && std::isfinite(value) ? value : 0;
}

QCoro::Task<> AddEditModifierGroupBloc::pull(QStringList tables) {
  // The local copy of the pointer keeps the service alive while the loop is suspended. Tables are
  // handled one after another, and an exception from one skips the rest and reaches the caller.
  const std::shared_ptr<SyncTable> sync = services_.syncTable;
  for (const QString& table : tables) co_await sync->handle(table);
}

// Both the getter and the list it returns may be absent, and then nothing happens. The event is
// added without waiting for the reload to end.
void AddEditModifierGroupBloc::reloadList() {
  if (!services_.groupList) return;
  if (const std::shared_ptr<ModifierListBloc> list = services_.groupList())
    list->add(ModifierGroupListLoadEvent{});
}

QCoro::Task<> AddEditModifierGroupBloc::fail(Emit& emitter, std::exception_ptr failed, const char* method,
                                             AddEditModifierGroupStep step) {
  // Logged before the emitter is checked, so the failure is recorded even when no state can be
  // emitted any more.
  co_await ExceptionUtils::logRuntime(failed, QString(), QString::fromLatin1(kModifierGroupClass),
                                      QString::fromLatin1(method));
  if (!emitter.isActive()) co_return;
  AddEditModifierGroupState next = emitter.state().with(AddEditModifierGroupStatus::failed);
  next.message = failureText(failed);
  // The failed state carries a text even when the exception gives none.
  if (next.message.isEmpty()) next.message = AppLocalizations::instance().text(u"unknownError");
  next.failedStep = step;
  emitter(std::move(next));
}

QCoro::Task<> AddEditModifierGroupBloc::onLoad(const EdifierModifierFormDataLoadEvent& event, Emit& emitter) {
  emitter(emitter.state().with(AddEditModifierGroupStatus::loading));
  // The copied services hold their own shared pointers across the suspensions below.
  const Services s = services_;
  const QString groupId = event.groupId;
  std::exception_ptr failed;
  try {
    // The time is read before the rows. A change stored between the two reads is then later than
    // the time kept here, so a save based on older rows does not go out with the newer time.
    groupReadAt_ = co_await s.groups->readTime(groupId);
    loadedGroupId_ = groupId;
    std::vector<SModifier> modifiers = bySortIndex(co_await s.modifiers->getModifiersByGroupId(groupId));
    std::vector<SItem> linked = co_await s.items->getItemsAndCategoriesFromModifier(groupId);
    const SPictures pictures = co_await s.pictures->handle();
    // Checked after the last await and before the state is built; an inactive emitter must not be
    // used.
    if (!emitter.isActive()) co_return;
    attachPictures(linked, pictures);
    AddEditModifierGroupState next = emitter.state().with(AddEditModifierGroupStatus::loaded);
    next.modifiers = std::move(modifiers);
    next.categories.clear();
    next.items.clear();
    // Splits the linked rows into categories and items, moving each into its list. Rows that are
    // not live match neither branch and are dropped.
    for (SItem& row : linked) {
      if (isLiveOf(row, "1")) {
        next.categories.push_back(std::move(row));
      } else if (isLiveOf(row, "0")) {
        next.items.push_back(std::move(row));
      }
    }
    emitter(std::move(next));
  } catch (...) {
    failed = std::current_exception();
  }
  // Handled after the try block because C++ does not allow co_await inside a catch handler; the
  // exception pointer carries the failure out. The other handlers use the same pattern.
  if (failed) co_await fail(emitter, failed, "_onDataLoadModifierGroup", AddEditModifierGroupStep::load);
}

QCoro::Task<> AddEditModifierGroupBloc::onCreate(const AddModifiersGroupEvent& event, Emit& emitter) {
  emitter(emitter.state().with(AddEditModifierGroupStatus::saving));
  // The id is made before any write, because the links and new modifiers refer to it and the saved
  // state reports it.
  const QString groupId = services_.newId();
  std::exception_ptr failed;
  try {
    co_await create(event, groupId);
  } catch (...) {
    failed = std::current_exception();
  }
  // Returning here leaves the group list without a reload and keeps the saved state for a run that
  // completed.
  if (failed) {
    co_await fail(emitter, failed, "_onAddModifiersGroupEvent", AddEditModifierGroupStep::save);
    co_return;
  }
  if (!emitter.isActive()) co_return;
  reloadList();
  AddEditModifierGroupState next = emitter.state().with(AddEditModifierGroupStatus::saved);
  next.groupId = groupId;
  emitter(std::move(next));
}

// The arguments are taken by value, so the coroutine owns them across its suspensions. An
// exception from any step ends the sequence and is reported by onCreate().
QCoro::Task<> AddEditModifierGroupBloc::create(AddModifiersGroupEvent event, QString groupId) {
  const Services s = services_;
  const std::shared_ptr<ModifierListBloc> list = s.groupList ? s.groupList() : nullptr;
  SModifier group;
  group.id = groupId;
  group.mark_deleted = QStringLiteral("0");
  group.mincount = event.minCount;
  group.maxcount = event.maxCount;
  // Groups and modifiers share the SModifier type; this flag marks the row as a group.
  group.isgroup = QStringLiteral("1");
  group.parentid = QStringLiteral("0");
  group.name = event.name;
  group.price = event.price;
  group.dtedit = QStringLiteral("now()");
  // Places the new group after those in the list: with 4 groups loaded it gets "5", and with no
  // list it gets "1".
  group.sortindex = QString::number((list ? list->modifiers().size() : 0) + 1);
  group.is_default = QStringLiteral("0");
  co_await s.groups->create(group);
  // With an empty before side each row given becomes a new link and there is none to remove.
  co_await handleItems(groupId, {}, event.items);
  co_await handleItems(groupId, {}, event.categories);
  co_await handleNewModifiers(groupId, event.newModifiers);
  co_await handleModifiers({}, event.modifiers);
  co_await pull(savePulls());
}

QCoro::Task<> AddEditModifierGroupBloc::onUpdate(const UpdateModifiersGroupEvent& event, Emit& emitter) {
  // Taken before the writes start, so a load that replaces the lists meanwhile does not change
  // what this update compares with.
  const AddEditModifierGroupState before = emitter.state();
  emitter(before.with(AddEditModifierGroupStatus::saving));
  std::exception_ptr failed;
  try {
    co_await update(event, before);
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) {
    co_await fail(emitter, failed, "_onUpdateGroup", AddEditModifierGroupStep::save);
    co_return;
  }
  if (!emitter.isActive()) co_return;
  reloadList();
  AddEditModifierGroupState next = emitter.state().with(AddEditModifierGroupStatus::saved);
  next.groupId = event.groupId;
  emitter(std::move(next));
}

QCoro::Task<> AddEditModifierGroupBloc::update(UpdateModifiersGroupEvent event,
                                               AddEditModifierGroupState before) {
  // Holds just the columns the editor changes; the row's other columns are not sent.
  Json columns = Json::object();
  columns["mincount"] = json::utf8(event.minCount);
  columns["maxcount"] = json::utf8(event.maxCount);
  columns["name"] = json::utf8(event.name);
  columns["price"] = event.price;
  columns["dtedit"] = "now()";
  // Sent with the time the group was read at: the venue's server refuses the
  // change when another terminal changed the group since.
  const QString readAt = event.groupId == loadedGroupId_ ? groupReadAt_ : QString();
  // The kept time belongs to the loaded group alone: with group A loaded, an update of group B is
  // sent with an empty time. This write comes first so that a refusal stops the save before any
  // link or modifier is touched.
  const RowWriteOutcome stored = co_await services_.groups->change(std::move(columns), event.groupId, readAt);
  // A refusal comes back as a result, not as an exception, so it is thrown here to reach the
  // failure path of onUpdate().
  if (!stored.ok) {
    throw RuntimeException(
        stored.refusal.isEmpty() ? AppLocalizations::instance().text(u"unknownError") : stored.refusal,
        QString::fromLatin1(kModifierGroupClass), QStringLiteral("_onUpdateGroup"));
  }
  const QString storedAt = TableRows::changeTimeOf(stored.stored);
  // The write gave the row a new change time. Without taking it over, a second save from the same
  // editor would be sent with the time from before the first. An empty time leaves the old one in
  // place.
  if (event.groupId == loadedGroupId_ && !storedAt.isEmpty()) groupReadAt_ = storedAt;
  co_await handleItems(event.groupId, before.items, event.items);
  co_await handleItems(event.groupId, before.categories, event.categories);
  co_await handleNewModifiers(event.groupId, event.newModifiers);
  co_await handleModifiers(before.modifiers, event.modifiers);
  co_await pull(savePulls());
}

// Writes the difference between two lists: with a and b before, b and c after, it creates a link
// for c, leaves b alone and removes the link of a. A failed create throws, while a failed removal
// is logged inside deleteModifierItem() and the loop continues.
QCoro::Task<> AddEditModifierGroupBloc::handleItems(QString groupId, std::vector<SItem> before,
                                                    std::vector<SItem> after) {
  const Services s = services_;
  for (const SItem& row : after) {
    if (holdsId(before, row.id)) continue;
    SModifierItem link;
    link.id = QStringLiteral("0");
    link.itemid = row.id;
    link.modifier_id = groupId;
    link.dtedit = QStringLiteral("now()");
    link.mark_deleted = QStringLiteral("0");
    link.sortindex = QStringLiteral("0");
    co_await s.links->create(std::move(link));
  }
  for (const SItem& row : before) {
    if (!holdsId(after, row.id)) co_await deleteModifierItem(s, row.id, groupId);
  }
}

QCoro::Task<> AddEditModifierGroupBloc::deleteModifierItem(Services s, QString itemId, QString groupId) {
  std::exception_ptr failed;
  try {
    // Callers know the linked row and the group, not the link itself, so its id is looked up from
    // that pair.
    const QString linkId = co_await s.modifiers->getModifiersItemsIdByItemId(itemId, groupId);
    // Without a live link there is nothing to mark.
    if (linkId.isEmpty()) co_return;
    // The local removal comes second, so an exception from the first call leaves the local link as
    // it was.
    co_await s.links->remove(linkId);
    co_await s.links->removeLocally(linkId);
  } catch (...) {
    failed = std::current_exception();
  }
  // The failure ends here instead of being thrown, which lets the caller go on with its remaining
  // links.
  if (failed) {
    co_await ExceptionUtils::logRuntime(failed, QString(), QString::fromLatin1(kModifierGroupClass),
                                        QStringLiteral("deleteModifierItem"));
  }
}

// The new modifiers are inserted one at a time in the order given. The counts go on as typed
// texts, while the price is turned into a number first.
QCoro::Task<> AddEditModifierGroupBloc::handleNewModifiers(QString groupId,
                                                           std::vector<NewSModifiersModel> pending) {
  const std::shared_ptr<const InventoryCommonFunctions> common = services_.common;
  for (const NewSModifiersModel& modifier : pending) {
    co_await common->insertModifier(modifier.maxCount, modifier.minCount, groupId, modifier.name,
                                    typedPrice(modifier.price));
  }
}

QCoro::Task<> AddEditModifierGroupBloc::handleModifiers(std::vector<SModifier> before,
                                                        std::vector<SModifier> after) {
  co_await writeRemovals(services_, std::move(before), std::move(after));
}

// With modifiers 1, 2 and 3 before and 1 and 3 after, just 2 is marked deleted. Those found only
// in the after list are not written. The first refusal throws and leaves the later ones unmarked.
QCoro::Task<> AddEditModifierGroupBloc::writeRemovals(Services s, std::vector<SModifier> before,
                                                      std::vector<SModifier> after) {
  for (const SModifier& modifier : before) {
    const bool kept =
        std::any_of(after.begin(), after.end(), [&](const SModifier& m) { return m.id == modifier.id; });
    if (!kept) co_await markGroupRow(s, modifier.id, modifier.dtedit, "handleModifiers");
  }
}

// Serves groups and modifiers alike, since both are changed through the same group writes. The
// method name goes into the exception to tell which operation was refused.
QCoro::Task<> AddEditModifierGroupBloc::markGroupRow(Services s, QString id, QString readAt, const char* method) {
  const RowWriteOutcome stored = co_await s.groups->change(groupMarkedDeleted(), id, readAt);
  if (stored.ok) co_return;
  throw RuntimeException(
      stored.refusal.isEmpty() ? AppLocalizations::instance().text(u"unknownError") : stored.refusal,
      QString::fromLatin1(kModifierGroupClass), QString::fromLatin1(method));
}

QCoro::Task<> AddEditModifierGroupBloc::onDelete(const DeleteModifiersGroupEvent& event, Emit& emitter) {
  emitter(emitter.state().with(AddEditModifierGroupStatus::deleting));
  std::exception_ptr failed;
  try {
    co_await remove(event.group);
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) {
    co_await fail(emitter, failed, "_onDeleteModifier", AddEditModifierGroupStep::remove);
    co_return;
  }
  if (!emitter.isActive()) co_return;
  reloadList();
  emitter(emitter.state().with(AddEditModifierGroupStatus::deleted));
}

// The time kept from the load is preferred because an update may have moved it past the one in the
// row passed in. A group that is not the loaded one falls back to its own dtedit.
QCoro::Task<bool> AddEditModifierGroupBloc::remove(SModifier group) {
  // The loaded group is sent with the time the editor read it at, as its
  // save is.
  const QString readAt = group.id == loadedGroupId_ && !groupReadAt_.isEmpty() ? groupReadAt_ : group.dtedit;
  const bool mirrors = co_await writeDelete(services_, group, readAt);
  QStringList tables = groupDeletePulls();
  // Pulled just when a menu item was marked, as the other writes of a delete do not change that
  // table.
  if (mirrors) tables << QStringLiteral("s_items");
  co_await pull(tables);
  co_return true;
}

QCoro::Task<bool> AddEditModifierGroupBloc::writeDelete(Services s, SModifier group, QString groupReadAt) {
  const QString groupId = group.id;
  // Links and modifiers are both read before the first write, so marking the group cannot change
  // what these lookups find.
  const std::vector<SItem> linked = co_await s.items->getItemsAndCategoriesFromModifier(groupId);
  const std::vector<SModifier> modifiers = co_await s.modifiers->getModifiersByGroupId(groupId);
  // A refusal of the group row throws here, before its modifiers, menu items or links are touched.
  co_await markGroupRow(s, groupId, groupReadAt, "_onDeleteModifier");
  bool mirrors = false;
  for (const SModifier& modifier : modifiers) {
    co_await markGroupRow(s, modifier.id, modifier.dtedit, "_onDeleteModifier");
    // An empty modifier_id means the modifier has no menu item to mark.
    if (modifier.modifier_id.isEmpty()) continue;
    // The modifier's menu item goes with it, so that no mirror of a deleted
    // modifier stays sellable.
    const std::vector<SItem> held = co_await s.items->getItemsByModifierId(modifier.modifier_id);
    // When the local copy has no such item, the change is sent with an empty time.
    const QString mirrorReadAt = held.empty() ? QString() : held.front().dtedit;
    const RowWriteOutcome mirror =
        co_await s.items->changeItem(groupMarkedDeleted(), modifier.modifier_id, mirrorReadAt);
    if (!mirror.ok) {
      throw RuntimeException(mirror.refusal, QString::fromLatin1(kModifierGroupClass),
                             QStringLiteral("_onDeleteModifier"));
    }
    mirrors = true;
  }
  // Item links go first, then category links. A failure among them is logged and does not stop the
  // delete, unlike a refusal above.
  for (const SItem& row : linked) {
    if (isLiveOf(row, "0")) co_await deleteModifierItem(s, row.id, groupId);
  }
  for (const SItem& row : linked) {
    if (isLiveOf(row, "1")) co_await deleteModifierItem(s, row.id, groupId);
  }
  co_return mirrors;
}

QCoro::Task<> AddEditModifierGroupBloc::onDeleteBatch(const DeleteBatchModifiersGroupEvent&, Emit&) {
  co_return;
}

QCoro::Task<> AddEditModifierGroupBloc::onItemEdited(const SItemEditedModifierGroupEvent& event,
                                                     Emit& emitter) {
  const Services s = services_;
  std::optional<SItem> row;
  std::exception_ptr failed;
  try {
    // Categories and items have separate lookups; both end in one optional row, empty when nothing
    // was found.
    if (event.isCategory) {
      const std::vector<SItem> found = co_await s.items->getCatalogsById(event.itemId);
      if (!found.empty()) row = found.front();
    } else {
      row = co_await s.items->getItemById(event.itemId);
    }
  } catch (...) {
    failed = std::current_exception();
  }
  // A failed read is logged without a failed state, so the editor keeps the state it had.
  if (failed) {
    co_await ExceptionUtils::logRuntime(failed, QString(), QString::fromLatin1(kModifierGroupClass),
                                        QStringLiteral("_onItemEditedModifierGroupEvent"));
    co_return;
  }
  if (!row || !emitter.isActive()) co_return;
  AddEditModifierGroupState next = emitter.state().with(AddEditModifierGroupStatus::itemEdited);
  // The loaded lists hold the row as it now is, in its place.
  std::vector<SItem>& list = event.isCategory ? next.categories : next.items;
  const auto at = std::find_if(list.begin(), list.end(), [&](const SItem& r) { return r.id == row->id; });
  // Replaced in place to keep the list's order. A row missing from the list is not added, yet it
  // is still reported through editedRow.
  if (at != list.end()) *at = *row;
  // Moved last, because the search and the replacement above still read the row.
  next.editedRow = std::move(row);
  next.editedIsCategory = event.isCategory;
  emitter(std::move(next));
}
