/*
 * Drives the taxes-and-fees sheet through its list, its editor forms and its QML items, and checks
 * what reaches the server. One fixture raises the sheet over the general settings screen: open()
 * builds controller, window and dialog host, and store() fills an editor, whose save turns the
 * whole list into one JSON string in a single settings row. Tests then compare the request sent,
 * the lines shown and the row kept. The other fixture leaves out the screen and saves through a
 * local server, where the row's dtedit decides whether a write is accepted. Dialogs are raised on
 * a shared list, so helpers look at its last entry.
 */
#include <QQuickItem>

#include "../screen_window.h"
#include "../window_dialog_host.h"
#include "app/registry/service_registry.h"
#include "asked_pin.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/repositories/db_repository.h"
#include "display/settings/general_settings_controller.h"
#include "display/settings/taxes_and_fees_dialog.h"
#include "general_settings_fixture.h"
#include "server/local_server_fixture.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

constexpr const char* kTaxesGeneralQml = "qrc:/qt/qml/Velmar/Display/Settings/GeneralSettingsScreen.qml";
// The key_name of the settings row. Its key_value is text holding a JSON array of paymentid and
// taxesandfeesid pairs, which the tests compare as exact strings, key order included.
constexpr const char* kTaxesKey = "checkout.taxesandfees";

// Two taxes of one name: the editor must store the one chosen.
std::vector<TaxesAndFeesTax> liveTaxes() { return {{"5", "VAT"}, {"6", "VAT"}, {"7", "Service"}}; }

// The list's lines as "payment type/tax".
QStringList lineTexts(TaxesAndFeesDialog& sheet) {
  // Roles are looked up by name, so the role numbers may change freely. A renamed role would make
  // key() return 0, and the lines would then carry the data of role 0 instead.
  QStringList lines;
  QAbstractItemModel* rows = sheet.list()->rows();
  const QHash<int, QByteArray> roles = rows->roleNames();
  for (int row = 0; row < rows->rowCount(); ++row) {
    const QModelIndex at = rows->index(row, 0);
    lines << rows->data(at, roles.key("paymentName")).toString() + QLatin1Char('/') +
                 rows->data(at, roles.key("taxName")).toString();
  }
  return lines;
}

// The general settings page of the demo terminal (sales point 1, workplace
// 1) with the taxes-and-fees sheet raised over it, against the simulated
// back office.
class TaxesAndFeesSheetTest : public GeneralSettingsFixture {
 protected:
  void SetUp() override {
    GeneralSettingsFixture::SetUp();
    // The tests compare English text such as "This field is required", so the language is fixed
    // here.
    AppLocalizations::instance().load(QStringLiteral("en"));
  }
  // The views go before the dialogs they show.
  void TearDown() override {
    window.reset();
    host.reset();
    // The window was given a raw pointer to the controller, so the controller must outlive it.
    controller.reset();
    GeneralSettingsFixture::TearDown();
  }

