/*
 * Drives the client editor two ways: through the order's clients sheet in a real QML window, with
 * requests recorded by a simulated back office, and as a bare form model writing to a local
 * server. In the first way the sheet raises the editor on a dialog host, the tests type into the
 * form's fields, and a save is judged by the requests sent, the rows stored and the state of the
 * clients machine. The sheet, window and host hold on to each other, so they are built in that
 * order and torn down in reverse. Dates, required fields and server answers are set by the tests,
 * which makes each refusal repeatable.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "core/l10n/app_localizations.h"
#include "core/utils/old_utils.h"
#include "data/sources/remote/remote_db.h"
#include "display/client_editor.h"
#include "display/order/order_clients_dialogs.h"
#include "display/order/order_satellite_machines.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/usecases/clients/clients.h"
#include "server/local_server_fixture.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_editor_dialog.h"
#include "ui_kit/forms/form_model.h"

namespace client_editor_test {

// Each # is one digit's place and the rest is fixed text, so the ten digits 7775550000 become "+1
// 777 555 0000".
const QString kMask = QStringLiteral("+1 ### ### ####");

// Builds a row as the database hands it out, with each value as text. The birthday is the four
// letters "null" and not a JSON null, so the editor has to read that word as no date; the change
// test relies on it.
Json clientRow(const char* id, const char* name, const char* phone, const char* email, const char* dtedit) {
  return Json{{"id", id},       {"name", name},        {"fullname", name}, {"phone", phone},
              {"email", email}, {"birthday", "null"},  {"isgroup", "0"},   {"parentid", "0"},
              {"mark_deleted", "0"}, {"dtedit", dtedit}};
}

TEST(ClientEditorFieldsTest, ThePhoneKeepsDigitsInTheMaskAndTheSettingsNameTheRequiredFields) {
  struct Shape {
    const char* typed;
    const char* kept;
  };
  // In the first row the text does not begin with the mask's lead, so its 1 counts as a digit of
  // the number and 123 results. The third row has eleven digits after the lead for ten places, and
  // the last one, 7, is dropped. Text without digits gives an empty string and not a bare "+1".
  const Shape shapes[] = {
      {"a+1-2b3", "+1 123"},
      {"+1 (555) 0-1-2", "+1 555 012"},
      // The mask's own lead is not typed again.
      {"+1 555 012 34567", "+1 555 012 3456"},
      {"", ""},
      {"abc", ""},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.typed);
    EXPECT_EQ(ClientEditor::shapePhone(QString::fromLatin1(s.typed), kMask), QLatin1String(s.kept));
  }
  // The numbers stand for fields: 0 is the name, 1 the phone and 2 the e-mail. The 3 given to
  // ofNumbers below matches none of the three and changes nothing.
  const ClientRequiredFields order = ClientRequiredFields::ofDigits(QStringLiteral("0,2"));
  EXPECT_TRUE(order.name);
  EXPECT_FALSE(order.phone);
  EXPECT_TRUE(order.email);
  const ClientRequiredFields delivery = ClientRequiredFields::ofNumbers({1, 3});
  EXPECT_FALSE(delivery.name);
  EXPECT_TRUE(delivery.phone);
  EXPECT_FALSE(delivery.email);
}

// The one client editor over the order's clients machine beside a real
// order engine, on the local database and the simulated back office, raised
// over the clients sheet. The demo venue has the clients "1" (Walk-in) and
// "2" (Jane Doe, jane@example.test); Ann's phone is stored in the mask's
// own shape.
class ClientEditorTest : public OrderBlocTest {
 protected:
  void prepareReferenceData() override {
    // Because Ann's phone already has the mask's shape, opening her leaves the form unchanged,
    // which the change and cancel tests count on.
    account->putRows("s_clients", Json::array({clientRow("3", "Ann", "+1 777 555 0000", "ann@example.test",
                                                         "2026-01-12 09:00:00")}));
  }

  // The texts are loaded in English because the tests compare refusals word for word. The machine
  // gets a function that looks up the order engine at each call, so it does not hold a pointer of
  // its own.
  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    clients = std::make_shared<OrderClientsBloc>(orderClientsMachine([this] { return bloc.get(); }));
  }
  // The order matters. Dialogs are dismissed while their host and window still exist, and deferred
  // deletions are run by hand since no event loop will do it between tests. The host refers to the
  // window and the window was given a plain pointer to the sheet, so each goes before what it
  // uses. The base comes last because the machine looks up the order engine there.
  void TearDown() override {
    if (host) {
      for (const auto& dialog : host->raised) dialog->dismiss();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host.reset();
    window.reset();
    sheet.reset();
    clients.reset();
    OrderBlocTest::TearDown();
  }

  // The host and the required fields are looked up when asked for, not when the views are made:
  // the host does not exist yet at that point, and a test may change the required fields between
  // two editors. Today is fixed at 17 December 2026, which makes the 18th the first day refused as
  // a birthday.
  OrderClientsViews views() {
    OrderClientsViews v;
    v.clients = clients;
    v.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    v.toOrder = [](QString) {};
    v.editor = [this] { return orderClientEditor(required, [] { return QDate(2026, 12, 17); }); };
    return v;
  }

  // The clients sheet in a window of `size`, once it read the clients.
  void openSheet(QSize size = QSize(1280, 800)) {
    // A failed ASSERT here leaves just this helper, not the test that called it. The wait at the
    // end is needed because rows are looked up in the clients read by then.
    sheet = std::make_shared<VelmarOrderClients>(views(), QString());
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderClientsSheet.qml",
                                            QStringLiteral("dialog"), sheet.get(), size);
    ASSERT_TRUE(window->loaded());
    host = std::make_unique<WindowDialogHost>(*window);
    spinUntil([&] { return clients->state().status == OrderClientsBlocStatus::completed; });
  }
  // Gives the client's place in the list as shown now, or -1 if it is not there. A save can
  // reorder the list, so tests look a row up again instead of keeping its number.
  int rowOf(const QString& id) const {
    const std::vector<SClient>& shown = clients->state().shownClients();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].id == id) return static_cast<int>(i);
    }
    return -1;
  }

  // Gives the dialog raised last, or null when there is none or it is of another type.
  template <typename Dialog>
  Dialog* last() const {
    return host && !host->raised.empty() ? qobject_cast<Dialog*>(host->raised.back().get()) : nullptr;
  }
  // Searches from the newest dialog down, so an editor is found even under a question raised over
  // it. Closed editors are found too, which is how tests can ask isOpen() after a save. The
  // helpers below use the result unchecked, so a test should first assert that it is not null.
  FormEditorDialog* editor() const {
    for (auto it = host->raised.rbegin(); it != host->raised.rend(); ++it) {
      if (auto* found = qobject_cast<FormEditorDialog*>(it->get())) return found;
    }
    return nullptr;
  }
  FormModel* form() const { return editor()->editor()->form(); }
  FormField* field(const char* key) const { return form()->field(QString::fromLatin1(key)); }
  // Types into the four fields as a user would, so the form's shaping applies: "dan" is kept as
  // "Dan" and "9990001234" as "+1 999 000 1234". Arguments left empty clear their field.
  void fill(const char* name, const char* phone, const char* email, const char* birthday = "") {
    field("name")->setText(QString::fromUtf8(name));
    field("phone")->setText(QString::fromLatin1(phone));
    field("email")->setText(QString::fromLatin1(email));
    field("birthday")->setText(QString::fromLatin1(birthday));
  }
  // Runs the save to its end and returns whether it was accepted. The editor's own save() is
  // different: after it the tests must wait for the dialog to close.
  bool save() { return run(form()->saveNow()); }
  // Counts requests to this path since the last clearing that name the clients' table, so writes
  // to other tables do not disturb the number.
  int writesTo(const char* path) const {
    int count = 0;
    for (const RecordedRequest& request : server.requestsTo(QStringLiteral("/api/v1.9/") + path)) {
      if (request.json()["table"] == "s_clients") ++count;
    }
    return count;
  }

  // Holds the numbers of the required fields, here name, phone and e-mail. It is read when an
  // editor is made, so a change does not reach one already open.
  QString required = QStringLiteral("0,1,2");
  std::shared_ptr<OrderClientsBloc> clients;
  std::shared_ptr<VelmarOrderClients> sheet;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
};

TEST_F(ClientEditorTest, ARefusedClientIsNeverSentAndItsRefusalStandsOnItsField) {
  struct Case {
    const char* what;
    const char* required;
    const char* name;
    const char* phone;
    const char* email;
    const char* birthday;
    const char* refusedField;  // none: the form as a whole
    // Left empty where it is enough that some error shows and its wording is not compared.
    QString refusal;
  };
  const QString requiredText = QStringLiteral("This field is required");
  // The second case does give a birthday, which shows that a birthday alone does not make a
  // client. "555 01" fills five of the mask's ten places. The two duplicates are typed differently
  // from what is stored, so they match only if the phone is shaped first and the e-mail is
  // compared without regard to case. The two refused birthdays lie one day outside the permitted
  // range on either side.
  const Case cases[] = {
      {"nothing typed, all required", "0,1,2", "", "", "", "", "name", requiredText},
      {"nothing typed, nothing required", "", "", "", "", "1990-03-05", nullptr,
       QStringLiteral("You can't create an empty client")},
      {"a phone short of its mask", "", "Dan", "555 01", "", "", "phone",
       QStringLiteral("Phone format: +1 ### ### ####")},
      {"no e-mail address", "", "Dan", "", "dan@", "", "email", QString()},
      {"a birthday after today", "", "Dan", "", "", "2026-12-18", "birthday",
       QStringLiteral("Choose a day from 1 January 1900 to today")},
      {"a birthday before 1900", "", "Dan", "", "", "1899-12-31", "birthday",
       QStringLiteral("Choose a day from 1 January 1900 to today")},
      {"Ann's phone typed otherwise", "1", "Dan", "(777) 555-0000", "", "", "phone",
       QStringLiteral("Client with the same phone number already exists.")},
      {"Jane's e-mail in capitals", "2", "Dan", "", "JANE@example.test", "", "email",
       QStringLiteral("Client with the same email already exists.")},
  };
  openSheet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before addClient(), which builds the editor from this value.
    required = QLatin1String(c.required);
    sheet->addClient();
    ASSERT_NE(editor(), nullptr);
    fill(c.name, c.phone, c.email, c.birthday);
    // Cleared after the editor is open, so the count below covers the save alone.
    server.clearRequests();
    EXPECT_FALSE(save());
    EXPECT_EQ(writesTo("create"), 0);
    EXPECT_TRUE(editor()->isOpen());
    if (c.refusedField) {
      const QString shown = field(c.refusedField)->property("error").toString();
      if (c.refusal.isEmpty()) EXPECT_FALSE(shown.isEmpty());
      else EXPECT_EQ(shown, c.refusal);
    } else {
      EXPECT_EQ(form()->error(), c.refusal);
    }
    editor()->close();
  }

  // Not required, a phone another client has is no obstacle.
  required = QStringLiteral("0");
  sheet->addClient();
  fill("Dan", "777 555 0000", "");
  EXPECT_TRUE(save());
  // The last refused save sent nothing after the requests were cleared, so the one write counted
  // here is Dan's.
  EXPECT_EQ(writesTo("create"), 1);
}

TEST_F(ClientEditorTest, ANewClientIsStoredAndBecomesTheOpenOrdersFirstAndPickedClient) {
  openShift();
  add(loadOf(QString()));
  waitFor<OrderLoaded>();
  // Cleared so that the flag found set at the end comes from picking the client and not from
  // loading the order.
  bloc->isChanged = false;
  openSheet();
  sheet->addClient();
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->editor()->titleKey(), "orderOrderScreenActionsChangeClientAdd");
  EXPECT_FALSE(editor()->editor()->canDelete());
  // The first letter of a name is upper case.
  fill("dan", "9990001234", "dan@example.test", "1990-03-05");
  EXPECT_EQ(field("name")->text(), "Dan");
  EXPECT_EQ(field("phone")->text(), "+1 999 000 1234");
  editor()->editor()->save();
  spinUntil([&] { return !editor()->isOpen(); });
  EXPECT_FALSE(editor()->isOpen());

  const Json created = account->rows("s_clients", "name = 'Dan'");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]["fullname"], "Dan");
  EXPECT_EQ(created[0]["phone"], "+1 999 000 1234");
  EXPECT_EQ(created[0]["email"], "dan@example.test");
  EXPECT_EQ(created[0]["birthday"], "1990-03-05");
  // The test did not choose the id, so it is read back from the stored row.
  const QString id = json::text(created[0], "id");
  // The status may still be "completed" from the first reading, so the wait also asks for the new
  // client to stand in the first row.
  spinUntil([&] { return clients->state().status == OrderClientsBlocStatus::completed && rowOf(id) == 0; });
  EXPECT_EQ(bloc->dOrder.clientid, id);
  EXPECT_TRUE(bloc->isChanged);
  EXPECT_EQ(clients->state().selectedClientId, id);
  EXPECT_EQ(rowOf(id), 0);
}

TEST_F(ClientEditorTest, AChangeIsSentWholeAndTheBackOfficesRefusalStandsOnThePhone) {
  openSheet();
  sheet->edit(rowOf(QStringLiteral("3")));
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->editor()->titleKey(), "orderOrderScreenActionsChangeClientTitle");
  EXPECT_EQ(field("phone")->text(), "+1 777 555 0000");
  EXPECT_TRUE(field("birthday")->text().isEmpty()) << "a stored null is no day";
  EXPECT_FALSE(form()->dirty());
  field("name")->setText(QStringLiteral("Ann Lee"));

  // Replaces the back office's answer to updates. The "duplicate" error is expected on the phone
  // field, while the form's general error stays empty.
  server.reply(QStringLiteral("/api/v1.9/update"),
               Json{{"error", "duplicate"}, {"message", "Another client has this phone"}});
  EXPECT_FALSE(save());
  EXPECT_EQ(field("phone")->property("error").toString(), "Another client has this phone");
  EXPECT_TRUE(form()->error().isEmpty());
  EXPECT_TRUE(editor()->isOpen());
  ASSERT_EQ(writesTo("update"), 1);
  // Just the name was typed, yet the untouched phone goes along and the full name follows the
  // name.
  const Json sent = server.requestsTo(QStringLiteral("/api/v1.9/update")).back().json()["data"];
  EXPECT_EQ(sent["id"], "3");
  EXPECT_EQ(sent["name"], "Ann Lee");
  EXPECT_EQ(sent["fullname"], "Ann Lee");
  EXPECT_EQ(sent["phone"], "+1 777 555 0000");

  // The refusal stays on the phone until it is changed; a new editing of
  // Ann stores her name, and her own phone is no duplicate of herself.
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  EXPECT_FALSE(save());
  // Still one write: the standing error stops the second save before a request is sent, although
  // the server would answer normally again.
  EXPECT_EQ(writesTo("update"), 1);
  editor()->close();
  sheet->edit(rowOf(QStringLiteral("3")));
  field("name")->setText(QStringLiteral("Ann Lee"));
  editor()->editor()->save();
  spinUntil([&] { return !editor()->isOpen(); });
  EXPECT_FALSE(editor()->isOpen());
  const Json stored = account->rows("s_clients", "id = '3'")[0];
  EXPECT_EQ(stored["name"], "Ann Lee");
  EXPECT_EQ(stored["phone"], "+1 777 555 0000");
  spinUntil([&] {
    // The row can be missing while the list is read again; without the check, -1 would turn into a
    // huge index.
    const int row = rowOf(QStringLiteral("3"));
    return row >= 0 && clients->state().shownClients()[static_cast<std::size_t>(row)].name == "Ann Lee";
  });
  EXPECT_EQ(clients->state().selectedClientId, std::optional<QString>("3"));
}

TEST_F(ClientEditorTest, CancelAsksBeforeChangesAreDroppedAndNothingIsSent) {
  openSheet();
  sheet->edit(rowOf(QStringLiteral("3")));
  editor()->editor()->cancel();
  EXPECT_FALSE(editor()->isOpen()) << "nothing changed: no question";

  sheet->edit(rowOf(QStringLiteral("3")));
  FormEditorDialog* changed = editor();
  field("email")->setText(QStringLiteral("ann@elsewhere.test"));
  changed->editor()->cancel();
  auto* question = last<KitConfirmDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message(), "Leave without saving your changes?");
  EXPECT_TRUE(changed->isOpen());
  question->cancel();  // keep editing
  EXPECT_TRUE(changed->isOpen());
  EXPECT_EQ(field("email")->text(), "ann@elsewhere.test");
  // Asking again raises a new question, so the pointer is fetched anew below instead of using the
  // one already answered.
  changed->editor()->cancel();
  question = last<KitConfirmDialog>();
  ASSERT_NE(question, nullptr);
  question->confirm();
  EXPECT_FALSE(changed->isOpen());
  // Gives a write sent by mistake the time to arrive before the count is taken.
  QTest::qWait(50);
  EXPECT_EQ(writesTo("update"), 0);
  EXPECT_EQ(account->rows("s_clients", "id = '3'")[0]["email"], "ann@example.test");
}

TEST_F(ClientEditorTest, TheEditorPageShowsItsFieldsAndErrorsInBothOrientations) {
  for (const QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
    SCOPED_TRACE(size.width());
    openSheet(size);
    sheet->addClient();
    ASSERT_NE(editor(), nullptr);
    // Nothing is typed and three fields are required, so this refused save puts the error texts on
    // the page that is measured next.
    EXPECT_FALSE(save());
    QTest::qWait(20);  // laid out and drawn
    for (const char* key : {"name", "phone", "email", "birthday"}) {
      QQuickItem* shown = window->raisedItem(QStringLiteral("formField_") + QLatin1String(key));
      ASSERT_NE(shown, nullptr) << key;
      // Mapped to the scene so that the edges can be compared with the window's size, whatever the
      // field's parents are.
      const QRectF box = shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));
      EXPECT_GE(box.left(), 0) << key;
      EXPECT_LE(box.right(), size.width()) << key;
      EXPECT_LE(box.bottom(), size.height()) << key;
      // The required ones show why the save was refused; the birthday is not one.
      auto* input = shown->findChild<QQuickItem*>(QStringLiteral("formFieldText"));
      ASSERT_NE(input, nullptr) << key;
      EXPECT_EQ(input->property("errorText").toString().isEmpty(), QLatin1String(key) == QLatin1String("birthday"))
          << key;
    }
    EXPECT_TRUE(window->loaded()) << "no QML warning";
    editor()->close();
    // The page goes before its editor does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // openSheet() replaces the sheet first, so the old window has to be gone before the next
    // round, or it would be left with a pointer to a deleted sheet.
    host.reset();
    window.reset();
    sheet.reset();
  }
}

// The terminal as a client of the venue's server terminal: the editor's
// writes go to the local server, which refuses a change to a client that
// another terminal changed since it was read.
class ClientEditorLocalServerTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    insert(QStringLiteral("s_clients"),
           Json::array({clientRow("c-bo", "Bo", "+1 777 000 1111", "bo@example.test", "2026-03-01 08:00:00")}));
    // Points the terminal at the fixture's own server. The reset follows the three settings, so
    // that what is set up afterwards starts from them.
    setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    setPref(QStringLiteral("port"), QString::number(httpPort()));
    setPref(QStringLiteral("token"), token);
    RemoteDB::resetForTests();
  }

  // Name and phone are required here and a phone in use is refused; nothing is said about e-mails,
  // so those keep the setup's defaults.
  ClientEditorSetup setup() {
    ClientEditorSetup s;
    s.repository = sl<DBRepository>();
    s.clients = sl<GetLocalClients>();
    s.required = ClientRequiredFields::ofDigits(QStringLiteral("0,1"));
    s.refusesSamePhone = true;
    s.phoneMask = kMask;
    return s;
  }
  // Reads the client anew at each call. An unknown id gives an empty client, so a test fails on a
  // comparison and not on an empty optional.
  SClient stored(const char* id) {
    const std::optional<SClient> client = run(sl<GetLocalClients>()->getClientById(QLatin1String(id)));
    return client.value_or(SClient());
  }
};

TEST_F(ClientEditorLocalServerTest, AClientIsStoredThroughTheVenueServerAndAStaleChangeIsRefusedOnTheForm) {
  // Without a client the form starts a new one; after the save its loaded row holds the id that
  // was given.
  std::unique_ptr<FormModel> added = ClientEditor::form(setup(), std::nullopt);
  added->field(QStringLiteral("name"))->setText(QStringLiteral("Cy"));
  added->field(QStringLiteral("phone"))->setText(QStringLiteral("2125550000"));
  ASSERT_TRUE(run(added->saveNow())) << added->error().toStdString();
  const QString cy = json::text(added->loadedRow(), "id");
  EXPECT_EQ(stored(cy.toLatin1().constData()).phone, "+1 212 555 0000");

  // Two terminals read Bo; one changes him first.
  const SClient bo = stored("c-bo");
  // Both forms start from the same reading of Bo, with the edit time 2026-03-01 08:00:00. The
  // first saves at 09:05 the next day, and from then on the second holds an outdated row.
  std::unique_ptr<FormModel> first = ClientEditor::form(setup(), bo);
  std::unique_ptr<FormModel> second = ClientEditor::form(setup(), bo);
  clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 5)));
  first->field(QStringLiteral("name"))->setText(QStringLiteral("Bo Lee"));
  ASSERT_TRUE(run(first->saveNow())) << first->error().toStdString();
  EXPECT_EQ(stored("c-bo").name, "Bo Lee");

  second->field(QStringLiteral("email"))->setText(QStringLiteral("bo@elsewhere.test"));
  EXPECT_FALSE(run(second->saveNow()));
  // The refusal concerns the row and not the typed e-mail, so it stands on the form and the field
  // stays without an error.
  EXPECT_TRUE(second->error().contains(QStringLiteral("changed since it was read"))) << second->error().toStdString();
  EXPECT_TRUE(second->field(QStringLiteral("email"))->property("error").toString().isEmpty());
  // The refused save left no part behind: the e-mail is the old one and the first terminal's name
  // is kept.
  EXPECT_EQ(stored("c-bo").email, "bo@example.test");
  EXPECT_EQ(stored("c-bo").name, "Bo Lee");
}

}  // namespace client_editor_test
