/*
 * Checks what the inventory editors' shared helper sends to the back office, and in which order,
 * when modifiers, modifier-group links, printer links and pictures are saved, and how it judges a
 * login. Each test calls the helper against a simulated server, then turns the recorded requests
 * into a list of table writes and compares it with the expected one. The helper reads some of its
 * state from the local tables and gets the rest as arguments, so tests prepare either or both.
 * Requests made while preparing have to be cleared before the call under test, or they would count
 * as its writes.
 */
#include <gtest/gtest.h>

#include "core/errors/exceptions.h"
#include "core/images/picture_encoder.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/repositories/staff_repository_impl.h"
#include "data/repositories/venue_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/inventory_common_functions.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_fixture.h"
#include "domain/usecases/venue/workplaces.h"

namespace {

const QByteArray kPngMagic("\x89PNG\r\n\x1a\n", 8);

// Reads a "picture" as a PNG signature and writes it as a RIFF/WEBP
// container around the same bytes; anything else is no picture.
class StandInEncoder : public PictureEncoder {
 public:
  std::optional<QByteArray> toWebp(const QByteArray& file) const override {
    if (!file.startsWith(kPngMagic)) return std::nullopt;
    // The length is given because the header holds zero bytes, at which a plain C string would
    // end.
    return QByteArray("RIFF\x10\0\0\0WEBP", 12) + file;
  }
};

// Makes a file that StandInEncoder accepts; bytes without the signature stand for a file that is
// no picture.
QByteArray picked(const char* content) { return kPngMagic + QByteArray(content); }

// One table write as the back office received it.
struct Sent {
  QString route;  // "/create", "/update", "/delete"
  std::string table;
  Json data;  // the row, the list of rows, or the id of a delete
};

// True when every key of `expected` has its value in `row` (lists element by element).
bool holds(const Json& row, const Json& expected) {
  // Lists must agree in length and order, while objects may hold further keys. A row with id and
  // name holds an expected id alone, but not the other way round.
  if (expected.is_array()) {
    if (!row.is_array() || row.size() != expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i) {
      if (!holds(row[i], expected[i])) return false;
    }
    return true;
  }
  // Plain values compare with their JSON type, so "1" does not match 1. The expected rows
  // therefore also fix whether a field goes out as text or as a number.
  if (!expected.is_object()) return row == expected;
  if (!row.is_object()) return false;
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    if (!row.contains(it.key()) || !holds(row[it.key()], *it)) return false;
  }
  return true;
}

class InventoryCommonFunctionsTest : public SyncFixture {
 protected:
  // English is loaded because tests compare messages word for word. The requests are cleared last,
  // so that writes() starts empty.
  void SetUp() override {
    SyncFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    createLocalSchema();
    server.clearRequests();
  }

  // Builds a new helper at each call over the same repositories, so what one call stored is there
  // for the next. Without settings the default upload limit applies.
  InventoryCommonFunctions helper(std::shared_ptr<GetLocalSettings> settings = nullptr) const {
    return InventoryCommonFunctions(InventoryCommonFunctions::Services{
        .catalogue = catalogue,
        .employees = std::make_shared<GetLocalEmployees>(staff),
        .workplaces = std::make_shared<TWorkplacesOperations>(venue),
        .addImage = std::make_shared<AddRemoteImage>(catalogue),
        .encoder = std::make_shared<StandInEncoder>(),
        .settings = std::move(settings),
    });
  }

  // Keeps the order in which the requests arrived and passes over other routes, such as picture
  // uploads. A refused write is listed too, since the request was recorded all the same.
  std::vector<Sent> writes() const {
    std::vector<Sent> found;
    for (const RecordedRequest& r : server.requests()) {
      for (const char* route : {"/create", "/update", "/delete"}) {
        if (!r.path.endsWith(QLatin1String(route))) continue;
        const Json body = r.json();
        // A body without "data" is a delete, which names its row by "id".
        found.push_back(Sent{QLatin1String(route), body.value("table", ""),
                             body.contains("data") ? body["data"] : body.value("id", Json())});
      }
    }
    return found;
  }