  // Builds a fresh screen and raises the sheet on it. The returned pointer belongs to the host, so
  // it is valid only until the next open() or TearDown(). Rows that the sheet should show must be
  // seeded before the call.
  TaxesAndFeesDialog* open(QSize size = QSize(800, 1280)) {
    // On a second call the old window has to go before the controller it points to is replaced
    // below.
    window.reset();
    host.reset();
    GeneralSettingsScreenServices s;
    s.bloc = bloc;
    s.accessPin = pin;
    // The host is looked up when a dialog is raised, not now: it needs the window, the window
    // needs the controller, and the controller needs these services first.
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.clock = clock;
    s.taxes = []() -> QCoro::Task<std::vector<TaxesAndFeesTax>> { co_return liveTaxes(); };
    s.settingRows = std::make_shared<TableWrites<CBaseConfig>>(sl<DBRepository>(), &ChangeStreams::instance());
    controller = std::make_unique<GeneralSettingsController>(std::move(s));
    window = std::make_unique<ScreenWindow>(kTaxesGeneralQml, controller.get(), size);
    EXPECT_TRUE(window->loaded());
    host = std::make_unique<WindowDialogHost>(*window);
    // The settings are loaded before the flow runs, as the sheet opens on the row held in the
    // loaded state.
    send(GeneralSettingsLoadEvent{});
    run(controller->openTaxesAndFeesFlow());
    auto* sheet = dynamic_cast<TaxesAndFeesDialog*>(host->raised.back().get());
    EXPECT_NE(sheet, nullptr);
    // Waits for the list to leave Loading, so callers can check for Empty or read lines straight
    // away.
    if (sheet) EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->list()->status() != RecordListController::Status::Loading; }));
    return sheet;
  }

  // Gives null when the dialog raised last is not an editor, such as the sheet itself or a confirm
  // question. A closed editor stays last in the list, so a result does not mean that it is open.
  FormEditorDialog* raisedEditor() { return dynamic_cast<FormEditorDialog*>(host->raised.back().get()); }

  // Opens the line's editor (-1: the add action), chooses by position and saves.
  bool store(TaxesAndFeesDialog& sheet, int line, int payment, int tax) {
    line < 0 ? sheet.list()->add() : sheet.list()->open(line);
    FormEditorDialog* editor = raisedEditor();
    if (!editor) return false;
    FormModel* form = editor->editor()->form();
    if (payment >= 0) form->field(QStringLiteral("paymentid"))->choose(payment);
    if (tax >= 0) form->field(QStringLiteral("taxesandfeesid"))->choose(tax);
    return run(form->saveNow());
  }

  // The row the last write to `route` sent.
  Json sent(const char* route) {
    const QList<RecordedRequest> requests = server.requestsTo(QStringLiteral("/api/v1.9/") + QLatin1String(route));
    return requests.isEmpty() ? Json() : requests.back().json().value("data", Json());
  }

  // Polls until the list shows exactly these lines in this order, as the rows may follow a save
  // with a delay. On a timeout the message prints the lines actually shown.
  void waitForLines(TaxesAndFeesDialog& sheet, const QStringList& lines) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return lineTexts(sheet) == lines; })) << lineTexts(sheet).join(", ").toStdString();
  }

  // Shared with the controller's services, so a test can flip grant while the sheet is open.
  std::shared_ptr<AskedPin> pin = std::make_shared<AskedPin>();
  std::unique_ptr<GeneralSettingsController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
};

// The steps build on each other: the row created first is the one that later steps update, so
// their order matters.
TEST_F(TaxesAndFeesSheetTest, AddChangeAndDeleteEachStoreTheWholeSettingAtOnce) {
  TaxesAndFeesDialog* sheet = open();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->list()->status(), RecordListController::Status::Empty);
  EXPECT_NE(window->raisedItem(QStringLiteral("taxesAndFeesSheet")), nullptr);

  // Nothing chosen: the form says so and nothing is sent.
  sheet->list()->add();
  // The add action raises its editor on the host, which makes it the last dialog there.
  FormEditorDialog* first = raisedEditor();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->editor()->canDelete());
  EXPECT_FALSE(run(first->editor()->form()->saveNow()));
  EXPECT_EQ(first->editor()->form()->field(QStringLiteral("taxesandfeesid"))->shownError(), "This field is required");
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/create")).isEmpty());
  first->close();

  // The workplace's first entry creates its row: Cash with the second "VAT".
  ASSERT_TRUE(store(*sheet, -1, 0, 1));
  const Json created = sent("create");
  EXPECT_EQ(created.value("key_name", Json()), kTaxesKey);
  // Both taxes named "VAT" look alike in the list, so only the stored id "6" proves that the
  // second one was taken.
  EXPECT_EQ(created.value("key_value", Json()), R"([{"paymentid":"1","taxesandfeesid":"6"}])");
  EXPECT_EQ(created.value("ap_id", Json()), "1");
  EXPECT_EQ(created.value("wp_id", Json()), "1");
  EXPECT_FALSE(raisedEditor()->isOpen());
  waitForLines(*sheet, {"Cash/VAT"});
  EXPECT_EQ(pin->asked.value(0), "pos.interface.settings");
  const Json rows = backOfficeRows(kTaxesKey, "1", "1");
  // Guards rows[0] below, and shows that one save made one row.
  ASSERT_EQ(rows.size(), 1u);
  const QString id = json::text(rows[0], "id");

  // A change of the entry's payment type, on the row as read.
  sheet->list()->open(0);
  FormModel* change = raisedEditor()->editor()->form();
  EXPECT_EQ(raisedEditor()->editor()->titleKey(), "settingsGeneralSettingsTaxAndFeesEdit");
  EXPECT_EQ(change->field(QStringLiteral("paymentid"))->choiceIndex(), 0);
  EXPECT_EQ(change->field(QStringLiteral("taxesandfeesid"))->choiceIndex(), 1);
  // The update must carry the change time the row was read with, so it is taken from the back
  // office before the save.
  const QString readAt = json::text(rows[0], "dtedit");
  change->field(QStringLiteral("paymentid"))->choose(1);
  ASSERT_TRUE(run(change->saveNow()));
  Json updated = sent("update");
  EXPECT_EQ(json::text(updated, "id"), id);
  EXPECT_EQ(json::text(updated, "dtedit"), readAt);
  EXPECT_EQ(updated.value("key_value", Json()), R"([{"paymentid":"2","taxesandfeesid":"6"}])");
  waitForLines(*sheet, {"Card/VAT"});

  // Card again replaces its entry; Cash goes after it.
  ASSERT_TRUE(store(*sheet, -1, 1, 2));
  EXPECT_EQ(sent("update").value("key_value", Json()), R"([{"paymentid":"2","taxesandfeesid":"7"}])");
  ASSERT_TRUE(store(*sheet, -1, 0, 0));
  EXPECT_EQ(sent("update").value("key_value", Json()),
            R"([{"paymentid":"2","taxesandfeesid":"7"},{"paymentid":"1","taxesandfeesid":"5"}])");
  waitForLines(*sheet, {"Card/Service", "Cash/VAT"});

  // Delete asks first, then stores the list without the entry.
  sheet->list()->open(0);
  // The pointer is kept because the confirm question becomes the last raised dialog, and
  // raisedEditor() would then return null.
  FormEditorDialog* removing = raisedEditor();
  removing->editor()->remove();
  auto* question = dynamic_cast<KitConfirmDialog*>(host->raised.back().get());
  ASSERT_NE(question, nullptr);
  question->confirm();
  // The delete goes on after confirm() returns, and the editor closing marks its end. Reading the
  // request earlier could find the previous update.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !removing->isOpen(); }));
  EXPECT_EQ(sent("update").value("key_value", Json()), R"([{"paymentid":"1","taxesandfeesid":"5"}])");
  waitForLines(*sheet, {"Cash/VAT"});
  // Counted over the whole test: one create for the first entry, and updates to that same row for
  // the rest.
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/create")).size(), 1);
  EXPECT_EQ(backOfficeRows(kTaxesKey, "1", "1").size(), 1u);

  // The general settings hold the row as stored: the sheet opens on it again.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return bloc->state().checkoutTaxesAndFeesConfig &&
           bloc->state().checkoutTaxesAndFeesConfig->keyValue == R"([{"paymentid":"1","taxesandfeesid":"5"}])";
  }));
  sheet->close();
  // Runs the flow on the same controller rather than through open(), so the sheet gets the row
  // from the state already held, with no fresh load.
  run(controller->openTaxesAndFeesFlow());
  auto* again = dynamic_cast<TaxesAndFeesDialog*>(host->raised.back().get());
  ASSERT_NE(again, nullptr);
  waitForLines(*again, {"Cash/VAT"});
  EXPECT_EQ(again->row()->dtedit, bloc->state().checkoutTaxesAndFeesConfig->dtedit);
}

