/*
 * Drives the fiscal services tab from the fields of its sheet down to the stored "fiscal.settings"
 * value. Each test opens the page for "kz", acts through the controller or the raised
 * HardwareFiscalEditor, lets the work settle and then compares the window, the state and the
 * stored JSON. Writes ask the recorded access PIN first, so the tests count its questions as well
 * as the results.
 */
#include "core/errors/exception_utils.h"
#include "display/settings/hardware/hardware_settings_sheets.h"
#include "hardware_settings_fixture.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

class HardwareFiscalPageTest : public HardwarePageFixture {
 protected:
  // The page must already be open. The sheet is raised while the events settle, so it is fetched
  // only after that, and callers assert the result before they use it.
  HardwareFiscalEditor* addService() {
    tabs->add(HardwareTabsEvent{2});
    controller->add();
    settle();
    return raisedSheet<HardwareFiscalEditor>("HardwareFiscalSheet.qml");
  }
};

TEST_F(HardwareFiscalPageTest, TheSheetAsksWhatTheServiceNeedsAndRefusesBlanksWhereItMust) {
  open(QStringLiteral("kz"));
  HardwareFiscalEditor* sheet = addService();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->kinds(), (QStringList{"WebKassa", "ReKassa"}));
  // With no kind chosen the sheet already shows the login and hides the PIN; the choice of index
  // 1, ReKassa, swaps the two.
  EXPECT_EQ(sheet->kindIndex(), -1);
  EXPECT_TRUE(sheet->showsLogin());
  EXPECT_FALSE(sheet->showsPin());
  EXPECT_TRUE(window->raisedItem(QStringLiteral("fiscalLogin"))->isVisible());

  sheet->chooseKind(1);
  settle();
  EXPECT_FALSE(sheet->showsLogin());
  EXPECT_TRUE(sheet->showsPin());

  // Serial number, login and password take no blank as typed; the PIN does.
  for (auto [set, get] : std::vector<std::pair<void (HardwareFiscalEditor::*)(const QString&),
                                               QString (HardwareFiscalEditor::*)() const>>{
           {&HardwareFiscalEditor::setSerial, &HardwareFiscalEditor::serial},
           {&HardwareFiscalEditor::setLogin, &HardwareFiscalEditor::login},
           {&HardwareFiscalEditor::setPassword, &HardwareFiscalEditor::password}}) {
    (sheet->*set)(QStringLiteral("ab"));
    (sheet->*set)(QStringLiteral("ab "));
    // The second edit adds a trailing blank to "ab", and the field must still read "ab".
    EXPECT_EQ((sheet->*get)(), "ab");
  }
  sheet->setPin(QStringLiteral(" 12 3 "));
  settle();
  EXPECT_EQ(sheet->pin(), " 12 3 ");
  // The field keeps the PIN as typed, while the state gets it without its outer blanks and with
  // the inner one: " 12 3 " becomes "12 3".
  EXPECT_EQ(controller->state().fiscalPin, "12 3");
  EXPECT_EQ(controller->state().fiscalSerialNumber, "ab");

  // The eye shows and hides what was typed.
  EXPECT_FALSE(sheet->passwordShown());
  sheet->togglePassword();
  EXPECT_TRUE(sheet->passwordShown());
}

