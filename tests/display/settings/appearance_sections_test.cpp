/*
 * Drives the sections of the appearance settings, their dialogs and their template editor over one
 * bloc on the demo terminal. Section controllers turn a choice into an event for the bloc, which
 * writes to the simulated back office and publishes the section's new content. Dialogs land on a
 * recording host, from which the tests fetch them and operate them as a user would. After an
 * action the tests let the bloc settle, then compare the loaded section, the back office's rows or
 * the process-wide settings. The last cases load the QML itself in two orientations and check the
 * translations and the template preview.
 */
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/registry/settings_back_office.h"
#include "core/l10n/app_localizations.h"
#include "display/recording_access_pin.h"
#include "display/recording_dialog_host.h"
#include "display/customer_screen/customer_screen_settings_page.h"
#include "display/customer_screen/customer_screen_unlink_dialog.h"
#include "display/screen_window.h"
#include "display/settings/appearance/checkout_section.h"
#include "display/settings/appearance/delivery_section.h"
#include "display/settings/appearance/kiosk_section.h"
#include "display/settings/appearance/pin_screen_section.h"
#include "display/settings/appearance/order_section_dialogs.h"
#include "display/settings/appearance/order_section_rows.h"
#include "display/settings/appearance/print_template_editor.h"
#include "display/settings/appearance/reports_section_controller.h"
#include "display/settings/appearance/setting_dialogs.h"
#include "display/settings/tovel_display_options/tovel_display_options_controller.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/kiosk_interface_settings.h"
#include "domain/settings/tovel_goods_util.h"
#include "hardware/printer/templates.h"
#include "ui_kit/dialogs/color_edit_dialog.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "support/appearance_machine.h"
#include "support/order_settings_store.h"
#include "support/registered_terminal.h"

namespace {

using Status = AppearanceSettingsStatus;
// Identifies the auto gratuity record, both for removing it before a test and for finding it
// afterwards.
const char* const kGratuityGuid = "Gratuity-GUID-0000-0000-000000000000";

// The section pages over the appearance machine of the demo terminal
// (sales point 1, workplace 1), its template texts and auto gratuity the
// terminal's own, and the dialogs raised on a recording host.
class AppearanceSectionsTest : public RegisteredTerminal {
 protected:
  // Prepares a terminal without stored section or print template rows, so that each section opens
  // on its defaults, and builds the bloc on it.
  void SetUp() override {
    RegisteredTerminal::SetUp();
    SettingsBackOffice::install();
    AppLocalizations::instance().load(QStringLiteral("en"));
    account->removeRows(QStringLiteral("c_base_config"),
                        QStringLiteral("key_name LIKE 'interface.%' OR key_name LIKE 'printouts.%'"));
    // The record is removed from the back office and, just below, from the local database. If
    // either copy stayed, the first dialog could find a gratuity to edit where the test expects to
    // create one.
    account->removeRows(QStringLiteral("s_nds_type"), QStringLiteral("guid = '%1'").arg(QLatin1String(kGratuityGuid)));
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM s_nds_type WHERE guid = ?"),
                                      Json::array({kGratuityGuid})));
    AppearanceSettingsBloc::Services s = appearanceMachineServices([this](QString key) { return pref(key); });
    s.holders = []() -> std::optional<SettingHolders> { return AppSettings::holders(); };
    s.autoGratuity = sl<AutoGratuityOperations>();
    s.builtInTemplate = &Templates::builtInTemplate;
    // Nothing is sent; only the status is kept, which is enough to count the messages and tell
    // them apart.
    s.socketSend = [this](QStringList, QString status, Json) -> QCoro::Task<> {
      socketStatuses << status;
      co_return;
    };
    // This terminal's kiosk takes each write of its row at once.
    s.kioskOptions = []() -> QCoro::Task<> { co_await KioskInterfaceSettings::init(sl<GetLocalSettings>()); };
    bloc = std::make_shared<AppearanceSettingsBloc>(std::move(s));
  }
  // Much of what is reset here belongs to the process and not to the fixture: the kiosk options,
  // the customer screen's sender and the installed back office would otherwise reach into the next
  // test. The update handler goes too, since one test scripts a refusal on it.
  void TearDown() override {
    KioskInterfaceSettings::resetForTests();
    server.removeHandler(QStringLiteral("/api/v1.9/update"));
    AppSettings::customerScreen().setSocketSender({});
    bloc.reset();
    SettingAccess::installBackOffice({});
    RegisteredTerminal::TearDown();
  }
  // First lets the bloc finish its work on the simulated clock, then runs Qt's event loop for 10
  // ms so that queued events are delivered as well.
  void settle() {
    ASSERT_TRUE(settleAppearance(*bloc, *clock));
    QTest::qWait(10);
  }
  // The workplace is chosen and settled before the section is loaded, because the section's row is
  // looked up for that workplace.
  void open(AppearanceSettings section) {
    bloc->add(AppearanceSettingsChoosedWorkplace{QStringLiteral("1"), QStringLiteral("1")});
    settle();
    bloc->add(AppearanceSettingsLoad{section});
    settle();
  }
  // Reads from the section that is loaded at the moment, so after another section is opened the
  // same key is looked up in a different object.
  QString stored(const char* key) { return json::text(bloc->sectionObject(), key); }
  Json backOffice(const QString& table, const QString& where) const { return account->rows(table, where); }
  // Takes the key without its prefix: "payment_receipt_html" finds the row
  // 'printouts.payment_receipt_html'. Rows marked deleted are left out.
  Json templateRows(const char* key) const {
    return backOffice(QStringLiteral("c_base_config"),
                      QStringLiteral("key_name = 'printouts.%1' AND mark_deleted = '0'").arg(QLatin1String(key)));
  }
  // Deliberately without a filter on mark_deleted, because a gratuity that is switched off is
  // stored as a row marked deleted and still has to be found.
  Json gratuityRows() const {
    return backOffice(QStringLiteral("s_nds_type"), QStringLiteral("guid = '%1'").arg(QLatin1String(kGratuityGuid)));
  }
  // Counts updates and creations together; equal numbers before and after an action prove that it
  // sent neither.
  qsizetype writes() const {
    return server.requestsTo(QStringLiteral("/api/v1.9/update")).size() +
           server.requestsTo(QStringLiteral("/api/v1.9/create")).size();
  }
  // The returned function points at the fixture's host, so it is only valid while the fixture
  // lives.
  KitDialogHostLookup hostLookup() {
    return [this]() -> KitDialogHost* { return &host; };
  }

  std::shared_ptr<AppearanceSettingsBloc> bloc;
  RecordingDialogHost host;
  QStringList socketStatuses;
};