  // Demands the exact number and order of writes, but only the listed fields of each. The size is
  // asserted first because the loop indexes both lists; a failed assertion leaves this function
  // only, not the calling test.
  void expectWrites(const std::vector<Sent>& expected) const {
    const std::vector<Sent> sent = writes();
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < sent.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(sent[i].route, expected[i].route);
      EXPECT_EQ(sent[i].table, expected[i].table);
      EXPECT_TRUE(holds(sent[i].data, expected[i].data)) << sent[i].data.dump();
    }
  }

  // Writes the local copy alone, so the back office knows nothing of the row.
  void insertLocal(const char* table, const Json& row) { run(LocalDB::instance().insert(QLatin1String(table), row)); }

  // A row stored on the back office and in the local copy, as after a pull.
  QString seed(const char* table, Json row) {
    // The row is stored locally in the form the create returned, so both sides share one id. This
    // sends a real /create, which callers clear before they count writes.
    const Json stored = run(catalogue->createRemote(std::move(row), QLatin1String(table)));
    insertLocal(table, stored);
    return json::text(stored, "id");
  }

  // The two sources come before the repositories because members are initialised in the order of
  // declaration, and each repository takes both.
  std::shared_ptr<DBLocalSourceImpl> local = std::make_shared<DBLocalSourceImpl>();
  std::shared_ptr<DBRemoteSource> remote = std::make_shared<DBRemoteSourceImpl>();
  std::shared_ptr<CatalogueRepository> catalogue = std::make_shared<CatalogueRepositoryImpl>(local, remote);
  std::shared_ptr<VenueRepository> venue = std::make_shared<VenueRepositoryImpl>(local, remote);
  std::shared_ptr<StaffRepository> staff = std::make_shared<StaffRepositoryImpl>(local, remote);
};

// --- modifiers ---

Json hiddenGroup() {
  // Compared as a whole and not through holds(), so an additional key in the sent group fails the
  // test as well.
  return Json{{"name", "Modifiers"}, {"guid", "Modifier-GUID-0000-0000-GROUP0000000"},
              {"isgroup", "1"},      {"parentid", "0"},
              {"mark_deleted", "0"}, {"i_useInMenu", "0"},
              {"product_type", "7"}};
}

TEST_F(InventoryCommonFunctionsTest, ASaveOfModifiersMakesOneHiddenGroupAndPutsEachModifierLast) {
  insertLocal("s_modifier", Json{{"id", "900"}, {"isgroup", "0"}, {"parentid", "500"}, {"mark_deleted", "0"}, {"name", "Ketchup"}});
  // Marked deleted, so it must not count towards the sort index: with it the first new modifier
  // would get 3 instead of 2.
  insertLocal("s_modifier", Json{{"id", "901"}, {"isgroup", "0"}, {"parentid", "500"}, {"mark_deleted", "1"}, {"name", "Gone"}});
  const InventoryCommonFunctions functions = helper();
  run(functions.insertModifier("3", "0", "500", "Mayo", 1.5));
  run(functions.insertModifier("3", "0", "500", "Mustard", 2));

  const std::vector<Sent> sent = writes();
  // The first save sends the group, an s_items mirror and the modifier; the second finds the group
  // in the local table and sends only the last two.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].table, "s_items");
  Json groupSent = sent[0].data;
  EXPECT_FALSE(json::text(groupSent, "id").isEmpty());
  // The id is new on each run, so it is checked for presence and then taken out before the
  // comparison.
  groupSent.erase("id");
  EXPECT_EQ(groupSent, hiddenGroup());
  const std::string group = account->rows("s_items", "guid = 'Modifier-GUID-0000-0000-GROUP0000000' AND mark_deleted = '0'")
                                .back()["id"]
                                .get<std::string>();
  // The mirrors are at 1 and 3, each followed by its modifier.
  for (size_t at : {1u, 3u}) {
    SCOPED_TRACE(at);
    EXPECT_EQ(sent[at].table, "s_items");
    EXPECT_TRUE(holds(sent[at].data, Json{{"product_type", "7"}, {"i_useInMenu", "0"}, {"isgroup", "0"}, {"parentid", group}}));
    // The price has to go out as a JSON number, not as text.
    EXPECT_TRUE(sent[at].data["price"].is_number());
    const Json& modifier = sent[at + 1].data;
    EXPECT_EQ(sent[at + 1].table, "s_modifier");
    EXPECT_TRUE(holds(modifier, Json{{"idlink", ""}, {"isgroup", "0"}, {"id_note", ""}, {"dtedit", "now()"},
                                     {"is_default", "0"}, {"parentid", "500"}, {"mincount", "0"}, {"maxcount", "3"}}));
    EXPECT_EQ(modifier["modifier_id"], sent[at].data["id"]) << "the modifier names its mirror";
  }
  // One live modifier before; the first new one is stored locally before the second counts.
  EXPECT_EQ(sent[2].data["sortindex"], "2");
  EXPECT_EQ(sent[4].data["sortindex"], "3");
  EXPECT_EQ(sent[2].data["price"], 1.5);
}