TEST_F(TaxesAndFeesSheetTest, ARefusalShowsOnTheFieldItNamesElseOnTheForm) {
  seed("tf", kTaxesKey, R"([{"paymentid":"1","taxesandfeesid":"5"}])", "1", "1");
  TaxesAndFeesDialog* sheet = open();
  ASSERT_NE(sheet, nullptr);
  waitForLines(*sheet, {"Cash/VAT"});
  sheet->list()->open(0);
  FormEditorDialog* editor = raisedEditor();
  FormModel* form = editor->editor()->form();
  FormField* tax = form->field(QStringLiteral("taxesandfeesid"));

  // Without the settings' right nothing is sent.
  pin->grant = false;
  tax->choose(2);
  // Drops the earlier requests, so that the empty list below speaks for this save alone.
  server.clearRequests();
  EXPECT_FALSE(run(form->saveNow()));
  EXPECT_EQ(form->error(), AppLocalizations::instance().text(u"accessPinErrorNoRights"));
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/update")).isEmpty());
  pin->grant = true;

  // One refusal with the text expected on the tax field and on the form. An empty string means
  // that nothing may show there.
  struct Case {
    const char* refusal;
    const char* onTax;
    const char* onForm;
  };
  // Both replies carry the same error code, so only the message differs: the one naming
  // taxesandfeesid belongs on that field, the other on the form.
  for (const Case& c : {Case{"taxesandfeesid 7 is not a live tax", "taxesandfeesid 7 is not a live tax", ""},
                        Case{"The settings are locked", "", "The settings are locked"}}) {
    SCOPED_TRACE(c.refusal);
    // A refusal on a field holds until the field is chosen again.
    tax->choose(2);
    server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", "110"}, {"message", c.refusal}});
    EXPECT_FALSE(run(form->saveNow()));
    EXPECT_EQ(tax->shownError(), c.onTax);
    EXPECT_EQ(form->error(), c.onForm);
    EXPECT_TRUE(editor->isOpen());
    // As the editor shows them: in the tax's drop-down, on the banner.
    QQuickItem* taxField = window->raisedItem(QStringLiteral("formField_taxesandfeesid"));
    ASSERT_NE(taxField, nullptr);
    EXPECT_EQ(ScreenWindow::child(taxField, QStringLiteral("formFieldChoice"))->property("errorText").toString(), c.onTax);
    QQuickItem* banner = window->raisedItem(QStringLiteral("editorErrorText"));
    // The banner item may be absent while the form has no error, which counts as an empty text
    // here.
    EXPECT_EQ(banner ? banner->property("text").toString() : QString(), c.onForm);
  }
  // With the canned reply gone the server handles updates again. The row must still hold tax "5",
  // and the same form, with position 2 still chosen, must then save as Service.
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  EXPECT_EQ(json::text(backOfficeRows(kTaxesKey, "1", "1")[0], "key_value"), R"([{"paymentid":"1","taxesandfeesid":"5"}])");
  waitForLines(*sheet, {"Cash/VAT"});
  ASSERT_TRUE(run(form->saveNow()));
  waitForLines(*sheet, {"Cash/Service"});
}