// Follows one print template through opening, editing, refusal, storing, updating and resetting to
// its default.
TEST_F(AppearanceSectionsTest, ATemplateOpensOnItsTextIsStoredEscapedAndLoadsBackAsTyped) {
  open(AppearanceSettings::reports);
  ReportsSectionServices services{bloc, nullptr, nullptr, false, hostLookup(), {}};
  QStringList printed;
  services.printTemplate = [&printed](QString text) -> QCoro::Task<> {
    printed << text;
    co_return;
  };
  auto page = std::make_unique<ReportsSectionController>(services);
  // The list holds 14 templates. Positions matter below: 0 and 9 are the HTML and the text form of
  // the payment receipt, and 3 is the test receipt.
  ASSERT_EQ(page->templates()->rowCount(), 14);
  EXPECT_EQ(page->templates()->index(0, 0).data(page->templates()->roleNames().key("key")).toString(),
            "payment_receipt_html");
  EXPECT_EQ(page->templates()->index(13, 0).data(page->templates()->roleNames().key("key")).toString(),
            "daily_report_text");

  // A text template shows no preview; an HTML one without a row its page.
  page->openTemplate(9);
  settle();
  PrintTemplateEditor* text = host.last<PrintTemplateEditor>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->title(), "payment_receipt_text");
  EXPECT_FALSE(text->preview());
  text->cancel();
  // Cancelling also passes through the bloc, which has to go back from the template to the list
  // before its state is read.
  settle();
  EXPECT_EQ(bloc->state().screen, AppearanceSettings::reports) << "closing returns to the list";
  EXPECT_EQ(bloc->state().wpid, "1");

  page->openTemplate(0);
  settle();
  // Each opening raises a new editor, so the pointer is fetched again every time instead of being
  // kept from the last one.
  PrintTemplateEditor* editor = host.last<PrintTemplateEditor>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->loaded(), Templates::builtInTemplate(QStringLiteral("payment_receipt_html")));
  EXPECT_TRUE(editor->preview());
  // Contains the characters that the stored form changes: angle brackets, quotes and a slash.
  const QString typed = QStringLiteral(R"(<html><p class="x">1/2</p></html>)");
  editor->edit(typed);
  // A state of the machine meanwhile leaves the typed text.
  bloc->add(AppearanceSettingsGetAutoGratuity{});
  settle();
  EXPECT_EQ(editor->text(), typed);
  editor->print();
  QTest::qWait(10);
  EXPECT_EQ(printed, QStringList{typed}) << "Print prints the text as edited";
  // A text that would not read back as typed is refused, nothing written.
  const qsizetype before = writes();
  // In the stored form ":::" stands for "<", so this text would come back as "a < b". It is
  // refused for that reason, and the editor stays open with an explanation.
  editor->edit(QStringLiteral("a ::: b"));
  EXPECT_FALSE(editor->apply());
  EXPECT_TRUE(editor->isOpen());
  EXPECT_FALSE(editor->refusal().isEmpty());
  EXPECT_EQ(writes(), before);
  editor->edit(typed);
  EXPECT_TRUE(editor->apply());
  settle();
  Json rows = templateRows("payment_receipt_html");
  ASSERT_EQ(rows.size(), 1u);
  // Each "<" has become ":::", each quote \" and each slash \/, while ">" stays as it is.
  EXPECT_EQ(json::text(rows[0], "key_value"), R"(:::html>:::p class=\"x\">1\/2:::\/p>:::\/html>)");
  EXPECT_EQ(json::text(rows[0], "wp_id"), "1");

  // Opened again it loads back identical, and Apply now updates the row.
  page->openTemplate(0);
  settle();
  editor = host.last<PrintTemplateEditor>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->loaded(), typed);
  editor->edit(QStringLiteral("<b>new</b>"));
  editor->apply();
  settle();
  rows = templateRows("payment_receipt_html");
  // Still a single row: the second Apply found the row of the first one and changed it.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(json::text(rows[0], "key_value"), ":::b>new:::\\/b>");

  // Default empties a stored row and writes nothing for one never stored.
  page->openTemplate(0);
  settle();
  host.last<PrintTemplateEditor>()->makeDefault();
  settle();
  // The row itself stays and is not marked deleted; an empty text is what stands for the default.
  EXPECT_EQ(json::text(templateRows("payment_receipt_html")[0], "key_value"), "");
  page->openTemplate(3);
  settle();
  // The count is taken after the editor has opened, so that it covers the Default button alone.
  const qsizetype beforeDefault = writes();
  host.last<PrintTemplateEditor>()->makeDefault();
  settle();
  EXPECT_EQ(writes(), beforeDefault);
  EXPECT_TRUE(templateRows("test_receipt_html").empty());
}

// Checks the pure function that builds the value of the shared stamp row, without a bloc or a
// page.
TEST_F(AppearanceSectionsTest, TheClockStampSwitchesKeepTheOtherKeyOfTheirRow) {
  // With no row yet, the value starts from an empty object and holds just the key that was
  // switched.
  EXPECT_EQ(ReportsSectionController::stampValue(std::nullopt, "print_stamp", true), R"({"print_stamp":"1"})");
  CBaseConfig row;
  row.keyValue = QStringLiteral(R"({"send_email_stamp":"1"})");
  EXPECT_EQ(ReportsSectionController::stampValue(row, "print_stamp", false),
            R"({"send_email_stamp":"1","print_stamp":"0"})");
  // A row whose value is null is treated like an empty object and not as an error.
  row.keyValue = QString();
  EXPECT_EQ(ReportsSectionController::stampValue(row, "send_email_stamp", true), R"({"send_email_stamp":"1"})");
}

// Opens three dialogs in turn over the same bloc: the first creates the record, the second edits
// it, the third meets a failing server.
TEST_F(AppearanceSectionsTest, TheAutoGratuityIsCreatedOnceThenEditedAndAFailedUpdateIsTold) {
  open(AppearanceSettings::order);
  auto first = std::make_shared<AutoGratuityDialog>(bloc);
  // The dialog takes its fields from the bloc once that has answered, so they are read only after
  // settling.
  settle();
  EXPECT_FALSE(first->enabled());
  EXPECT_EQ(first->name(), "Auto Gratuity");
  EXPECT_EQ(first->partySize(), "0");
  EXPECT_EQ(first->percent(), "");
  // Without a name the dialog stays and the machine says why.
  first->setName(QStringLiteral("  "));
  // The percentage is valid, so the name made of blanks is the only thing left to object to.
  first->setPercent(QStringLiteral("10"));
  first->confirm();
  settle();
  EXPECT_TRUE(first->isOpen());
  EXPECT_EQ(bloc->state().status, Status::failure);
  EXPECT_EQ(bloc->state().error, "Name is missing!");
  EXPECT_TRUE(gratuityRows().empty());

  first->setName(QStringLiteral("Auto Gratuity"));
  // The setter returns the text it accepted: everything from the second dot on is dropped, so
  // 12.5.3 becomes 12.5.
  EXPECT_EQ(first->setPercent(QStringLiteral("12.5.3")), "12.5");
  // Positions count from 0 but order types are stored from 1, so toggling 0 and 4 gives "1,5,",
  // with a comma after each number.
  first->toggle(0);
  first->toggle(4);
  first->setPartySize(QStringLiteral("6"));
  first->confirm();
  EXPECT_FALSE(first->isOpen());
  settle();
  Json rows = gratuityRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(json::text(rows[0], "type"), "1");
  // The flag is the reverse of the switch: a gratuity that is off is stored as deleted, and
  // enabling it below turns the flag to "0".
  EXPECT_EQ(json::text(rows[0], "mark_deleted"), "1") << "not enabled";
  EXPECT_EQ(json::parseOrNull(json::text(rows[0], "extra")),
            (Json{{"ordertypes", "1,5,"}, {"minimum_party_size", "6"}}));

  // Opened again before the next pull: the created record is edited.
  auto second = std::make_shared<AutoGratuityDialog>(bloc);
  settle();
  EXPECT_EQ(second->percent(), "12.5");
  EXPECT_EQ(second->partySize(), "6");
  second->setEnabled(true);
  second->confirm();
  settle();
  rows = gratuityRows();
  ASSERT_EQ(rows.size(), 1u) << "no second record with the same guid";
  EXPECT_EQ(json::text(rows[0], "mark_deleted"), "0");
  EXPECT_EQ(bloc->state().status, Status::completed);

  // Only updates are refused. The record already exists, so the third dialog takes that path and
  // its failure must show up in the bloc's state.
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", "refused"}}, 500);
  auto third = std::make_shared<AutoGratuityDialog>(bloc);
  settle();
  third->setPercent(QStringLiteral("20"));
  third->confirm();
  settle();
  EXPECT_EQ(bloc->state().status, Status::failure);
  EXPECT_EQ(bloc->state().error, "Failed to update auto gratuity");
}

