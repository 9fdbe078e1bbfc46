/*
 * Checks the exact JSON body that each listed write sends, and the endpoint it goes to. A test
 * builds a list of BodyCase rows, and expectBodiesSent() runs each write against the simulated
 * server and compares the one request it finds with the expected body. The writes go through
 * repositories that bound() sets over one shared local and one shared remote source. Ids made up
 * during a write can't be known beforehand, so withNewIds() swaps them for the kNewId marker
 * before the comparison. The request log is cleared ahead of each write, so a case is judged by
 * its own request alone.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

#include "data/models/c_base_config.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/repositories/notifications_repository_impl.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/devices/device_writes.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/notifications/notifications.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/floor_plans.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/workplaces.h"
#include "support/back_office_bound.h"
#include "support/back_office_fixture.h"

namespace {

// What each back-office table's writes send the back office, body for body:
// which columns, whether a change time goes with them, how a delete is said.
class TableBodiesTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    // The database has to be open before the schema can be created in it.
    openLocalDb();
    createLocalSchema();
  }

  template <typename Impl>
  std::shared_ptr<Impl> bound() {
    // Each call makes a new repository, but all of them share the fixture's two sources, so the
    // repositories of one test work on the same local data and the same server.
    return std::make_shared<BackOfficeBound<Impl>>(local, remote);
  }

  // Both sources are built along with the fixture object, which is before SetUp() opens the local
  // database.
  std::shared_ptr<DBLocalSourceImpl> local = std::make_shared<DBLocalSourceImpl>();
  std::shared_ptr<DBRemoteSource> remote = std::make_shared<DBRemoteSourceImpl>();
};

// A row id the terminal makes up for a new row: a long number.
const Json kNewId = "<new>";

// Accepts a JSON string of six or more digits and nothing else: "123456" passes, while "12345",
// "p-given" and the number 123456 do not. The ids the cases hand in, such as "77" or "2000", are
// too short to be taken for made-up ones. The pattern is static, so it is compiled once.
bool isNewId(const Json& id) {
  if (!id.is_string()) return false;
  const QString text = json::qs(id.get<std::string>());
  static const QRegularExpression made(QStringLiteral("^[0-9]{6,}$"));
  return made.match(text).hasMatch();
}

// The body sent with every new id in it replaced by kNewId.
Json withNewIds(Json body, const Json& expected) {
  // Walks the keys of the expected body, not those of the sent one. A column that only the sent
  // body has is therefore left in place and makes the later comparison fail.
  if (body.is_object() && expected.is_object()) {
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      // Reading a missing key with operator[] would add it to the body as null. Skipping it keeps
      // the column absent, so the comparison still shows that it was not sent.
      if (!body.contains(it.key())) continue;
      // Both conditions matter. Without the first, a long id that the test fixed itself could be
      // hidden; without the second, any value at all would pass as new. A printer sent with its
      // old id "p-given" stays as it is and fails against "<new>".
      if (*it == kNewId && isNewId(body[it.key()]))
        body[it.key()] = kNewId;
      else
        body[it.key()] = withNewIds(body[it.key()], *it);
    }
  } else if (body.is_array() && expected.is_array() && body.size() == expected.size()) {
    // Elements are paired by position, so the order of rows counts. Arrays of different lengths
    // are not walked at all and come back unchanged, which leaves the difference for the
    // comparison to report.
    for (size_t i = 0; i < body.size(); ++i) body[i] = withNewIds(body[i], expected[i]);
  }
  // Plain values, and pairs of different kinds such as an object against an array, come back as
  // they were sent.
  return body;
}

// The path is what follows "/api/v1.9", with its leading slash, and the body is the whole request,
// table name included. The write is stored and run later; the lambdas in the tests capture by
// reference, so the repositories and rows they use must still be alive when expectBodiesSent()
// runs.
struct BodyCase {
  const char* name;
  std::function<void()> write;
  const char* path;
  Json body;
};

// Each case's write sends one request to its path, with its body.
void expectBodiesSent(SimulatedBackOffice& server, const std::vector<BodyCase>& cases) {
  for (const BodyCase& c : cases) {
    // Puts the case's name into any failure message raised before this round of the loop ends.
    SCOPED_TRACE(c.name);
    server.clearRequests();
    try {
      c.write();
    } catch (const std::exception&) {
      // The simulated back office may refuse a row it does not hold; the
      // body it was sent is what counts here.
    }
    const auto sent = server.requestsTo(QStringLiteral("/api/v1.9") + QLatin1String(c.path));
    // A fatal check, so that sent[0] is not read from an empty list. It leaves the function, which
    // means the cases after the failing one are not run.
    ASSERT_EQ(sent.size(), 1);
    // A mismatch here does not stop the loop, so the other cases still get their turn. Bodies are
    // compared whole: one column too many fails just as one too few does. The message prints the
    // body as sent, with its real ids rather than the marker.
    EXPECT_EQ(withNewIds(sent[0].json(), c.body), c.body) << json::dump(sent[0].json()).toStdString();
  }
}

TEST_F(TableBodiesTest, EachTableSendsTheBodyItsWritesAreBuiltWith) {
  // Employees 31 and 32 are the ones the staff cases below change and link. The other ids used,
  // such as "12" or "9", get no row here; a write refused for that reason still counts, as
  // expectBodiesSent() swallows the exception.
  account->putRows(QStringLiteral("s_employee"), Json::array({Json{{"id", "31"}, {"name", "Ann"}}, Json{{"id", "32"}, {"name", "Cy"}}}));
  const auto venue = bound<VenueRepositoryImpl>();
  const auto devices = bound<DevicesRepositoryImpl>();
  const auto staff = bound<StaffRepositoryImpl>();
  const auto notifications = bound<NotificationsRepositoryImpl>();
  ICBaseConfig plan;
  plan.keyName = QStringLiteral("SLocation.5");
  plan.keyValue = QStringLiteral("{\"vertical\":false}");
  // Set to an empty string rather than left alone: planRow expects "" for this column, but null
  // for those not set here, such as name and dtedit.
  plan.inputType = QString();
  plan.markDeleted = QStringLiteral("0");
  // The plan has no id, yet the row is expected to carry a made-up one. Its change time goes as
  // null, while the setting's change further down writes to the same table and expects "now()",
  // along with a mark_deleted of "0" that its caller did not pass.
  const Json planRow = {{"id", kNewId},          {"name", nullptr},  {"key_name", "SLocation.5"},
                        {"key_value", "{\"vertical\":false}"}, {"dtedit", nullptr}, {"ap_id", nullptr},
                        {"wp_id", nullptr},      {"input_type", ""}, {"mark_deleted", "0"}};
  // Has no id, so the expected body gains one. Rows that do bring an id, "p-given" for a printer,
  // "0" for an employee and "" for a notification, are expected to have it replaced, not kept.
  const Json printer = {{"name", "Bar"}, {"ip", "10.0.0.9"}};
  // A delete takes one of two forms here. Floor plans, printers and payment devices go to /delete
  // with the id beside the table name; workplaces and tables go to /update with mark_deleted "1"
  // inside data. For a change to one row, the id passed as a separate argument is expected inside
  // data. Writes that take several rows send data as an array, and changing employees "31" and
  // "32" alike repeats the same columns once for each id.
  const std::vector<BodyCase> cases = {
      {"a floor plan's new row", [&] { run(FloorPlanWrites(venue).create(plan)); }, "/create",
       {{"table", "c_base_config"}, {"data", planRow}}},
      {"a floor plan's delete", [&] { run(FloorPlanWrites(venue).remove("12")); }, "/delete",
       {{"table", "c_base_config"}, {"id", "12"}}},
      {"a workplace's delete", [&] { run(TWorkplacesOperations(venue).deleteWorkplace("9")); }, "/update",
       {{"table", "t_workplace"}, {"data", {{"mark_deleted", "1"}, {"id", "9"}}}}},
      {"a room's change", [&] { run(SLocationOperations(venue).update(Json{{"name", "Hall"}}, "6")); }, "/update",
       {{"table", "s_location"}, {"data", {{"name", "Hall"}, {"id", "6"}}}}},
      {"a table's delete", [&] { run(SObjectOperations(venue).remove("5")); }, "/update",
       {{"table", "s_objects"}, {"data", {{"mark_deleted", "1"}, {"id", "5"}}}}},
      {"tables moved", [&] { run(SObjectOperations(venue).updateMultipleObjects({Json{{"id", "5"}, {"parentid", "2"}}})); },
       "/update", {{"table", "s_objects"}, {"data", Json::array({{{"id", "5"}, {"parentid", "2"}}})}}},
      {"a setting's change", [&] { run(SettingRowChange(venue).handle(Json{{"key_name", "k"}, {"key_value", "v"}}, "7")); },
       "/update",
       {{"table", "c_base_config"},
        {"data", {{"key_name", "k"}, {"key_value", "v"}, {"mark_deleted", "0"}, {"dtedit", "now()"}, {"id", "7"}}}}},
      {"a printer's new row", [&] { run(PrinterWrites(devices).create(printer)); }, "/create",
       {{"table", "s_printers"}, {"data", {{"name", "Bar"}, {"ip", "10.0.0.9"}, {"id", kNewId}}}}},
      {"a printer's new row over an id it carries",
       [&] { run(PrinterWrites(devices).create(Json{{"id", "p-given"}, {"name", "Bar"}})); }, "/create",
       {{"table", "s_printers"}, {"data", {{"id", kNewId}, {"name", "Bar"}}}}},
      {"a printer's change", [&] { run(PrinterWrites(devices).update(Json{{"ip", "10.0.0.8"}}, "4")); },
       "/update", {{"table", "s_printers"}, {"data", {{"ip", "10.0.0.8"}, {"id", "4"}}}}},
      {"a printer's delete", [&] { run(PrinterWrites(devices).remove("4")); }, "/delete",
       {{"table", "s_printers"}, {"id", "4"}}},
      {"a payment device's change", [&] { run(PaymentDeviceWrites(devices).update(Json{{"name", "T2"}}, "3")); },
       "/update", {{"table", "s_payment_devices"}, {"data", {{"name", "T2"}, {"id", "3"}}}}},
      {"a payment device's delete", [&] { run(PaymentDeviceWrites(devices).remove("3")); }, "/delete",
       {{"table", "s_payment_devices"}, {"id", "3"}}},
      {"an employee's new row", [&] { run(NewEmployeeRows(staff).handle(Json{{"id", "0"}, {"name", "Bo"}})); },
       "/create", {{"table", "s_employee"}, {"data", {{"id", kNewId}, {"name", "Bo"}}}}},
      {"an employee's workplace links",
       [&] { run(NewEmployeeRows(staff).createMultipleRemoteTEmployeeWorkplace("31", {"1", "2"})); }, "/create",
       {{"table", "t_employee_workplace"},
        {"data", Json::array({{{"id", kNewId}, {"employeeid", "31"}, {"wpid", "1"}, {"mark_deleted", "0"}},
                              {{"id", kNewId}, {"employeeid", "31"}, {"wpid", "2"}, {"mark_deleted", "0"}}})}}},
      {"employees changed alike",
       [&] { run(EmployeeRowChanges(staff).updateRemoteEmployees(Json{{"mark_deleted", "1"}}, {"31", "32"})); },
       "/update",
       {{"table", "s_employee"},
        {"data", Json::array({{{"id", "31"}, {"mark_deleted", "1"}}, {{"id", "32"}, {"mark_deleted", "1"}}})}}},
      {"an employee's own PIN",
       [&] { run(EmployeeRowChanges(staff).updateOwnPin(Json{{"name", "Ann"}, {"password", "x1"}}, "31")); }, "/update",
       {{"table", "s_employee"}, {"data", {{"name", "Ann"}, {"password", "x1"}, {"id", "31"}}}}},
      {"a notification's new row",
       [&] { run(NotificationWrites(notifications).create(Json{{"id", ""}, {"text", "Hi"}})); }, "/create",
       {{"table", "s_notifications"}, {"data", {{"id", kNewId}, {"text", "Hi"}}}}},
      {"a notification read",
       [&] { run(NotificationWrites(notifications).update(Json{{"mark_deleted", "1"}}, "8")); }, "/update",
       {{"table", "s_notifications"}, {"data", {{"mark_deleted", "1"}, {"id", "8"}}}}},
  };
  // The cases run in list order against one server, and nothing here puts its rows back in
  // between, so a new case may meet rows that an earlier one changed.
  expectBodiesSent(server, cases);
}

// Some rows here start from typed models and others from plain Json. The typed ones also send the
// columns left unset, while the plain ones send the keys they were given and the id.
TEST_F(TableBodiesTest, EachCatalogueTableSendsTheBodyItsEditorsBuild) {
  const auto catalogue = bound<CatalogueRepositoryImpl>();
  const auto devices = bound<DevicesRepositoryImpl>();
  SStopList stock;
  stock.menu_item_id = QStringLiteral("2000");
  stock.dtedit = QStringLiteral("now()");
  stock.mark_deleted = QStringLiteral("0");
  // Goes out as a number, whereas the other columns of this row are text.
  stock.stock_quantity = 4;
  SModifier group;
  // This id has to survive the write: groupRow expects "77" back, unlike the other new rows in
  // both tests, which expect a made-up id. The link below points at the group by the same id.
  group.id = QStringLiteral("77");
  group.name = QStringLiteral("Milk");
  group.isgroup = QStringLiteral("1");
  group.dtedit = QStringLiteral("now()");
  SModifierItem link;
  // A placeholder that the write is expected to replace, since linkRow holds the new-id marker.
  link.id = QStringLiteral("0");
  link.itemid = QStringLiteral("2000");
  link.modifier_id = QStringLiteral("77");
  link.dtedit = QStringLiteral("now()");
  // Passed as the dtedit of the schedule's change, where the expected body has "now()" instead:
  // the time the row was read must not go out as the time it was changed.
  const Json readAt = "2026-01-15 08:00:00";
  // Columns that stock leaves unset, such as idout and the weekdays, are expected as "", not as
  // the null that planRow has for its unset ones.
  const Json stockRow = {{"id", kNewId}, {"idout", ""}, {"employeeid", ""}, {"apid", ""}, {"menu_item_id", "2000"},
                                   {"dtedit", "now()"}, {"mark_deleted", "0"}, {"is_group", ""}, {"parent_itemid", ""},
                                   {"mon", ""}, {"tue", ""}, {"wed", ""}, {"thu", ""}, {"fri", ""}, {"sat", ""},
                                   {"sun", ""}, {"source", ""}, {"stock_quantity", 4.0}};
  // Two columns that group does not set are still not empty: price goes as 0.0 and is_default as
  // "0".
  const Json groupRow = {{"id", "77"}, {"idlink", ""}, {"mark_deleted", ""}, {"mincount", ""}, {"modifier_id", ""},
                                  {"maxcount", ""}, {"isgroup", "1"}, {"parentid", ""}, {"id_note", ""}, {"name", "Milk"},
                                  {"price", 0.0}, {"dtedit", "now()"}, {"sortindex", ""}, {"is_default", "0"}};
  // mark_deleted is "" because link does not set it; the stock row has "0" there only because the
  // test put it in.
  const Json linkRow = {{"id", kNewId}, {"itemid", "2000"}, {"modifier_id", "77"}, {"dtedit", "now()"},
                                           {"mark_deleted", ""}, {"sortindex", ""}};
  // Pictures, menu entries and a schedule's sales point are removed through /delete, while
  // modifier, tax and printer links are marked through /update. The tax link's mark is the number
  // 1 and the other two are the string "1". The two do not compare equal, so the type in the
  // expected body matters as much as the value.
  const std::vector<BodyCase> cases = {
      {"an item's change", [&] { run(SItemOperations(catalogue).updateItem(Json{{"name", "Soup"}}, "2000")); },
       "/update", {{"table", "s_items"}, {"data", {{"name", "Soup"}, {"id", "2000"}}}}},
      {"an item's change read at a time",
       [&] { run(SItemOperations(catalogue).changeItem(Json{{"name", "Soup"}}, "2000", "2026-01-15 08:00:00")); },
       "/update", {{"table", "s_items"}, {"data", {{"name", "Soup"}, {"id", "2000"}}}}},
      {"items reordered",
       [&] { run(SItemOperations(catalogue).updateItems({Json{{"id", "2000"}, {"sortindex", "3"}}})); }, "/update",
       {{"table", "s_items"}, {"data", Json::array({{{"id", "2000"}, {"sortindex", "3"}}})}}},
      {"a stock row's new row", [&] { run(StopListWrites(catalogue).create(stock)); }, "/create",
       {{"table", "s_stop_list"}, {"data", stockRow}}},
      {"a stock row's change",
       [&] { run(StopListWrites(catalogue).update(Json{{"is_stop", "0"}, {"stock_quantity", 3}}, "11")); },
       "/update", {{"table", "s_stop_list"}, {"data", {{"is_stop", "0"}, {"stock_quantity", 3}, {"id", "11"}}}}},
      {"a modifier group's new row", [&] { run(ModifierGroupWrites(catalogue).create(group)); }, "/create",
       {{"table", "s_modifier"}, {"data", groupRow}}},
      {"a modifier group renamed",
       [&] { run(ModifierGroupWrites(catalogue).update(Json{{"name", "Oat"}}, "77")); }, "/update",
       {{"table", "s_modifier"}, {"data", {{"name", "Oat"}, {"id", "77"}}}}},
      {"a modifier group's change read at a time",
       [&] {
         // The time the row was read is an argument of its own and appears nowhere in the expected
         // body. The dtedit there is the "now()" the caller passed in the change.
         run(ModifierGroupWrites(catalogue).change(Json{{"name", "Oat"}, {"dtedit", "now()"}}, "77",
                                                   "2026-01-15 08:00:00"));
       },
       "/update", {{"table", "s_modifier"}, {"data", {{"name", "Oat"}, {"dtedit", "now()"}, {"id", "77"}}}}},
      {"a modifier link's new row", [&] { run(ModifierLinkWrites(catalogue).create(link)); }, "/create",
       {{"table", "s_modificator_s_items"}, {"data", linkRow}}},
      {"a modifier link's delete", [&] { run(ModifierLinkWrites(catalogue).remove("700")); }, "/update",
       {{"table", "s_modificator_s_items"}, {"data", {{"mark_deleted", "1"}, {"id", "700"}}}}},
      {"modifier links reordered",
       [&] {
         // Takes a list, so data is an array even for a single row; a bare object would not match.
         run(ModifierLinkWrites(catalogue).updateMany({Json{{"id", "700"}, {"sortindex", "2"}}}));
       },
       "/update", {{"table", "s_modificator_s_items"}, {"data", Json::array({{{"id", "700"}, {"sortindex", "2"}}})}}},
      {"a picture's new row", [&] { run(PictureWrites(catalogue).create(Json{{"name", "a.png"}})); }, "/create",
       {{"table", "s_pictures"}, {"data", {{"name", "a.png"}, {"id", kNewId}}}}},
      {"a picture's change", [&] { run(PictureWrites(catalogue).update(Json{{"name", "b.png"}}, "3")); },
       "/update", {{"table", "s_pictures"}, {"data", {{"name", "b.png"}, {"id", "3"}}}}},
      {"a picture's delete", [&] { run(PictureWrites(catalogue).remove("3")); }, "/delete",
       {{"table", "s_pictures"}, {"id", "3"}}},
      {"a menu's new row",
       [&] { run(MenuWrites(catalogue).create(Json{{"id", "5"}, {"name", "Lunch"}, {"dtedit", "now()"}})); },
       "/create", {{"table", "s_menu"}, {"data", {{"id", kNewId}, {"name", "Lunch"}, {"dtedit", "now()"}}}}},
      {"a menu's change", [&] { run(MenuWrites(catalogue).update(Json{{"mark_deleted", "1"}}, "5")); },
       "/update", {{"table", "s_menu"}, {"data", {{"mark_deleted", "1"}, {"id", "5"}}}}},
      {"a menu's change read at a time",
       [&] {
         // The read time stays out of the body here too. The schedule's change further down has no
         // such argument and carries its read time inside the row.
         run(MenuWrites(catalogue).change(Json{{"name", "Late"}, {"dtedit", "now()"}}, "5", "2026-01-15 08:00:00"));
       },
       "/update", {{"table", "s_menu"}, {"data", {{"name", "Late"}, {"dtedit", "now()"}, {"id", "5"}}}}},
      {"a menu entry's new row",
       [&] { run(MenuEntryWrites(catalogue).create(Json{{"menuid", "5"}, {"dtedit", "now()"}})); }, "/create",
       {{"table", "t_menu_items"}, {"data", {{"menuid", "5"}, {"dtedit", "now()"}, {"id", kNewId}}}}},
      {"a menu entry's change", [&] { run(MenuEntryWrites(catalogue).update(Json{{"price", 2.5}}, "8")); },
       "/update", {{"table", "t_menu_items"}, {"data", {{"price", 2.5}, {"id", "8"}}}}},
      {"a menu entry's delete", [&] { run(MenuEntryWrites(catalogue).remove("8")); }, "/delete",
       {{"table", "t_menu_items"}, {"id", "8"}}},
      {"a menu's schedule link",
       [&] { run(MenuScheduleWrites(catalogue).create(Json{{"giud", nullptr}, {"s_menu_id", "5"}})); },
       "/create", {{"table", "t_menu_schedule"}, {"data", {{"giud", nullptr}, {"s_menu_id", "5"}, {"id", kNewId}}}}},
      {"a menu's schedule link detached",
       [&] { run(MenuScheduleWrites(catalogue).update(Json{{"mark_deleted", "1"}, {"dtedit", "now()"}}, "9")); },
       "/update", {{"table", "t_menu_schedule"}, {"data", {{"mark_deleted", "1"}, {"dtedit", "now()"}, {"id", "9"}}}}},
      {"a schedule's new row", [&] { run(TimePriceWrites(catalogue).create(Json{{"name", "Brunch"}})); },
       "/create", {{"table", "s_time_price"}, {"data", {{"name", "Brunch"}, {"id", kNewId}}}}},
      {"a schedule's change read at a time",
       [&] { run(TimePriceWrites(catalogue).update(Json{{"name", "Late"}, {"dtedit", readAt}}, "4")); },
       "/update", {{"table", "s_time_price"}, {"data", {{"name", "Late"}, {"dtedit", "now()"}, {"id", "4"}}}}},
      {"a schedule's sales point", [&] { run(TimePricePointWrites(catalogue).create(Json{{"timepriceid", "4"}})); },
       "/create", {{"table", "t_time_price_ap"}, {"data", {{"timepriceid", "4"}, {"id", kNewId}}}}},
      {"a schedule's sales point removed", [&] { run(TimePricePointWrites(catalogue).remove("6")); }, "/delete",
       {{"table", "t_time_price_ap"}, {"id", "6"}}},
      {"an item's tax link removed", [&] { run(TTaxOperations(devices).remove("12")); }, "/update",
       {{"table", "t_tax"}, {"data", {{"mark_deleted", 1}, {"id", "12"}}}}},
      {"an item's printer link changed",
       [&] { run(TItemPrinterActions(devices).update(Json{{"printer_id", "2"}}, "13")); }, "/update",
       {{"table", "t_items_printers"}, {"data", {{"printer_id", "2"}, {"id", "13"}}}}},
      {"an item's printer link removed", [&] { run(TItemPrinterActions(devices).remove("13")); }, "/update",
       {{"table", "t_items_printers"}, {"data", {{"mark_deleted", "1"}, {"id", "13"}}}}},
  };
  // A write that sends two requests to its path has no place in this list, since each case must
  // find exactly one there.
  expectBodiesSent(server, cases);
}

}  // namespace