TEST_F(InventoryCommonFunctionsTest, AModifierGoesUnderTheLiveHiddenGroupOnly) {
  struct Case {
    const char* name;
    const char* localMark;  // the local group row's deletion mark; none for no row
    bool groupCreated;
  };
  for (const Case& c : {Case{"no group", nullptr, true}, Case{"deleted group", "1", true}, Case{"live group", "0", false}}) {
    SCOPED_TRACE(c.name);
    // The previous round leaves its group in the local table, where this round would find it.
    run(LocalDB::instance().rawQuery(QStringLiteral("DELETE FROM s_items")));
    if (c.localMark) {
      insertLocal("s_items", Json{{"id", "1999"}, {"guid", "Modifier-GUID-0000-0000-GROUP0000000"}, {"isgroup", "1"},
                                  {"name", "Modifiers"}, {"price", 0}, {"mark_deleted", c.localMark}, {"product_type", "7"}});
    }
    server.clearRequests();
    run(helper().insertModifier("1", "0", "500", "Salt", 0));
    const std::vector<Sent> sent = writes();
    ASSERT_EQ(sent.size(), c.groupCreated ? 3u : 2u);
    // When a group is created it is sent first, which moves the mirror from index 0 to 1.
    const Json& mirror = sent[c.groupCreated ? 1 : 0].data;
    if (c.groupCreated) {
      EXPECT_EQ(sent[0].data["guid"], "Modifier-GUID-0000-0000-GROUP0000000");
      // The deleted group's id must not become the parent of the new mirror.
      EXPECT_NE(mirror["parentid"], "1999");
    } else {
      EXPECT_EQ(mirror["parentid"], "1999");
    }
  }
}

TEST_F(InventoryCommonFunctionsTest, AHiddenGroupThatCannotBeMadeStopsBeforeAnyModifier) {
  // Every create is refused, so the very first one, for the group, has to end the save.
  server.reply("/api/v1.9/create", Json{{"error", "500"}, {"message", "refused"}});
  EXPECT_THROW(run(helper().insertModifier("1", "0", "500", "Salt", 0)), RuntimeException);
  const std::vector<Sent> sent = writes();
  // The one write is the refused group itself; neither mirror nor modifier was tried.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].table, "s_items");
}

// --- modifier-group links ---