// Two gates stand before the dialog: the view flag, without which nothing happens at all, and then
// the PIN for the gratuity's own right.
TEST_F(AppearanceSectionsTest, TheAutoGratuityRowAsksItsOwnRightAndShowsOnlyWithItsViewFlag) {
  open(AppearanceSettings::order);
  auto pin = std::make_shared<RecordingAccessPin>();
  OrderSectionServices services{bloc, nullptr, pin, hostLookup(), false};
  {
    OrderSectionRows hidden(services);
    hidden.openAutoGratuity();
    // Opening runs asynchronously, so the event loop gets a moment before the test concludes that
    // nothing was asked or raised.
    QTest::qWait(10);
    EXPECT_TRUE(pin->asked.isEmpty());
    EXPECT_TRUE(host.raised.empty());
  }
  // The earlier rows object was built with the flag off, so the changed services are given to a
  // new one.
  services.showsAutoGratuity = true;
  OrderSectionRows rows(services);
  // The refusal is tried first, while the host is still empty; otherwise a dialog from the granted
  // try would hide a wrongly opened one.
  pin->grant = false;
  rows.openAutoGratuity();
  QTest::qWait(10);
  EXPECT_EQ(pin->asked, QStringList{"pos.order.auto_gratuity"});
  EXPECT_TRUE(host.raised.empty()) << "refused: the dialog does not open";
  pin->grant = true;
  rows.openAutoGratuity();
  QTest::qWait(10);
  EXPECT_TRUE(host.last<AutoGratuityDialog>());
  settle();
}

// Takes the different kinds of order options through their editors and compares the exact text
// that each one stores.
TEST_F(AppearanceSectionsTest, TheOrderRowsWriteTheSectionRowAsEachOptionStoresIt) {
  open(AppearanceSettings::order);
  OrderSectionRows rows(OrderSectionServices{bloc, nullptr, nullptr, hostLookup(), false});
  ASSERT_TRUE(rows.ready());
  EXPECT_EQ(rows.printSwitchList().size(), 11u);
  EXPECT_EQ(rows.timeout(), "03:00:00");

  rows.setSwitch(QStringLiteral("print_notes"), false);
  settle();
  // Switches are stored as the texts "0" and "1", not as booleans.
  EXPECT_EQ(stored("print_notes"), "0");

  // The order-number restart is the account's row, not the section's.
  const Json section = bloc->sectionObject();
  // This option goes into a row of its own with sales point 0 and workplace 0, so it holds for the
  // whole account. The loaded section must be the same object content before and after.
  rows.setRollover(true);
  settle();
  const Json rollover = backOffice(QStringLiteral("c_base_config"),
                                   QStringLiteral("key_name = 'rollover_order_numbers_at_the_start_of_the_day'"));
  ASSERT_EQ(rollover.size(), 1u);
  EXPECT_EQ(json::text(rollover[0], "key_value"), "1");
  EXPECT_EQ(json::text(rollover[0], "ap_id"), "0");
  EXPECT_EQ(json::text(rollover[0], "wp_id"), "0");
  EXPECT_TRUE(rows.rollover());
  EXPECT_EQ(bloc->sectionObject(), section);

  rows.openRequiredFields();
  auto* fields = host.last<SettingsChoiceDialog>();
  ASSERT_TRUE(fields);
  // Unticking removes a position and ticking again appends it, so two toggles of 0 turn 0,1,2 into
  // 1,2 and then into 1,2,0. The stored list keeps the order of ticking.
  fields->toggle(0);
  fields->toggle(0);
  fields->confirm();
  settle();
  EXPECT_EQ(stored("requiredFields"), "1,2,0");

  struct Timeout {
    int h, m, s;
    const char* stored;
  };
  // Hours, minutes and seconds are each padded to two digits, so 0, 5, 0 is stored as 00:05:00.
  for (const Timeout& t : std::vector<Timeout>{{0, 5, 0, "00:05:00"}, {12, 0, 0, "12:00:00"}}) {
    rows.openTimeout();
    auto* sheet = host.last<OrderTimeoutDialog>();
    ASSERT_TRUE(sheet);
    sheet->set(t.h, t.m, t.s);
    sheet->ok();
    settle();
    EXPECT_EQ(stored("timeout_interval"), t.stored);
  }
  rows.openTimeout();
  host.last<OrderTimeoutDialog>()->set(1, 1, 1);
  host.last<OrderTimeoutDialog>()->cancel();
  settle();
  EXPECT_EQ(stored("timeout_interval"), "12:00:00") << "a closed sheet writes nothing";

  rows.editValue(QStringLiteral("tips_deduction"));
  auto* deduction = host.last<SettingsTextFieldDialog>();
  ASSERT_TRUE(deduction);
  // A refused value makes save return false and leaves its reason in refusal(); 120 is above the
  // limit of 100.
  EXPECT_FALSE(deduction->save(QStringLiteral("120")));
  EXPECT_EQ(deduction->refusal(), "Tips deduction cannot be more than 100");
  EXPECT_TRUE(deduction->save(QStringLiteral("12.5")));
  settle();
  // The number is brought to two decimals before it is stored, so 12.5 becomes 12.50.
  EXPECT_EQ(stored("tips_deduction"), "12.50");

  // Another section loaded: the order rows write nothing.
  bloc->add(AppearanceSettingsLoad{AppearanceSettings::kiosk});
  settle();
  // The rows object outlives the change of section, so it has to notice by itself that the loaded
  // row is no longer the order row. Without that check print_notes would end up among the kiosk's
  // keys.
  EXPECT_FALSE(rows.ready());
  const Json kiosk = bloc->sectionObject();
  rows.setSwitch(QStringLiteral("print_notes"), true);
  settle();
  EXPECT_EQ(bloc->sectionObject(), kiosk);
}