// A stored list the terminal cannot read opens empty; an entry whose tax is
// gone shows its id, and its editor asks for a tax again.
TEST_F(TaxesAndFeesSheetTest, AnUnreadableListOpensEmptyAndAGoneTaxIsChosenAgain) {
  // Valid JSON, but an object where the setting holds an array.
  seed("tf", kTaxesKey, R"({"paymentid":"1"})", "1", "1");
  TaxesAndFeesDialog* unreadable = open();
  ASSERT_NE(unreadable, nullptr);
  EXPECT_EQ(unreadable->list()->status(), RecordListController::Status::Empty);

  // Changes the row directly in the local database, past the sheet's own saving. The next open()
  // builds a new controller, which loads the changed row.
  run(LocalDB::instance().rawUpdate(QStringLiteral("UPDATE c_base_config SET key_value = ? WHERE id = 'tf'"),
                                    Json::array({R"([{"paymentid":"2","taxesandfeesid":"404"}])"})));
  TaxesAndFeesDialog* gone = open();
  ASSERT_NE(gone, nullptr);
  waitForLines(*gone, {"Card/404"});
  gone->list()->open(0);
  FormModel* form = raisedEditor()->editor()->form();
  EXPECT_EQ(form->field(QStringLiteral("paymentid"))->choiceIndex(), 1);
  // Id "404" matches none of the live taxes "5", "6" and "7", so no position is chosen, and the
  // save below fails before a request is sent.
  EXPECT_EQ(form->field(QStringLiteral("taxesandfeesid"))->choiceIndex(), -1);
  server.clearRequests();
  EXPECT_FALSE(run(form->saveNow()));
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/update")).isEmpty());
}