TEST_F(HardwareFiscalPageTest, AServiceIsAddedMadeDefaultEditedWithoutItsSecretAndDeleted) {
  tabs->add(HardwareTabsEvent{2});
  open(QStringLiteral("kz"));
  EXPECT_TRUE(window->shows(QStringLiteral("hardwareNoFiscal")));
  EXPECT_FALSE(window->shows(QStringLiteral("hardwareFiscalTitle")));

  HardwareFiscalEditor* sheet = addService();
  ASSERT_TRUE(sheet);
  sheet->chooseKind(0);
  sheet->setSerial(QStringLiteral("SN1"));
  sheet->setLogin(QStringLiteral("cashier"));
  sheet->setPassword(QStringLiteral("fp1"));
  settle();
  EXPECT_TRUE(run(sheet->confirmFlow()));
  settle();
  // The PIN that WebKassa does not ask for is stored as an empty string, not left out, and no
  // "default" member exists until one is chosen.
  EXPECT_EQ(stored("fiscal.settings"),
            Json::parse(
                R"({"services":{"webKassa":{"login":"cashier","password":"fp1","serial":"SN1","pin":""}}})"));
  ASSERT_EQ(controller->fiscalRows().size(), 1u);
  EXPECT_EQ(window->text(QStringLiteral("hardwareFiscalKey0")), "webKassa");
  EXPECT_EQ(window->text(QStringLiteral("hardwareFiscalSerial0")), "SN1");
  EXPECT_FALSE(window->shows(QStringLiteral("hardwareFiscalDefault0")));

  controller->makeDefaultFiscal(0);
  // The number is the running count of PIN questions: adding was the first, this is the second,
  // the edit is the third and the removal the fourth.
  settleGuarded(2);
  EXPECT_TRUE(window->shows(QStringLiteral("hardwareFiscalDefault0")));

  // Editing: the stored password is never put back into its field.
  controller->editFiscal(0);
  settle();
  auto* edit = raisedSheet<HardwareFiscalEditor>("HardwareFiscalSheet.qml");
  ASSERT_TRUE(edit && edit->editing());
  EXPECT_EQ(edit->serial(), "SN1");
  EXPECT_EQ(edit->login(), "cashier");
  EXPECT_EQ(edit->password(), "");
  EXPECT_TRUE(edit->passwordStored());
  EXPECT_TRUE(window->raisedItem(QStringLiteral("fiscalPasswordStored"))->isVisible());
  edit->setSerial(QStringLiteral("SN2"));
  settle();
  EXPECT_TRUE(run(edit->confirmFlow()));
  settle();
  // The password field was left empty, yet "fp1" survives: an empty field means keep, not clear.
  // Only the serial number changed.
  EXPECT_EQ(stored("fiscal.settings")["services"]["webKassa"],
            Json::parse(R"({"login":"cashier","password":"fp1","serial":"SN2","pin":""})"));

  controller->askRemoveFiscal(0);
  auto* question = raisedSheet<KitConfirmDialog>("KitConfirmOverlay.qml");
  ASSERT_TRUE(question);
  EXPECT_EQ(question->message(),
            "Are you sure you want to delete \"webKassa\"?\nThis action is irreversible!");
  question->confirm();
  settleGuarded(4);
  const Json after = stored("fiscal.settings");
  // Removing the last service leaves an empty object, and the default is reset to "" so that it
  // does not go on naming a deleted service.
  EXPECT_EQ(after["services"], Json::object());
  EXPECT_EQ(after["default"], "");
  EXPECT_TRUE(window->shows(QStringLiteral("hardwareFiscalTitle")));
  EXPECT_TRUE(window->shows(QStringLiteral("hardwareNoFiscal")));
  EXPECT_EQ(window->text(QStringLiteral("hardwareNoFiscal")), "You have no fiscal services yet");
  for (const QString& right : pin->asked) EXPECT_EQ(right, "pos.interface.settings");
  EXPECT_EQ(pin->asked.size(), 4);
}

TEST_F(HardwareFiscalPageTest, TheAfterPaymentSwitchAsksThePinAndCreatesItsMember) {
  tabs->add(HardwareTabsEvent{2});
  open(QStringLiteral("kz"));
  EXPECT_FALSE(controller->fiscalAfterPayment());
  pin->grant = false;
  controller->setFiscalAfterPayment(true);
  settleGuarded(1);
  // A refused PIN must not even create the setting.
  EXPECT_TRUE(stored("fiscal.settings").is_null());
  pin->grant = true;
  controller->setFiscalAfterPayment(true);
  settleGuarded(2);
  // The first granted write creates the setting with this one member, as the string "1" and not as
  // a JSON boolean.
  EXPECT_EQ(stored("fiscal.settings"), Json::parse(R"({"afterPayment":"1"})"));
  EXPECT_TRUE(controller->fiscalAfterPayment());
  EXPECT_TRUE(window->item(QStringLiteral("hardwareFiscalAfterPayment"))->property("value").toBool());
}

// A refusal that carries the row back: neither the snack bar nor the error
// log holds the password typed into the sheet.
TEST_F(HardwareFiscalPageTest, ARefusedUpdateShowsAndLogsNoFiscalSecret) {
  // The recorder has to be in place before the refused request, or the report of that failure
  // would be missed.
  auto reports = std::make_shared<ReportRecorder>();
  ExceptionUtils::setSink(reports);
  seed("f1", "fiscal.settings",
       R"({"services":{"reKassa":{"login":"","password":"old","serial":"S","pin":"9"}}})");
  open(QStringLiteral("kz"));
  controller->editFiscal(0);
  settle();
  auto* edit = raisedSheet<HardwareFiscalEditor>("HardwareFiscalSheet.qml");
  ASSERT_TRUE(edit);
  edit->setPassword(QStringLiteral("fp-secret"));
  edit->setPin(QStringLiteral("7777"));
  settle();
  // The refusal repeats the submitted row, secrets included, so that a message or report built
  // from the whole reply would show them.
  const Json echo{
      {"key_name", "fiscal.settings"},
      {"key_value", R"({"services":{"reKassa":{"password":"fp-secret","pin":"7777","serial":"S"}}})"}};
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"message", "refused"}, {"data", echo}});
  // The flow returns true although the server refuses; the failure shows in the status of the
  // bloc.
  EXPECT_TRUE(run(edit->confirmFlow()));
  settle();
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  EXPECT_EQ(controller->bloc()->state().status, HardwareSettingsBlocStatus::failure);
  (void)QTest::qWaitFor([&] { return !reports->reports.isEmpty(); }, 2000);
  const QString shown = controller->message();
  // An empty message would pass the search for secrets without proving anything.
  EXPECT_FALSE(shown.isEmpty());
  for (const QString& text : QStringList{shown} + reports->reports + reports->statuses) {
    EXPECT_FALSE(text.contains("fp-secret")) << text.toStdString();
    EXPECT_FALSE(text.contains("7777")) << text.toStdString();
  }
  // The stored value stays.
  EXPECT_EQ(stored("fiscal.settings")["services"]["reKassa"]["password"], "old");
}

}  // namespace