TEST_F(InventoryCommonFunctionsTest, GroupLinksAreWrittenAsTheDifferenceToTheLoadedList) {
  // In the link row modifier_id names the group, while in the SModifier entries built below it
  // carries the id of the link row.
  const QString linkA = seed("s_modificator_s_items", Json{{"itemid", "2000"}, {"modifier_id", "601"}, {"sortindex", "0"}});
  const QString linkB = seed("s_modificator_s_items", Json{{"itemid", "2000"}, {"modifier_id", "602"}, {"sortindex", "1"}});
  const auto group = [](const char* id, const QString& link) {
    SModifier g;
    g.id = QLatin1String(id);
    g.isgroup = QStringLiteral("1");
    g.modifier_id = link;
    return std::make_shared<const SModifier>(g);
  };
  const ModifierGroupEntry a = group("601", linkA);
  const ModifierGroupEntry b = group("602", linkB);
  // Equal to a in every field, including the link id, but a different object. Since only the
  // pointer differs, the last case shows that entries are matched by identity and not by id.
  const ModifierGroupEntry aPickedAgain = std::make_shared<const SModifier>(*a);
  const ModifierGroupEntry c = group("603", QString());
  const std::string la = linkA.toStdString();
  const std::string lb = linkB.toStdString();
  // A link is removed by an update that marks it deleted, not by a /delete.
  const auto marked = [](const std::string& id) { return Json{{"id", id}, {"mark_deleted", "1"}}; };

  struct Case {
    const char* name;
    ModifierGroupEntries stored;
    ModifierGroupEntries selected;
    std::vector<Sent> expected;
  };
  // Creates go first, then one update with the list of new positions, then one update for each
  // removal. In the last case b moves from 1 to 0, the copy of a gets a new link at 1, and a's old
  // link is marked deleted.
  const Case cases[] = {
      {"both empty", {}, {}, {}},
      {"first links",
       {},
       {c, a},
       {{"/create", "s_modificator_s_items", Json{{"itemid", "2000"}, {"modifier_id", "603"}, {"sortindex", "0"}, {"mark_deleted", "0"}}},
        {"/create", "s_modificator_s_items", Json{{"itemid", "2000"}, {"modifier_id", "601"}, {"sortindex", "1"}}}}},
      {"every group dropped",
       {a, b},
       {},
       {{"/update", "s_modificator_s_items", marked(la)}, {"/update", "s_modificator_s_items", marked(lb)}}},
      {"reordered",
       {a, b},
       {b, a},
       {{"/update", "s_modificator_s_items",
         Json::array({Json{{"id", lb}, {"sortindex", "0"}, {"dtedit", "now()"}},
                      Json{{"id", la}, {"sortindex", "1"}, {"dtedit", "now()"}}})}}},
      {"dropped and picked again",
       {a, b},
       {b, aPickedAgain},
       {{"/create", "s_modificator_s_items", Json{{"modifier_id", "601"}, {"sortindex", "1"}}},
        {"/update", "s_modificator_s_items", Json::array({Json{{"id", lb}, {"sortindex", "0"}}})},
        {"/update", "s_modificator_s_items", marked(la)}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    server.clearRequests();
    // The stored list is passed in, so marks that earlier cases left on the back office do not
    // affect this one.
    run(helper().handleModifiers(k.stored, "2000", k.selected));
    expectWrites(k.expected);
  }
}

TEST_F(InventoryCommonFunctionsTest, AFailedReorderSendsNoRemovals) {
  SModifier a;
  a.id = "601";
  a.modifier_id = "7001";
  SModifier b = a;
  b.id = "602";
  b.modifier_id = "7002";
  const ModifierGroupEntry first = std::make_shared<const SModifier>(a);
  const ModifierGroupEntry second = std::make_shared<const SModifier>(b);
  // The refusal covers reorders and removals alike, as both go to /update.
  server.reply("/api/v1.9/update", Json{{"error", "500"}, {"message", "refused"}});
  // Dropping the first group moves the second from 1 to 0, so there is both a reorder and a
  // removal to send.
  EXPECT_THROW(run(helper().handleModifiers({first, second}, "2000", {second})), RuntimeException);
  const std::vector<Sent> sent = writes();
  ASSERT_EQ(sent.size(), 1u);
  // A reorder is sent as a list and a removal as a single object, so this shows that it was the
  // reorder that failed and that no removal followed.
  EXPECT_TRUE(sent[0].data.is_array());
}

// --- printer links ---

ItemPrinter printer(std::optional<QString> id, bool active, bool isDefault, bool deleted = false) {
  // Each entry is the same printer, 31 "Kitchen", so the cases differ only in the link id and the
  // switches. An empty link id stands for a printer that has no row of its own.
  ItemPrinter p;
  p.printer.id = QStringLiteral("31");
  p.printer.name = QStringLiteral("Kitchen");
  p.id = std::move(id);
  p.isActive = active;
  p.isDefault = isDefault;
  p.isDeleted = deleted;
  return p;
}

TEST_F(InventoryCommonFunctionsTest, PrinterLinksFollowTheSwitchRules) {
  const Json markedDeleted = Json{{"id", "81"}, {"mark_deleted", "1"}};
  // The new row goes out with the id that the edited entry already carries; only is_active varies
  // between the cases.
  const auto created = [](const char* active) {
    return Json{{"id", "81"},           {"isgroup", "0"},         {"name", "Kitchen"},      {"s_items_id", "2000"},
                {"s_printers_id", "31"}, {"mark_deleted", "0"},   {"is_active", active}};
  };
  struct Case {
    const char* name;
    std::vector<ItemPrinter> edited;
    std::vector<ItemPrinter> stored;
    std::vector<Sent> expected;
  };
  // A default printer that is on needs no row, so its link is marked deleted, while one switched
  // off needs a row with is_active 0 to say so. For other printers, being on is what calls for a
  // new row. A stored row is updated only when something differs: a deleted one comes back with
  // mark_deleted 0, and an unchanged one sends nothing.
  const Case cases[] = {
      {"new row, default and on", {printer("81", true, true)}, {}, {{"/update", "t_items_printers", markedDeleted}}},
      {"new row, on", {printer("81", true, false)}, {}, {{"/create", "t_items_printers", created("1")}}},
      {"new row, default switched off", {printer("81", false, true)}, {}, {{"/create", "t_items_printers", created("0")}}},
      {"new row, neither", {printer("81", false, false)}, {}, {}},
      {"stored row, default and on", {printer("81", true, true)}, {printer("81", false, true)},
       {{"/update", "t_items_printers", markedDeleted}}},
      {"stored row deleted", {printer("81", false, true)}, {printer("81", false, true, true)},
       {{"/update", "t_items_printers", Json{{"id", "81"}, {"is_active", "0"}, {"mark_deleted", "0"}}}}},
      {"stored row switched", {printer("81", true, false)}, {printer("81", false, false)},
       {{"/update", "t_items_printers", Json{{"id", "81"}, {"is_active", "1"}, {"mark_deleted", "0"}}}}},
      {"stored row unchanged", {printer("81", true, false)}, {printer("81", true, false)}, {}},
      {"untouched, without a row", {printer(std::nullopt, false, true)}, {}, {}},
      {"restore default",
       {printer("81", true, false, true), printer(std::nullopt, true, true, true)},
       {printer("81", true, false)},
       {{"/update", "t_items_printers", markedDeleted}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    run(helper().handlePrinters("2000", c.edited, c.stored));
    expectWrites(c.expected);
  }
}

// --- pictures ---

class PicturesTest : public InventoryCommonFunctionsTest {
 protected:
  // Starts with two stored pictures, a.webp as the main one with status 1 and b.webp with status
  // 0. Seeding them sends creates, hence the second clearing.
  void SetUp() override {
    InventoryCommonFunctionsTest::SetUp();
    mainId = seed("s_pictures", Json{{"name", "https://img/a.webp"}, {"items_id", "2000"}, {"status", "1"}, {"isgroup", "0"}});
    otherId = seed("s_pictures", Json{{"name", "https://img/b.webp"}, {"items_id", "2000"}, {"status", "0"}, {"isgroup", "0"}});
    server.clearRequests();
  }

  // Describes an edit of an item that had both seeded pictures. A text in images is the address of
  // a stored picture and a byte array is a newly picked file; an address left out of images counts
  // as removed.
  PictureEdit edit(std::vector<CataloguePicture> images, int mainIndex) const {
    PictureEdit e;
    e.idout = "0";
    e.isgroup = "0";
    e.itemId = "2000";
    e.parentId = "1000";
    e.mainIndex = mainIndex;
    // Read at the time of the call, so the rows seeded in SetUp are already among the known
    // pictures.
    e.known = run(GetLocalPictures(catalogue).handle());
    e.previous = {"https://img/a.webp", "https://img/b.webp"};
    e.images = std::move(images);
    return e;
  }

  // Asks the back office and not the local copy, so it shows what was really saved there. The row
  // must exist, or at(0) throws.
  QString statusOf(const QString& id) const {
    return json::text(account->rows("s_pictures", "id = '" + id + "'").at(0), "status");
  }

  QString mainId;
  QString otherId;
};

// Index 7 points past the three pictures, so none is chosen as main: the stored ones keep their
// statuses and the new one is created with status 0.
TEST_F(PicturesTest, AMainIndexOutsideTheListChangesNoStatus) {
  const PicturesOutcome outcome =
      run(helper().handleImages(edit({QString("https://img/a.webp"), QString("https://img/b.webp"), picked("new")}, 7)));
  EXPECT_EQ(outcome.mainPicture, "");
  EXPECT_TRUE(outcome.ok());
  // The two addresses are already stored, so only the picked file is uploaded.
  ASSERT_EQ(account->imageUploads().size(), 1u);
  const auto& file = account->imageUploads()[0].at("file_upload");
  EXPECT_EQ(file.contentType, "image/webp");
  EXPECT_TRUE(file.bytes.startsWith("RIFF")) << "the re-encoded bytes go, not the picked file";
  const std::vector<Sent> sent = writes();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].route, "/create");
  EXPECT_TRUE(holds(sent[0].data, Json{{"status", "0"}, {"items_id", "2000"}, {"parentid", "1000"}}));
  // The row's name is the address where the uploaded picture is kept, which is why the upload has
  // to come before the create.
  EXPECT_TRUE(json::text(sent[0].data, "name").startsWith("https://images.velmar.test/"));
}

TEST_F(PicturesTest, ChoosingAStoredPictureAsMainSwapsTheTwoStatusesBeforeReturning) {
  const PicturesOutcome outcome =
      run(helper().handleImages(edit({QString("https://img/a.webp"), QString("https://img/b.webp")}, 1)));
  EXPECT_EQ(outcome.mainPicture, "https://img/b.webp");
  // The old main picture is cleared before the new one is set, so the item does not have two main
  // pictures in between.
  expectWrites({{"/update", "s_pictures", Json{{"id", mainId.toStdString()}, {"status", "0"}}},
                {"/update", "s_pictures", Json{{"id", otherId.toStdString()}, {"status", "1"}}}});
  // Already stored when the helper returns, so the caller's pull sees both.
  EXPECT_EQ(statusOf(mainId), "0");
  EXPECT_EQ(statusOf(otherId), "1");
}

TEST_F(PicturesTest, RemovedPicturesAreDeleted) {
  const PicturesOutcome outcome = run(helper().handleImages(edit({QString("https://img/a.webp")}, 0)));
  EXPECT_EQ(outcome.mainPicture, "https://img/a.webp");
  // Unlike links, a picture row goes through /delete with its id alone. a.webp stays the main
  // picture, so no status is sent.
  expectWrites({{"/delete", "s_pictures", Json(otherId.toStdString())}});
}

TEST_F(PicturesTest, APickedFileThatIsNotStoredLeavesTheMainPictureAsItWas) {
  struct Case {
    const char* name;
    QByteArray file;
    bool serverRefuses;
    const char* message;
    size_t uploads;
  };
  // The last two files are turned down before anything is sent, hence no uploads. The signature
  // puts the large file 8 bytes over 10 * 1024 * 1024.
  const Case cases[] = {
      {"upload refused", picked("photo"), true, "The picture could not be uploaded", 1},
      {"not a picture", QByteArray("%PDF-1.4"), false, "The file is not a picture and was not uploaded", 0},
      {"larger than the limit", kPngMagic + QByteArray(10 * 1024 * 1024, 'x'), false,
       "The picture is larger than 10 MB and was not uploaded", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    if (c.serverRefuses) server.reply("/api/v1.9/addImage", Json{{"error", "108"}, {"message", "No file uploaded"}});
    // Index 2 chooses the very file that fails. Clearing the old main picture before the upload
    // has succeeded would leave the item without one.
    const PicturesOutcome outcome = run(helper().handleImages(
        edit({QString("https://img/a.webp"), QString("https://img/b.webp"), c.file}, 2)));
    EXPECT_EQ(outcome.mainPicture, "https://img/a.webp");
    EXPECT_EQ(outcome.failures, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(server.requestsTo("/api/v1.9/addImage").size(), c.uploads);
    EXPECT_TRUE(writes().empty()) << "no row without a name, no status change";
    EXPECT_EQ(statusOf(mainId), "1");
    // Takes the refusal out again, so that it does not reach the next case.
    server.removeHandler("/api/v1.9/addImage");
  }
}

TEST_F(PicturesTest, TheUploadLimitIsASetting) {
  // 0.001 MB is roughly a thousand bytes: the file of 2056 bytes below is over it and the one of
  // 108 bytes is under. The row carries the current sales point's id in ap_id.
  insertLocal("c_base_config", Json{{"id", "77001"}, {"key_name", "pictures.max_upload_mb"}, {"key_value", "0.001"},
                                    {"ap_id", json::utf8(pref("apid"))}, {"wp_id", "0"}, {"mark_deleted", "0"}});
  const auto settings = std::make_shared<GetLocalSettings>(repository);
  const PicturesOutcome outcome = run(helper(settings).insertNewImages(
      SItem::fromJson(Json{{"id", "2000"}, {"price", 1}}), 0, {kPngMagic + QByteArray(2048, 'x')}));
  EXPECT_FALSE(outcome.ok());
  EXPECT_TRUE(server.requestsTo("/api/v1.9/addImage").isEmpty());
  const PicturesOutcome small = run(helper(settings).insertNewImages(
      SItem::fromJson(Json{{"id", "2000"}, {"price", 1}}), 0, {kPngMagic + QByteArray(100, 'x')}));
  EXPECT_TRUE(small.ok());
}

TEST_F(PicturesTest, ANewItemsPicturesAreStoredLocallyAsCreated) {
  // Without an item there is nothing to attach pictures to, so the call ends before even the
  // upload.
  EXPECT_TRUE(run(helper().insertNewImages(std::nullopt, 0, {picked("x")})).mainPicture.isEmpty());
  EXPECT_TRUE(server.requests().isEmpty());

  SItem item = SItem::fromJson(Json{{"id", "3000"}, {"price", 1}});
  item.idout = "5";
  item.parentid = "1000";
  item.isgroup = "0";
  const PicturesOutcome outcome =
      run(helper().insertNewImages(item, 1, {picked("x"), QString("https://img/c.webp"), QByteArray("nope")}));
  EXPECT_EQ(outcome.mainPicture, "https://img/c.webp");
  EXPECT_EQ(outcome.failures.size(), 1);
  const std::vector<Sent> sent = writes();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(holds(sent[0].data, Json{{"status", "0"}, {"idout", "5"}, {"parentid", "1000"}, {"items_id", "3000"}}));
  EXPECT_TRUE(holds(sent[1].data, Json{{"status", "1"}, {"name", "https://img/c.webp"}}));
  for (const Sent& s : sent) {
    // The local row is looked up by the id that was sent, so both sides must hold the picture
    // under the same id.
    EXPECT_EQ(localCount("s_pictures", "id = '" + json::text(s.data, "id") + "' AND items_id = '3000'"), 1);
  }
}

// --- logins ---

TEST_F(InventoryCommonFunctionsTest, ALoginIsTakenByAnyWorkplaceOrEmployee) {
  // Both holders are marked deleted, and their logins still count as taken.
  insertLocal("t_workplace", Json{{"id", "61"}, {"login", "bar1"}, {"mark_deleted", "1"}});
  insertLocal("s_employee", Json{{"id", "62"}, {"name", "anna"}, {"mark_deleted", "1"}});
  const QString taken = AppLocalizations::instance().text(u"validateLoginAlreadyExist");
  EXPECT_EQ(taken, "Login already exists");
  struct Case {
    const char* login;
    std::optional<QString> previous;
    bool isTaken;
  };
  // Logins are compared with regard to case: "anna" is taken while "Anna" is free. A previous
  // login matters only when it equals the new one, so "someone" does not help "anna".
  for (const Case& c : {Case{"bar1", std::nullopt, true}, Case{"anna", QString("someone"), true},
                        Case{"Anna", std::nullopt, false}, Case{"free", std::nullopt, false}}) {
    SCOPED_TRACE(c.login);
    const auto answer = run(helper().validateLogin(c.login, c.previous));
    EXPECT_EQ(answer, c.isTaken ? std::optional<QString>(taken) : std::nullopt);
  }
  // Nothing to check: answered without reading (the helper has nothing to read with).
  const InventoryCommonFunctions blind(InventoryCommonFunctions::Services{.catalogue = catalogue});
  // The login is unchanged, so it is accepted although the table holds "bar1".
  EXPECT_EQ(run(blind.validateLogin("bar1", QString("bar1"))), std::nullopt);
  // An empty login gets no message here, so a caller that requires one has to check that itself.
  EXPECT_EQ(run(blind.validateLogin("", std::nullopt)), std::nullopt);
}

}  // namespace