// Needs no bloc: the dialog hands its two texts to a callback, and the test looks at what arrives
// there.
TEST_F(AppearanceSectionsTest, TheDualPricingDialogFillsTheDiscountAndRefusesOneAboveTheIncrease) {
  QStringList saved;
  CashDiscountDialog dialog(QStringLiteral("0"), QStringLiteral("0"), [&saved](QString discount, QString increase) {
    saved << discount << increase;
  });
  dialog.setIncrease(QStringLiteral("4"));
  // Leaving the increase field proposes a discount, but only while the discount is still 0, so a
  // value typed by hand is not overwritten.
  dialog.increaseLeft();
  EXPECT_EQ(dialog.discount(), "3.84");
  dialog.increaseLeft();
  EXPECT_EQ(dialog.discount(), "3.84") << "a discount not 0 is left alone";
  dialog.setDiscount(QStringLiteral("5"));
  // 5 is more than the increase of 4. The rule concerns both fields, so both show the reason and
  // the dialog stays open.
  EXPECT_FALSE(dialog.save());
  EXPECT_TRUE(dialog.isOpen());
  EXPECT_EQ(dialog.discountRefusal(), "Cash discount cannot be more than increase percent");
  EXPECT_EQ(dialog.increaseRefusal(), "Cash discount cannot be more than increase percent");
  dialog.setIncrease(QStringLiteral("101"));
  EXPECT_EQ(dialog.increaseRefusal(), "Allow only less than 100 %");
  dialog.setIncrease(QStringLiteral("25"));
  // The leading blank alone makes this text invalid; the same number without it gets as far as the
  // check on decimals, where its six digits are one too many.
  dialog.setDiscount(QStringLiteral(" 1.123456"));
  EXPECT_EQ(dialog.discountRefusal(), "Allow enter only digits");
  dialog.setDiscount(QStringLiteral("1.123456"));
  EXPECT_EQ(dialog.discountRefusal(), "Allow only 5 digits after dot");
  dialog.setDiscount(QStringLiteral("20"));
  // A discount of 20 under an increase of 25 passes. The callback receives the discount first and
  // the increase second.
  EXPECT_TRUE(dialog.save());
  EXPECT_EQ(saved, (QStringList{"20", "25"}));
}

// Edits the default amounts into an unsorted list with a duplicate, to show what saving does with
// it.
TEST_F(AppearanceSectionsTest, QuickCashAmountsAreSavedAscendingAndNeverEmpty) {
  open(AppearanceSettings::checkout);
  CheckoutSectionController page(bloc, hostLookup());
  page.openQuickCash();
  auto* dialog = host.last<QuickCashDialog>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->entryTexts(), (QStringList{"1", "5", "10", "20", "50", "100"}));
  EXPECT_EQ(dialog->hint(0), "Enter nominal 0");
  EXPECT_EQ(dialog->hint(5), "Enter nominal 5");
  // Characters that are no digits are dropped while typing, so "10a0" is taken as 100.
  EXPECT_EQ(dialog->edit(0, QStringLiteral("10a0")), "100");
  // The last entry is removed first, so the index of the other one does not shift. The list goes
  // from 100,5,10,20,50,100 to 100,5,10,20, and the two edits below make it 100,5,20,5.
  dialog->remove(5);
  dialog->remove(4);
  dialog->edit(2, QStringLiteral("20"));
  dialog->edit(3, QStringLiteral("5"));
  EXPECT_EQ(dialog->entryTexts(), (QStringList{"100", "5", "20", "5"}));
  // Every amount deleted: refused with the alert, the dialog stays.
  auto emptied = std::make_shared<QuickCashDialog>(QString(), QStringList{"5"}, hostLookup(), [](QString) {});
  emptied->remove(0);
  // An empty list is refused, as the checkout would otherwise have no amounts to offer.
  EXPECT_FALSE(emptied->save());
  EXPECT_TRUE(emptied->isOpen());
  ASSERT_TRUE(host.last<KitAlertDialog>());
  EXPECT_EQ(host.last<KitAlertDialog>()->message(), "All fields should be filled");

  EXPECT_TRUE(dialog->save());
  settle();
  // Sorted by number and not as text, where "100" would come before "20". The duplicate 5 is kept.
  EXPECT_EQ(stored("quick_cash_nominal"), "5,5,20,100");
}

// The option lives in the order section's row, so the page must not write while some other section
// is loaded.
TEST_F(AppearanceSectionsTest, TheTovelSwitchWritesOnlyIntoTheLoadedOrderRow) {
  open(AppearanceSettings::kiosk);
  TovelDisplayOptionsController options(TovelDisplayOptionsServices{bloc, nullptr, nullptr, {}});
  EXPECT_FALSE(options.ready()) << "the kiosk row is loaded";
  const Json kiosk = bloc->sectionObject();
  // Has no effect here: the loaded object is compared as a whole with its earlier content.
  options.setGrid(true);
  settle();
  EXPECT_EQ(bloc->sectionObject(), kiosk);

  // Starting the page makes the bloc load the order section, after which the same switch is
  // allowed to write.
  options.start();
  settle();
  ASSERT_TRUE(options.ready());
  EXPECT_FALSE(options.gridOn()) << "the order defaults";
  options.setGrid(true);
  settle();
  EXPECT_EQ(stored("tovel_menu_categories_grid"), "1");
  // The process-wide settings follow the write at once, as a number where the row holds text.
  EXPECT_EQ(AppSettings::tovelGoods().tovelMenuCategoriesGrid(), 1);
}

