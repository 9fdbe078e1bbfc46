/*
 * Supplies parameter tables for tests of back-office editors: editorRowCases() for saves and
 * editorDeleteCases() for deletes. A case holds the rows to store beforehand and a function that
 * performs the write through EditorWrites, which joins the real write classes to repositories
 * bound for the back office or the venue server. The function is given the rows as read, and their
 * change time goes along with the write. Results come back as a RowWriteOutcome, with outcomeOf()
 * turning writes that throw into the same form. EditorWrites must outlive every task started on
 * it, as the functions hold it by reference.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/forms/row_write.h"
#include "core/json/json.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/repositories/devices_repository_impl.h"
#include "data/repositories/staff_repository_impl.h"
#include "data/repositories/taxes_and_fees_data_source.h"
#include "data/repositories/venue_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/catalogue/add_edit_modifier_group_bloc.h"
#include "domain/catalogue/add_update_modifier_bloc.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/sales_points.h"
#include "support/back_office_bound.h"

// The kinds of back-office rows an editor saves, each with its save as the
// editor's machine makes it, shared by the tests of the writes and of the
// forms over them.

// The back-office editors' writes, over the terminal's own repositories, as
// each editor's machine calls them; to the back office or the venue server.

struct EditorRepositories {
  std::shared_ptr<CatalogueRepository> catalogue;
  std::shared_ptr<StaffRepository> staff;
  std::shared_ptr<VenueRepository> venue;
  std::shared_ptr<DevicesRepository> devices;

  // Builds all four repositories over one local and one remote source. Both branches give the same
  // interfaces, so the cases do not know which destination they write to.
  static EditorRepositories make(bool toBackOffice) {
    const auto local = std::make_shared<DBLocalSourceImpl>();
    const auto remote = std::make_shared<DBRemoteSourceImpl>();
    if (toBackOffice) {
      return {std::make_shared<BackOfficeBound<CatalogueRepositoryImpl>>(local, remote),
              std::make_shared<BackOfficeBound<StaffRepositoryImpl>>(local, remote),
              std::make_shared<BackOfficeBound<VenueRepositoryImpl>>(local, remote),
              std::make_shared<BackOfficeBound<DevicesRepositoryImpl>>(local, remote)};
    }
    return {std::make_shared<CatalogueRepositoryImpl>(local, remote), std::make_shared<StaffRepositoryImpl>(local, remote),
            std::make_shared<VenueRepositoryImpl>(local, remote), std::make_shared<DevicesRepositoryImpl>(local, remote)};
  }
};

struct EditorWrites {
  explicit EditorWrites(bool toBackOffice) : repositories(EditorRepositories::make(toBackOffice)) {}
  // Must stay the first member: members are initialised in the order they are declared, the four
  // pointers below are copied from it, and the write classes after them are built from those
  // pointers.
  EditorRepositories repositories;
  std::shared_ptr<CatalogueRepository> catalogue = repositories.catalogue;
  std::shared_ptr<StaffRepository> staff = repositories.staff;
  std::shared_ptr<VenueRepository> venue = repositories.venue;
  std::shared_ptr<DevicesRepository> devices = repositories.devices;
  SItemOperations items{catalogue};
  ModifierGroupWrites groups{catalogue};
  ModifierLinkWrites links{catalogue};
  GetLocalModifiers modifiers{catalogue};
  MenuWrites menus{catalogue};
  TimePriceWrites schedules{catalogue};
  EmployeeRowChanges employees{staff};
  SAutomatedPointsOperations salesPoints{venue, nullptr};
  TaxesAndFeesDataSourceImpl taxes{devices};
  TypesOfPaymentsOperations paymentTypes{devices};
  TipRowChanges tips{devices};
};

// A write that throws its refusal, as an outcome.
inline QCoro::Task<RowWriteOutcome> outcomeOf(std::function<QCoro::Task<Json>()> write) {
  // The exception is carried out of the handler and turned into an outcome below it, since a
  // coroutine may not await inside a handler.
  std::exception_ptr failed;
  Json stored;
  try {
    // The function is a by-value parameter, so it lives in this coroutine's frame. That keeps the
    // captures of a coroutine lambda passed in here alive until its task has finished.
    stored = co_await write();
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) co_return RowWriteOutcome::refused(failureText(failed));
  // Any normal return counts as stored, whatever Json it carries.
  co_return RowWriteOutcome::storedAs(std::move(stored));
}

// One kind of back-office row: the row both terminals read, the column this
// terminal's editor changes, and its save as the editor's machine makes it
// from the row it read (`read`, with the change time it was read at).
// A row of another table that the save changes along with the edited one,
// its `column` to the same typing.
struct EditorAlongRow {
  const char* table;
  const char* right;
  Json row;
};

// `row` is the state before the edit, and `save` sets `column` to the typed text. Each case must
// name in `column` the same column its function changes, because changedElsewhere() writes to it
// as well.
struct EditorRowCase {
  const char* kind;
  const char* table;
  // Equal to the table name in each case below except the schedule, whose table is s_time_price
  // and whose right is s_items.
  const char* right;
  Json row;
  const char* column;
  std::function<QCoro::Task<RowWriteOutcome>(EditorWrites&, Json read, QString typed)> save;
  // Empty by default, so that only a save that touches a second table has to list it.
  std::vector<EditorAlongRow> along = {};
};

// A write over one of the writes' own members, which outlive it.
template <typename T>
std::shared_ptr<T> borrowed(T& member) {
  // Uses the aliasing constructor with an empty owner: the pointer is not null, but it counts no
  // references and deletes nothing. It is valid only as long as the object the member belongs to.
  return std::shared_ptr<T>(std::shared_ptr<void>(), &member);
}

inline const QString kReadAt = QStringLiteral("2026-01-15 11:00:00");

// Marks the row as not deleted and gives it the common read time, replacing either value if the
// caller passed one. Each row of the cases is built here, so they all start from the same change
// time.
inline Json editorRow(Json columns) {
  columns["mark_deleted"] = "0";
  columns["dtedit"] = json::utf8(kReadAt);
  return columns;
}

inline std::vector<EditorRowCase> editorRowCases() {
  // Builds an update that holds just the edited column, for example {"name": "Mocha"}. The case
  // functions capture it by copy, since they are used after this function has returned.
  const auto changed = [](const char* column, const QString& typed) {
    Json values = Json::object();
    values[column] = json::utf8(typed);
    return values;
  };
  return {
      {"item", "s_items", "s_items",
       editorRow({{"id", "301"}, {"name", "Latte"}, {"isgroup", "0"}, {"parentid", "0"}, {"price", 4.5}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         // The id says which row to change and the dtedit as read says which state of it the
         // editor saw. Items and categories share this call and differ only in the isgroup of
         // their row.
         return w.items.changeItem(changed("name", typed), json::text(read, "id"), json::text(read, "dtedit"));
       }},
      {"category", "s_items", "s_items",
       editorRow({{"id", "302"}, {"name", "Coffee"}, {"isgroup", "1"}, {"parentid", "0"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         return w.items.changeItem(changed("name", typed), json::text(read, "id"), json::text(read, "dtedit"));
       }},
      {"modifier group", "s_modifier", "s_modifier",
       editorRow({{"id", "303"}, {"name", "Milk"}, {"mincount", "0"}, {"maxcount", "1"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) -> QCoro::Task<RowWriteOutcome> {
         const QString id = json::text(read, "id");
         Json values = changed("name", typed);
         // Two times are in play: the new values carry the text now() as their change time, while
         // the time the row was read at goes separately as the last argument. The menu and
         // schedule cases do the same.
         values["dtedit"] = "now()";
         co_return co_await w.groups.change(std::move(values), id, json::text(read, "dtedit"));
       }},
      {"modifier", "s_modifier", "s_modifier",
       editorRow({{"id", "311"}, {"name", "Rare"}, {"parentid", "303"}, {"modifier_id", "3110"}, {"mincount", "0"},
                  {"maxcount", "1"}, {"price", 2}}),
       "name",
       [](EditorWrites& w, Json read, QString typed) {
         return outcomeOf([&w, read, typed]() -> QCoro::Task<Json> {
           // The event is filled from the row as read, with only the name replaced, so the other
           // values go back as they were. For this row groupId is 303, modifierId 311 and itemId
           // 3110, the last being the s_items row listed under `along`.
           UpdateModifiersEvent event;
           event.name = typed;
           event.minCount = json::text(read, "mincount");
           event.maxCount = json::text(read, "maxcount");
           // The price passes through text, so a stored number or a stored text both work; text
           // that is no number would give 0.
           event.price = json::text(read, "price").toDouble();
           event.groupId = json::text(read, "parentid");
           event.modifierId = json::text(read, "id");
           event.itemId = json::text(read, "modifier_id");
           event.readAt = json::text(read, "dtedit");
           AddUpdateModifierBloc::Services services;
           // The bloc's services want shared pointers, while these writes are plain members of
           // EditorWrites, hence the borrowing.
           services.items = borrowed(w.items);
           services.updateModifier = borrowed(w.groups);
           co_await AddUpdateModifierBloc::writeChange(services, event);
           // What writeChange gives back is not used: reaching this line means it did not throw,
           // and the id alone stands for the stored row.
           co_return Json{{"id", json::utf8(event.modifierId)}};
         });
       },
       {{"s_items", "s_items",
         editorRow({{"id", "3110"}, {"name", "Rare"}, {"isgroup", "0"}, {"parentid", "0"}, {"price", 2},
                    {"product_type", "7"}})}}},
      {"employee", "s_employee", "s_employee",
       editorRow({{"id", "304"}, {"name", "ada"}, {"fio", "Ada"}, {"isuser", "1"}}), "fio",
       [changed](EditorWrites& w, Json read, QString typed) {
         return outcomeOf([&w, read, typed, changed]() -> QCoro::Task<Json> {
           // The write answers with an employee record, which is cut down to its id to fit
           // outcomeOf().
           const SEmployee stored =
               co_await w.employees.handle(changed("fio", typed), json::text(read, "id"), json::text(read, "dtedit"));
           co_return Json{{"id", json::utf8(stored.id)}};
         });
       }},
      {"menu", "s_menu", "s_menu", editorRow({{"id", "305"}, {"name", "Lunch"}, {"isgroup", "0"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         Json values = changed("name", typed);
         values["dtedit"] = "now()";
         return w.menus.change(std::move(values), json::text(read, "id"), json::text(read, "dtedit"));
       }},
      {"schedule", "s_time_price", "s_items",
       editorRow({{"id", "306"}, {"name", "Mornings"}, {"timestart", "08:00"}, {"timeend", "11:00"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         Json values = changed("name", typed);
         values["dtedit"] = "now()";
         return w.schedules.change(std::move(values), json::text(read, "id"), json::text(read, "dtedit"));
       }},
      {"sales point", "s_automated_point", "s_automated_point",
       editorRow({{"id", "307"}, {"name", "Bar"}, {"phone", "555"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         return outcomeOf([&w, read, typed, changed]() -> QCoro::Task<Json> {
           co_return co_await w.salesPoints.update(changed("name", typed), json::text(read, "id"),
                                                   json::text(read, "dtedit"));
         });
       }},
      {"tax or fee", "s_nds_type", "s_nds_type",
       editorRow({{"id", "308"}, {"name", "VAT"}, {"value", 10}, {"type", "0"}, {"included", "0"}, {"is_default", "0"}}),
       "name",
       [](EditorWrites& w, Json read, QString typed) {
         return outcomeOf([&w, read, typed]() -> QCoro::Task<Json> {
           // This write takes a whole record and no separate read time, so the record is built
           // from the row as read, and its other columns come from there too.
           SNDSType edited = SNDSType::fromJson(read);
           edited.name = typed;
           co_return (co_await w.taxes.update(std::move(edited))).toJson();
         });
       }},
      {"payment type", "s_types_of_payment", "s_types_of_payment", editorRow({{"id", "309"}, {"name", "Voucher"}}),
       "name",
       [](EditorWrites& w, Json read, QString typed) {
         // Built from the whole read row like the tax above, but this write already answers with
         // an outcome and needs no wrapping.
         STypesPayment edited = STypesPayment::fromJson(read);
         edited.name = typed;
         return w.paymentTypes.changeTypeOfPayment(std::move(edited));
       }},
      {"tip preset", "s_tips", "s_tips", editorRow({{"id", "310"}, {"name", "Ten"}, {"percent", "10"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         return w.tips.change(changed("name", typed), json::text(read, "id"), json::text(read, "dtedit"));
       }},
  };
}

template <typename Case>
inline std::string editorRowName(const ::testing::TestParamInfo<Case>& info) {
  // Works for any case type with a `kind`, so it names both the row and the delete cases.
  // GoogleTest accepts only letters, digits and underscores in these names and wants them unique:
  // "tax or fee" becomes "tax_or_fee". A new kind should therefore hold nothing but letters,
  // digits and spaces, and differ from the others in its list.
  std::string name = info.param.kind;
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  return name;
}

// The update body of another terminal's save of the case's column ("Changed
// elsewhere") over the row as it read it (`read`, with its change time).
inline Json changedElsewhere(const EditorRowCase& c, const Json& read) {
  // `read` must hold both id and dtedit, as a lookup in a const Json does not add a missing key.
  // With the dtedit as read, this save starts from the same state of the row as the editor's own.
  Json other = Json::object();
  other["id"] = read["id"];
  other[c.column] = "Changed elsewhere";
  other["dtedit"] = read["dtedit"];
  return Json{{"table", c.table}, {"data", other}};
}

// An editor's delete: the rows it marks deleted, the first the one another
// terminal may change meanwhile, and the delete as the editor's machine makes
// it from the rows as read (`read`, in the same order, each with the change
// time it was read at).
struct EditorDeleteCase {
  const char* kind;
  std::vector<EditorAlongRow> rows;
  // The functions below use only read[0], so the order of `rows` matters: the row the editor holds
  // has to come first.
  std::function<QCoro::Task<RowWriteOutcome>(EditorWrites&, std::vector<Json> read)> remove;
};

// All four services point into `w`, so the result may be copied freely but must not be used after
// `w` is gone.
inline AddEditModifierGroupBloc::Services groupServices(EditorWrites& w) {
  AddEditModifierGroupBloc::Services services;
  services.links = borrowed(w.links);
  services.groups = borrowed(w.groups);
  services.modifiers = borrowed(w.modifiers);
  services.items = borrowed(w.items);
  return services;
}

inline std::vector<EditorDeleteCase> editorDeleteCases() {
  // The three rows form a chain: modifier 311 has group 303 as its parentid and names item 3110 in
  // its modifier_id. The cases pick from them the rows that their delete is to mark.
  const EditorAlongRow group{"s_modifier", "s_modifier",
                             editorRow({{"id", "303"}, {"name", "Doneness"}, {"isgroup", "1"}, {"parentid", "0"},
                                        {"mincount", "0"}, {"maxcount", "1"}, {"price", 0}, {"sortindex", "1"}})};
  const EditorAlongRow modifier{"s_modifier", "s_modifier",
                                editorRow({{"id", "311"}, {"name", "Rare"}, {"isgroup", "0"}, {"parentid", "303"},
                                           {"modifier_id", "3110"}, {"mincount", "0"}, {"maxcount", "1"},
                                           {"price", 2}, {"sortindex", "1"}})};
  const EditorAlongRow mirror{"s_items", "s_items",
                              editorRow({{"id", "3110"}, {"name", "Rare"}, {"isgroup", "0"}, {"parentid", "0"},
                                         {"price", 2}, {"product_type", "7"}})};
  return {
      {"modifier",
       {modifier, mirror},
       [](EditorWrites& w, std::vector<Json> read) {
         return outcomeOf([&w, read]() -> QCoro::Task<Json> {
           const SModifier held = SModifier::fromJson(read[0]);
           AddUpdateModifierBloc::Services services;
           services.items = borrowed(w.items);
           services.updateModifier = borrowed(w.groups);
           // The event is filled by position: for this row 311, 3110, 303 and the read time. The
           // item's id comes from the modifier's own modifier_id, not from the second row read.
           co_await AddUpdateModifierBloc::writeDelete(
               services, DeleteModifiersEvent{held.id, held.modifier_id, held.parentid, held.dtedit});
           co_return Json::object();
         });
       }},
      {"modifier removed from its group",
       {modifier},
       [](EditorWrites& w, std::vector<Json> read) {
         return outcomeOf([&w, read]() -> QCoro::Task<Json> {
           // Only the modifier is listed for this case, not its s_items row, unlike in the delete
           // above. The temporary services live until the awaited write is done, being part of the
           // same full expression.
           co_await AddEditModifierGroupBloc::writeRemovals(groupServices(w), {SModifier::fromJson(read[0])}, {});
           co_return Json::object();
         });
       }},
      {"modifier group",
       {group, modifier, mirror},
       [](EditorWrites& w, std::vector<Json> read) {
         return outcomeOf([&w, read]() -> QCoro::Task<Json> {
           const SModifier held = SModifier::fromJson(read[0]);
           // Passes the group alone with its read time; the modifier and the item that are to be
           // marked with it are not handed over, so the write has to find them itself.
           co_await AddEditModifierGroupBloc::writeDelete(groupServices(w), held, held.dtedit);
           co_return Json::object();
         });
       }},
  };
}