TEST_F(TaxesAndFeesSheetTest, TheSheetAndItsEditorFitUprightAndWideWindows) {
  seed("tf", kTaxesKey, R"([{"paymentid":"1","taxesandfeesid":"6"},{"paymentid":"3","taxesandfeesid":"7"}])", "1", "1");
  for (const QSize size : {QSize(800, 1280), QSize(1280, 800)}) {
    SCOPED_TRACE(size.width());
    TaxesAndFeesDialog* sheet = open(size);
    ASSERT_NE(sheet, nullptr);
    waitForLines(*sheet, {"Cash/VAT", "Pembrix/Service"});
    // The window's area in scene coordinates. The panels are mapped to the scene too, so a panel
    // reaching past any edge fails the check.
    const QRectF shown(QPointF(0, 0), QSizeF(size));
    QQuickItem* panel = window->raisedItem(QStringLiteral("taxesAndFeesSheet"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(shown.contains(panel->mapRectToScene(panel->boundingRect())));
    QQuickItem* line = nullptr;
    // The assignment inside the condition is intended: the lookup repeats until the line's item
    // exists, and the found item is kept for the checks below.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (line = window->raisedItem(QStringLiteral("taxesAndFeesLine1"))); }));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(ScreenWindow::child(line, QStringLiteral("taxesAndFeesPayment"))->property("text").toString(), "Pembrix");
    EXPECT_EQ(ScreenWindow::child(line, QStringLiteral("taxesAndFeesTax"))->property("text").toString(), "Service");
    // A tap on a line opens its editor over the sheet.
    window->tap(line);
    // Until the tap is handled the sheet is the last raised dialog, for which raisedEditor() gives
    // null.
    ASSERT_TRUE(QTest::qWaitFor([&] { return raisedEditor() != nullptr; }));
    EXPECT_TRUE(sheet->isOpen());
    QQuickItem* editorPanel = window->raisedItem(QStringLiteral("editorDialogPanel"));
    ASSERT_NE(editorPanel, nullptr);
    EXPECT_TRUE(shown.contains(editorPanel->mapRectToScene(editorPanel->boundingRect())));
    // Position 2 is payment id "3", the second entry. The first entry would give 0, so this shows
    // that the tapped line was the one opened.
    EXPECT_EQ(raisedEditor()->editor()->form()->field(QStringLiteral("paymentid"))->choiceIndex(), 2);
    EXPECT_TRUE(window->loaded());
  }
}

// The venue's local server checks the change time a row was read at: a
// write over a row another terminal changed since is refused, and the
// editor shows why.
class TaxesAndFeesLocalServerTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // The right is granted to employee "5", who is made the current employee below. The sheet asks
    // for this same right when it saves.
    grantRights(QStringLiteral("5"), {QStringLiteral("pos.interface.settings")});
    setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    setPref(QStringLiteral("port"), QString::number(httpPort()));
    setPref(QStringLiteral("token"), token);
    EmployeeUtils::instance().setEmployee(QStringLiteral("5"));
    // The row starts with the clock's current time as its dtedit, so the tests must advance the
    // clock for later writes to get a newer one.
    insert(QStringLiteral("c_base_config"),
           Json::array({Json{{"id", "tf"},
                             {"key_name", kTaxesKey},
                             {"key_value", R"([{"paymentid":"1","taxesandfeesid":"5"}])"},
                             {"ap_id", "1"},
                             {"wp_id", "1"},
                             {"dtedit", json::utf8(clock->nowText())},
                             {"mark_deleted", "0"}}}));
  }

  // Reads the row afresh from the database on each call. front() relies on the row inserted in
  // SetUp().
  CBaseConfig stored() {
    return CBaseConfig::fromJson(query(QStringLiteral("SELECT * FROM c_base_config WHERE id = 'tf'")).front());
  }
};

// The dialog is built directly from its services, with no controller, window or host, so editors
// come from editor() and the test holds them itself.
TEST_F(TaxesAndFeesLocalServerTest, AWriteOverARowChangedSinceItWasReadIsRefusedAndShown) {
  TaxesAndFeesServices services;
  services.row = stored();
  services.taxes = liveTaxes();
  services.writes = std::make_shared<TableWrites<CBaseConfig>>(sl<DBRepository>());
  TaxesAndFeesDialog sheet(std::move(services));

  // A write on the row as read goes through and moves its change time on.
  clock->advance(1000);
  std::shared_ptr<FormEditorDialog> editor = sheet.editor(-1);
  FormModel* form = editor->editor()->form();
  form->field(QStringLiteral("paymentid"))->choose(1);
  form->field(QStringLiteral("taxesandfeesid"))->choose(2);
  ASSERT_TRUE(run(form->saveNow())) << form->error().toStdString();
  EXPECT_EQ(stored().keyValue, R"([{"paymentid":"1","taxesandfeesid":"5"},{"paymentid":"2","taxesandfeesid":"7"}])");
  // The sheet must take over the new change time after its own save, or its next write would be
  // refused as out of date.
  EXPECT_EQ(sheet.row()->dtedit, stored().dtedit);

  // Another terminal changes the row.
  clock->advance(1000);
  // This write sends the dtedit just read from the database, so the server accepts it. It empties
  // the list and moves the change time past the one the sheet holds.
  const Answer other = put(QStringLiteral("/update"),
                           Json{{"table", "c_base_config"},
                                {"data", Json{{"id", "tf"}, {"key_value", "[]"}, {"dtedit", json::utf8(stored().dtedit)}}}});
  ASSERT_EQ(other.status, 200) << other.body.toStdString();

  clock->advance(1000);
  // The sheet still holds the row from its own save, so this write carries the older dtedit and is
  // refused.
  std::shared_ptr<FormEditorDialog> late = sheet.editor(-1);
  FormModel* lateForm = late->editor()->form();
  lateForm->field(QStringLiteral("paymentid"))->choose(2);
  lateForm->field(QStringLiteral("taxesandfeesid"))->choose(0);
  EXPECT_FALSE(run(lateForm->saveNow()));
  EXPECT_TRUE(lateForm->error().contains(QStringLiteral("changed since it was read"))) << lateForm->error().toStdString();
  // The other terminal's empty list stands: the refused save neither replaced it nor added to it.
  EXPECT_EQ(stored().keyValue, "[]");
}

}  // namespace