// Goes through three smaller sections one after another. Each is opened first, since a controller
// works on whichever section the bloc has loaded.
TEST_F(AppearanceSectionsTest, TheDeliveryPinScreenAndAiRowsStoreTheirTextsAndKeepTheOtherKeys) {
  open(AppearanceSettings::delivery);
  DeliverySectionController delivery(bloc, hostLookup());
  delivery.openRequiredFields();
  ASSERT_TRUE(host.last<SettingsChoiceDialog>());
  // Position 2 was not among the ticked ones, so it is appended behind 0,1,3 instead of being
  // sorted in.
  host.last<SettingsChoiceDialog>()->toggle(2);
  host.last<SettingsChoiceDialog>()->confirm();
  settle();
  EXPECT_EQ(stored("requiredFields"), "0,1,3,2");
  delivery.openInterval();
  host.last<OrderTimeoutDialog>()->set(0, 2, 0);
  host.last<OrderTimeoutDialog>()->ok();
  settle();
  EXPECT_EQ(stored("interval_notification"), "00:02:00");
  delivery.openSound(false);
  auto* sounds = host.last<SettingsOneChoiceDialog>();
  ASSERT_TRUE(sounds);
  ASSERT_EQ(sounds->rowList().size(), 9u);
  EXPECT_EQ(sounds->rowList().front().label, "notification1");
  EXPECT_EQ(sounds->rowList().back().label, "notification9");
  sounds->cancel();
  delivery.openDelays();
  auto* delays = host.last<SettingsDelayDialog>();
  ASSERT_TRUE(delays);
  delays->add();
  // Four delays exist by default, so the added one is at index 4.
  delays->edit(4, QStringLiteral("45"));
  delays->confirm();
  settle();
  EXPECT_EQ(stored("delay_of_cooking"), "5,10,20,30,45");
  // A full copy is kept, so that the comparison below would show a key that was lost or changed by
  // accident.
  const Json before = bloc->sectionObject();
  delivery.setPrintNewDelivery(true);
  settle();
  Json expected = before;
  expected["print_new_delivery_switch"] = "1";
  EXPECT_EQ(bloc->sectionObject(), expected) << "only the switch's key changes";

  open(AppearanceSettings::pinScreen);
  PinScreenSectionController pin(PinScreenSectionServices{bloc, hostLookup(), {}, {}});
  EXPECT_EQ(pin.imageUrl(), "no_image");
  pin.setShowTapBar(true);
  settle();
  EXPECT_EQ(stored("show_tap_bar"), "1");
  // Switching one option must not drop the image entry, which still says that there is no image.
  EXPECT_EQ(stored("image_url"), "no_image");

  open(AppearanceSettings::ai);
  AiSectionController ai(bloc, hostLookup());
  EXPECT_EQ(ai.maskedKey(), "");
  ai.openKey();
  auto* key = host.last<SettingsTextFieldDialog>();
  ASSERT_TRUE(key);
  EXPECT_TRUE(key->secret());
  key->save(QStringLiteral("sk-123456"));
  settle();
  EXPECT_EQ(stored("api_key"), "sk-123456");
  // The key has nine characters, and nine bullets are shown in their place.
  EXPECT_EQ(ai.maskedKey(), QString(9, QChar(0x2022)));
  ai.openKey();
  host.last<SettingsTextFieldDialog>()->save(QStringLiteral("  "));
  settle();
  EXPECT_EQ(stored("api_key"), "") << "an emptied key is no key, not \"0\"";
}

// Pairs this till, workplace 1, with several displays in turn: its own, another till's, one
// without a row, and none at all. Only the first may be unlinked.
TEST_F(AppearanceSectionsTest, ATillUnlinksOnlyItsDisplaysRowAndAMissingRowIsSaidSo) {
  seedSettingRow(*account, "cs2", "interface.customer_screen",
                 R"({"connections":{"pos_wpid":"1","customer_screen_wpid":"2"},"show_in_drawer":"1"})", "1", "2");
  open(AppearanceSettings::customer_screen);
  // A copy, because the bloc's state changes later; its id serves to show that unlinking did not
  // swap the open row for the display's.
  const CBaseConfig own = *bloc->state().config;
  QString display = QStringLiteral("2");
  CustomerScreenSettingsController::Services services;
  services.dialogHost = hostLookup();
  services.appearance = bloc;
  // Captures the variable by reference, so assigning to it further down changes the paired display
  // without building a new page.
  services.pairedDisplay = [&display] { return display; };
  services.workplaceName = [](QString wpid) -> QCoro::Task<std::optional<QString>> {
    if (wpid == "2") co_return QStringLiteral("Bar");
    if (wpid == "3") co_return QStringLiteral("Terrace");
    if (wpid == "4") co_return QStringLiteral("Patio");
    co_return std::nullopt;
  };
  // Reads the setting row of the given workplace through the local settings, so a display that has
  // no row gives no value.
  services.displayRow = [](QString wpid) -> QCoro::Task<std::optional<CBaseConfig>> {
    co_return co_await sl<GetLocalSettings>()->getSettingByNameConfig(QStringLiteral("interface.customer_screen"), wpid);
  };
  CustomerScreenSettingsController page(services);
  // The till's pairing asks its display for its status over the channel.
  AppSettings::customerScreen().setSocketSender([](QStringList, QString, Json) -> QCoro::Task<> { co_return; });

  // A created row has no drawer key: the switch is off, and on adds it.
  EXPECT_FALSE(page.showInDrawer());
  page.setShowInDrawer(true);
  settle();
  EXPECT_EQ(stored("show_in_drawer"), "1");
  // The change of the switch is announced over the channel once, which is the first of the two
  // messages counted below.
  EXPECT_EQ(socketStatuses, QStringList{"customer_screen_update"});

  ASSERT_TRUE(run(page.openConnectedDisplayNow()));
  auto* dialog = host.last<CustomerScreenUnlinkDialog>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->displayName(), "Bar");
  EXPECT_TRUE(dialog->unlink());
  settle();
  const Json rows = backOffice(QStringLiteral("c_base_config"),
                               QStringLiteral("key_name = 'interface.customer_screen' AND mark_deleted = '0'"));
  // Unlinking empties "connections" in the display's row and keeps its other key. Both rows have
  // the same name, so the workplace id tells them apart.
  for (const Json& row : rows) {
    const Json value = json::parseOrNull(json::text(row, "key_value"));
    if (json::text(row, "wp_id") == "2") {
      EXPECT_EQ(value, (Json{{"connections", ""}, {"show_in_drawer", "1"}}));
    } else if (json::text(row, "wp_id") == "1") {
      EXPECT_EQ(value["show_in_drawer"], "1") << "the till's own row stays";
    }
  }
  EXPECT_EQ(bloc->state().config->id, own.id) << "the open section keeps the till's row";
  // One message came from the switch and one from unlinking.
  EXPECT_EQ(socketStatuses.size(), 2);

  // Another till's display: its pairing is not this till's to cut.
  const char* patio = R"({"connections":{"pos_wpid":"5","customer_screen_wpid":"4"},"show_in_drawer":"1"})";
  // This row names till 5 as its partner while the test runs as till 1.
  seedSettingRow(*account, "cs4", "interface.customer_screen", patio, "1", "4");
  display = QStringLiteral("4");
  ASSERT_TRUE(run(page.openConnectedDisplayNow()));
  dialog = host.last<CustomerScreenUnlinkDialog>();
  EXPECT_EQ(dialog->displayName(), "Patio");
  dialog->unlink();
  settle();
  EXPECT_EQ(bloc->state().status, AppearanceSettingsStatus::failure);
  EXPECT_TRUE(bloc->state().error.value_or(QString()).contains("may only unlink a customer display paired with it"));
  // The stored text must be the seeded one to the letter, and the count below shows that no
  // message went out either.
  EXPECT_EQ(json::text(backOffice(QStringLiteral("c_base_config"), QStringLiteral("id = 'cs4'"))[0], "key_value"),
            QString::fromLatin1(patio));
  EXPECT_EQ(socketStatuses.size(), 2);

  // A display whose row is missing: Unlink says no display is connected.
  display = QStringLiteral("3");
  ASSERT_TRUE(run(page.openConnectedDisplayNow()));
  dialog = host.last<CustomerScreenUnlinkDialog>();
  EXPECT_EQ(dialog->displayName(), "Terrace");
  // With no row there is nothing to unlink: the call returns false, the dialog stays open and its
  // name is emptied.
  EXPECT_FALSE(dialog->unlink());
  EXPECT_TRUE(dialog->isOpen());
  EXPECT_EQ(dialog->displayName(), "") << "No customer screen connected";
  // No display at all.
  display.clear();
  ASSERT_TRUE(run(page.openConnectedDisplayNow()));
  EXPECT_EQ(host.last<CustomerScreenUnlinkDialog>()->displayName(), "");
  EXPECT_EQ(socketStatuses.size(), 2);
}

// The kiosk page over a menu read and a catalogue read the test controls.
struct KioskReads {
  SMenus menus;
  std::vector<SItem> roots;
  // The two flags are looked at when a read takes place, so a test can let one opening succeed and
  // the next one fail.
  bool menusFail = false;
  bool catalogueFails = false;
};

// Both readers share ownership of the reads, so the data stays alive as long as the page and can
// still be changed by the test after the page has been built.
KioskSectionServices kioskServices(std::shared_ptr<AppearanceSettingsBloc> bloc, KitDialogHostLookup host,
                                   std::shared_ptr<KioskReads> reads) {
  KioskSectionServices s;
  s.appearance = std::move(bloc);
  s.dialogHost = std::move(host);
  s.menus = [reads]() -> QCoro::Task<SMenus> {
    if (reads->menusFail) throw std::runtime_error("no menus table");
    SMenus menus = reads->menus;  // a copy: the result is moved from
    co_return menus;
  };
  s.catalogueRoots = [reads]() -> QCoro::Task<std::vector<SItem>> {
    if (reads->catalogueFails) throw std::runtime_error("no items table");
    // Copied as well, so that opening the picker a second time finds the same items again.
    std::vector<SItem> roots = reads->roots;
    co_return roots;
  };
  return s;
}

// Checks the kiosk section's defaults, then takes one option of each editor type from the page to
// the stored text and, for several of them, on to the static kiosk settings.
TEST_F(AppearanceSectionsTest, TheKioskRowStartsFromItsDefaultsAndEachOptionStoresItsText) {
  open(AppearanceSettings::kiosk);
  const Json fresh = bloc->sectionObject();
  EXPECT_EQ(fresh, KioskInterfaceSettings::getKioskInitSettings());
  EXPECT_EQ(fresh.size(), 25u);
  EXPECT_EQ(stored("exit_pin_code"), "") << "no built-in exit code";

  KioskSectionController page(kioskServices(bloc, hostLookup(), std::make_shared<KioskReads>()));
  const std::vector<KioskOptionRow>& rows = page.optionList();
  ASSERT_EQ(rows.size(), 22u);
  EXPECT_EQ(rows.front().key, "background_color");
  EXPECT_EQ(rows[14].key, "required_options");
  EXPECT_EQ(rows.back().key, "show_in_drawer");
  // Some stored keys have no row on the page, 25 keys against 22 rows. rowOf answers -1 for them,
  // so its result must not be used as an index unchecked.
  EXPECT_EQ(page.rowOf(QStringLiteral("exit_pin_code")), -1);
  EXPECT_EQ(page.rowOf(QStringLiteral("new_start_title")), -1);
  for (const KioskOptionRow& row : rows) EXPECT_EQ(row.correction, "") << row.key.toStdString();
  EXPECT_EQ(rows[page.rowOf(QStringLiteral("transparent_background"))].subtitle, "100 %");
  EXPECT_EQ(rows[page.rowOf(QStringLiteral("pay_options"))].subtitle, "");
  EXPECT_EQ(QColor(rows[page.rowOf(QStringLiteral("background_color"))].swatch), QColor(Qt::white));

  // A switch writes its key alone, and this terminal's kiosk takes it.
  page.setSwitch(page.rowOf(QStringLiteral("show_search")), true);
  settle();
  Json expected = fresh;
  expected["show_search"] = "1";
  EXPECT_EQ(bloc->sectionObject(), expected);
  // The static value changes because the fixture's kiosk hook reads the settings again after a
  // write.
  EXPECT_EQ(KioskInterfaceSettings::showSearchField, 1);
  EXPECT_TRUE(page.optionList()[page.rowOf(QStringLiteral("show_search"))].on);

  page.chooseFont(2);
  settle();
  EXPECT_EQ(stored("font_index"), "2");
  EXPECT_EQ(page.fontIndex(), 2);
  EXPECT_EQ(KioskInterfaceSettings::fontIndex, 2);
  EXPECT_EQ(page.fontNames(), (QStringList{"Raleway", "Oswald", "Comfortaa"}));

  // The required fields: the phone's "Required" box is position 1.
  const int required = page.rowOf(QStringLiteral("required_options"));
  // Pairs are row and column. The first turn unticks position 1, the second ticks it again, which
  // appends it at the end, and the third toggles all six boxes off and leaves an empty text.
  const std::vector<std::pair<std::vector<std::pair<int, int>>, const char*>> ticks = {
      {{{1, 0}}, "0,2,3,4,5"},
      {{{1, 0}}, "0,2,3,4,5,1"},
      {{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, ""},
  };
  for (const auto& [boxes, result] : ticks) {
    // The dialog is opened anew each time and starts from what the previous turn stored, so the
    // order of the turns matters.
    page.activate(required);
    auto* dialog = host.last<SettingsColumnsChoiceDialog>();
    ASSERT_TRUE(dialog);
    for (auto [row, column] : boxes) dialog->toggle(row, column);
    dialog->confirm();
    settle();
    EXPECT_EQ(stored("required_options"), result);
  }
  page.activate(required);
  auto* columns = host.last<SettingsColumnsChoiceDialog>();
  ASSERT_EQ(columns->rowList().size(), 3u);
  EXPECT_EQ(columns->headers(), (QStringList{"Required", "Show"}));
  EXPECT_FALSE(columns->rowList()[0].first);
  // Ticks a box before cancelling, so that an empty result proves the tick was dropped.
  columns->toggle(0, 1);
  columns->cancel();
  settle();
  EXPECT_EQ(stored("required_options"), "") << "cancel stores nothing";

  page.activate(page.rowOf(QStringLiteral("pay_options")));
  auto* pay = host.last<SettingsChoiceDialog>();
  ASSERT_TRUE(pay);
  ASSERT_EQ(pay->rowList().size(), 2u);
  EXPECT_EQ(pay->rowList()[0].label, "Pay Here");
  // Ticked in the order 1, 0 and stored that way, not sorted.
  pay->toggle(1);
  pay->toggle(0);
  pay->confirm();
  settle();
  EXPECT_EQ(stored("pay_options"), "1,0");
  EXPECT_EQ(page.optionList()[page.rowOf(QStringLiteral("pay_options"))].subtitle, "1,0");

  page.activate(page.rowOf(QStringLiteral("font_scale")));
  auto* scale = host.last<SettingsTextFieldDialog>();
  ASSERT_TRUE(scale);
  EXPECT_TRUE(scale->decimal());
  EXPECT_TRUE(scale->save(QStringLiteral("1.2")));
  settle();
  // Stored with two decimals, whereas the static setting holds the number itself.
  EXPECT_EQ(stored("font_scale"), "1.20");
  EXPECT_DOUBLE_EQ(KioskInterfaceSettings::fontScale, 1.2);

  page.activate(page.rowOf(QStringLiteral("primary_color")));
  auto* colour = host.last<ColorEditDialog>();
  ASSERT_TRUE(colour);
  colour->type(QStringLiteral("#a1b2c3"));
  colour->save();
  settle();
  // The colour is typed in small letters and stored in capitals.
  EXPECT_EQ(stored("primary_color"), "#A1B2C3");
  EXPECT_EQ(KioskInterfaceSettings::primaryColor, HexColor(QStringLiteral("#A1B2C3")));
}

// A stored value not of its option's form shows the default with a line
// saying so, and its editor opens on the default; a value of its form shows
// as stored.
TEST_F(AppearanceSectionsTest, AKioskValueNotOfItsFormShowsItsDefaultForCorrection) {
  open(AppearanceSettings::kiosk);
  KioskSectionController page(kioskServices(bloc, hostLookup(), std::make_shared<KioskReads>()));
  // One stored value with its expected outcome: whether the page calls for a correction and, for
  // colours, which text the row then shows.
  struct Case {
    const char* key;
    const char* value;
    bool corrected;
    const char* subtitle;  // of a colour
  };
  // "#12345" has five digits, while eight as in "#80112233" are accepted. There are three fonts,
  // so index 3 is out of range, and "0,2" names a third choice where there are two. The order of
  // positions is free, as "5,0" shows, and an empty list is a valid one.
  const std::vector<Case> cases = {
      {"background_color", "red", true, "#FFFFFF"},
      {"text_color", "#12345", true, "#000000"},
      {"border_color", "#80112233", false, "#80112233"},
      {"font_index", "x", true, nullptr},
      {"font_index", "3", true, nullptr},
      {"font_index", "1", false, nullptr},
      {"language_options", "0,x", true, nullptr},
      {"order_options", "0,2", true, nullptr},
      {"required_options", "5,0", false, nullptr},
      {"pay_options", "", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    // Writes through the bloc directly, because the editors on the page would refuse such values.
    bloc->changeSetting(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
    settle();
    const KioskOptionRow& row = page.optionList()[page.rowOf(QString::fromLatin1(c.key))];
    EXPECT_EQ(!row.correction.isEmpty(), c.corrected);
    // The correction line quotes the stored value, so the user can see what was found.
    if (c.corrected) EXPECT_TRUE(row.correction.contains(QString::fromLatin1(c.value)));
    // Null marks options that are not colours, where the subtitle is not compared.
    if (c.subtitle) EXPECT_EQ(row.subtitle, c.subtitle);
  }
  // The last font case stored "1", which is valid and therefore used as it is.
  EXPECT_EQ(page.fontIndex(), 1);

  // The choices open on the default list, the colour on the default colour.
  page.activate(page.rowOf(QStringLiteral("order_options")));
  auto* order = host.last<SettingsChoiceDialog>();
  ASSERT_TRUE(order);
  // "0,2" is still stored, but the dialog opens with the default 0 and 1 ticked. Confirming
  // without a change then replaces the bad value with "0,1".
  EXPECT_TRUE(order->rowList()[0].ticked && order->rowList()[1].ticked);
  order->confirm();
  settle();
  EXPECT_EQ(stored("order_options"), "0,1");
  page.activate(page.rowOf(QStringLiteral("background_color")));
  ASSERT_TRUE(host.last<ColorEditDialog>());
  EXPECT_EQ(host.last<ColorEditDialog>()->text(), "#FFFFFF");
  host.last<ColorEditDialog>()->type(QStringLiteral("not a colour"));
  host.last<ColorEditDialog>()->save();
  settle();
  // The earlier bad value stays, since neither opening the editor nor a failed save corrects it;
  // an alert is raised instead.
  EXPECT_EQ(stored("background_color"), "red") << "a text that is no colour is never stored";
  EXPECT_TRUE(host.last<KitAlertDialog>());
}

// Follows the choice of an items group from two separate reads to the stored code, then lets the
// reads fail one at a time.
TEST_F(AppearanceSectionsTest, TheGroupOfItemsOffersMenusAndMenuGroupsThenAllProducts) {
  open(AppearanceSettings::kiosk);
  auto reads = std::make_shared<KioskReads>();
  reads->menus.list = {SMenu{.id = "4", .name = "Lunch"}};
  reads->roots = {SItem{.id = "7", .name = "Drinks", .i_useInMenu = "1", .isgroup = "1"},
                  SItem{.id = "8", .name = "Hidden", .i_useInMenu = "0", .isgroup = "1"},
                  SItem{.id = "9", .name = "Tea", .i_useInMenu = "1", .isgroup = "0"},
                  SItem{.id = "10", .name = "Desserts", .i_useInMenu = "", .isgroup = "1"}};
  KioskSectionController page(kioskServices(bloc, hostLookup(), reads));
  const int group = page.rowOf(QStringLiteral("items_group"));
  // Joins each row's label and stored code into one text, so that a single comparison covers both
  // and their order.
  auto labels = [](const SettingsOneChoiceDialog& d) {
    QStringList out;
    for (const SettingsOneChoiceRow& row : d.rowList()) out << row.label + QLatin1Char('=') + row.detail;
    return out;
  };

  page.activate(group);
  settle();
  auto* picker = host.last<SettingsOneChoiceDialog>();
  ASSERT_TRUE(picker);
  // Menus get the prefix m and catalogue groups c. "Hidden" drops out because it is not used in
  // menus and "Tea" because it is no group, while "Desserts" with an empty flag stays. The last
  // entry has no code and stands for all products.
  EXPECT_EQ(labels(*picker), (QStringList{"Lunch=m4", "Drinks=c7", "Desserts=c10", "Show All Products="}));
  picker->choose(1);
  picker->confirm();
  settle();
  EXPECT_EQ(stored("items_group"), "c7");
  EXPECT_EQ(page.optionList()[group].subtitle, "c7");

  // A failed catalogue read still offers the menus; a failed menu read opens nothing.
  reads->catalogueFails = true;
  // Counting the raised dialogs tells a new picker from the old one, which last() would go on
  // returning if nothing opened.
  const std::size_t before = host.raised.size();
  page.activate(group);
  settle();
  ASSERT_EQ(host.raised.size(), before + 1);
  EXPECT_EQ(labels(*host.last<SettingsOneChoiceDialog>()), (QStringList{"Lunch=m4", "Show All Products="}));
  host.last<SettingsOneChoiceDialog>()->cancel();
  reads->menusFail = true;
  page.activate(group);
  settle();
  // The count has not moved since the picker before, so the failed read raised neither a picker
  // nor another dialog.
  EXPECT_EQ(host.raised.size(), before + 1);
  EXPECT_EQ(stored("items_group"), "c7");
}

// Each page and dialog lays out in landscape and portrait without a QML
// warning, its rows in place.
TEST_F(AppearanceSectionsTest, ThePagesAndDialogsLayOutInBothOrientations) {
  // What one layout case needs: the QML source, the section to load, a factory for the object
  // behind it, the property that object is set on, and the name of an item that must be visible.
  struct Page {
    const char* qml;
    AppearanceSettings section;
    // A factory and not a finished object, so that it is built only after its section has been
    // loaded.
    std::function<std::unique_ptr<QObject>()> controller;
    const char* property;
    const char* shown;
  };
  const char* const base = "qrc:/qt/qml/Velmar/Display/Settings/";
  // Full pages take their object as "controller" and overlays take theirs as "dialog". Paths are
  // relative to the base, so the customer screen's overlay first steps up one folder.
  const std::vector<Page> pages = {
      {"appearance/SettingsAppearanceReports.qml", AppearanceSettings::reports,
       [&] { return std::make_unique<ReportsSectionController>(ReportsSectionServices{bloc, nullptr, nullptr, false, hostLookup(), {}}); },
       "controller", "settingsTemplate_daily_report_html"},
      {"appearance/SettingsAppearanceCheckoutScreen.qml", AppearanceSettings::checkout,
       [&] { return std::make_unique<CheckoutSectionController>(bloc, hostLookup()); }, "controller",
       "SettingsAppearanceCheckoutQuckCashNominal"},
      {"appearance/SettingsAppearanceDelivery.qml", AppearanceSettings::delivery,
       [&] { return std::make_unique<DeliverySectionController>(bloc, hostLookup()); }, "controller",
       "SettingsAppearanceDeliveryDelayOfCooking"},
      {"appearance/SettingsAppearanceKiosk.qml", AppearanceSettings::kiosk,
       [&] { return std::make_unique<KioskSectionController>(kioskServices(bloc, hostLookup(), std::make_shared<KioskReads>())); },
       "controller", "SettingsAppearanceKioskFontIndexCurrent"},
      {"appearance/SettingsColumnsChoiceOverlay.qml", AppearanceSettings::kiosk,
       [] { return std::make_unique<SettingsColumnsChoiceDialog>(QStringLiteral("Required fields"), QStringList{"Required", "Show"}, QStringList{"Name", "Phone number", "Email"}, std::vector<int>{0, 4}, [](QString) {}); },
       "dialog", "settingsColumnsShow2"},
      {"appearance/SettingsAppearancePinScreen.qml", AppearanceSettings::pinScreen,
       [&] { return std::make_unique<PinScreenSectionController>(PinScreenSectionServices{bloc, hostLookup(), {}, {}}); },
       "controller", "SettingsAppearancePinScreenShowTapBar"},
      {"appearance/SettingsAppearanceAI.qml", AppearanceSettings::ai,
       [&] { return std::make_unique<AiSectionController>(bloc, hostLookup()); }, "controller",
       "SettingsAppearanceAiApiKey"},
      {"tovel_display_options/TovelDisplayOptionsScreen.qml", AppearanceSettings::order,
       [&] { return std::make_unique<TovelDisplayOptionsController>(TovelDisplayOptionsServices{bloc, nullptr, nullptr, {}}); },
       "controller", "SettingsAppearanceOrderTovelMenuCategoriesGridSwitch"},
      {"appearance/PrintTemplateEditorOverlay.qml", AppearanceSettings::reports,
       [] { return std::make_unique<PrintTemplateEditor>(QStringLiteral("daily_report_html"), QStringLiteral("<html>x</html>"), PrintTemplateEditor::Actions{}); },
       "dialog", "settingsTemplatePreview"},
      {"appearance/CashDiscountOverlay.qml", AppearanceSettings::order,
       [] { return std::make_unique<CashDiscountDialog>(QStringLiteral("0"), QStringLiteral("4"), CashDiscountDialog::Saved{}); },
       "dialog", "appearance_order_cash_discount_field"},
      {"appearance/AutoGratuityOverlay.qml", AppearanceSettings::order,
       [&] { return std::make_unique<AutoGratuityDialog>(bloc); }, "dialog", "settingsAutoGratuityType5"},
      {"appearance/OrderTimeoutOverlay.qml", AppearanceSettings::order,
       [] { return std::make_unique<OrderTimeoutDialog>(QString(), QStringLiteral("00:05:00"), [](QString) {}); },
       "dialog", "settingsTimeoutOk"},
      {"../CustomerScreen/CustomerScreenUnlinkOverlay.qml", AppearanceSettings::customer_screen,
       [] { return std::make_unique<CustomerScreenUnlinkDialog>(QStringLiteral("Bar"), std::nullopt, [](CBaseConfig) {}); },
       "dialog", "customerScreenUnlinkButton"},
      {"appearance/QuickCashOverlay.qml", AppearanceSettings::checkout,
       [&] { return std::make_unique<QuickCashDialog>(QStringLiteral("Quick Cash Nominal"), QStringList{"1", "5"}, hostLookup(), [](QString) {}); },
       "dialog", "settingsQuickCashAdd"},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.qml);
    open(page.section);
    const std::unique_ptr<QObject> controller = page.controller();
    // The same object serves both sizes. The window is declared inside the loop, so it is
    // destroyed before the object it shows.
    for (QSize size : {QSize(1280, 800), QSize(1080, 1920)}) {
      const QByteArray source = QByteArray(base) + page.qml;
      ScreenWindow window(source.constData(), QString::fromLatin1(page.property), controller.get(), size);
      EXPECT_TRUE(window.loaded());
      EXPECT_TRUE(window.shows(QString::fromLatin1(page.shown))) << page.shown;
    }
    // Lets work that the object started, such as the gratuity dialog's loading, end before the
    // next section is opened.
    settle();
  }
}

// These two texts are the same in all six languages, so a translated or missing entry fails with
// the language named.
TEST(TovelTitlesTest, TheTovelPageReadsTheSameInEveryLanguage) {
  for (const char* language : {"en", "es", "kk", "ru", "uz", "zh"}) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    EXPECT_EQ(AppLocalizations::instance().text(u"tovelDisplayOptionsTitle"), "Tovel Display Options") << language;
    EXPECT_EQ(AppLocalizations::instance().text(u"tovelMenuCategoriesGrid"), "Tovel Menu Categories Grid") << language;
  }
  // The localization is shared by the whole process and other tests compare English texts, so
  // English is restored at the end.
  AppLocalizations::instance().load(QStringLiteral("en"));
}

// A template is shown as a static page: its text appears, its script does not run and its outside
// resources are turned down.
TEST(TemplatePreviewTest, APreviewRunsNoScriptAndLoadsNothing) {
  TemplatePreviewDocument document;
  // The script would write "ran", so finding that word in the document's text would mean it had
  // been executed or shown.
  document.showPage(QStringLiteral(
      R"(<html><head><link rel="stylesheet" href="file:///etc/passwd"></head><body><p>Total 5</p>)"
      R"(<img src="http://127.0.0.1:9/track.png"><script>document.write('ran')</script></body></html>)"));
  EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("Total 5")));
  EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("ran")));
  QImage image(300, 300, QImage::Format_ARGB32);
  QPainter painter(&image);
  // Images are requested when the page is laid out, so it is drawn once before the list of refused
  // addresses is read.
  document.drawContents(&painter);
  painter.end();
  EXPECT_TRUE(document.refused().contains(QUrl(QStringLiteral("http://127.0.0.1:9/track.png"))));
}

}  // namespace
