/*
 * Tests the text rules behind the settings rows, first as plain functions and then through the
 * dialogs that apply them. The function tests pass in typed text, selections and stored sections,
 * and compare the text to store or the refusal that comes back. The dialog tests gather confirmed
 * answers through callbacks, with a recording host in place of a window where a show function
 * needs one. The last group runs dialogs over an appearance machine: a row is seeded before its
 * section is opened, and a change is read back after the machine has settled.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"

#include "display/settings/appearance/setting_controls.h"
#include "support/registered_terminal.h"

namespace {

using namespace SettingControls;

TEST(SettingControlsTest, ChoiceEditorsHandBackTheTextsTheRowsStore) {
  // The starting positions keep the order given and a newly ticked one joins at the end, so {2, 0}
  // plus 1 reads "2,0,1" and not a sorted "0,1,2".
  SwitchSelection picked({2, 0});
  picked.set(1, true);
  EXPECT_EQ(picked.result(), "2,0,1");
  picked.set(1, true);  // ticked twice is still once
  EXPECT_EQ(picked.result(), "2,0,1");
  // With the last position unticked the text is empty, with no comma left over.
  for (int position : {2, 0, 1}) picked.set(position, false);
  EXPECT_EQ(picked.result(), "");

  struct Entries {
    QStringList given;
    const char* joined;
  };
  // Blank entries drop out before the join: {"5", "", "10"} gives "5,10", and two blanks give ""
  // rather than a lone comma.
  for (const Entries& c : std::vector<Entries>{{{"5", "", "10"}, "5,10"}, {{"", ""}, ""}, {{"30"}, "30"}}) {
    EXPECT_EQ(joinedEntries(c.given), c.joined) << c.given.join('|').toStdString();
  }

  // The codes follow the order of the list passed in, not their numeric order: kiosk before
  // quickOrder gives "6,2".
  EXPECT_EQ(orderTypeCodes({DOrderType::tableService, DOrderType::togo}), "1,3");
  EXPECT_EQ(orderTypeCodes({DOrderType::kiosk, DOrderType::quickOrder}), "6,2");
  EXPECT_EQ(orderTypeCodes({}), "");
  EXPECT_EQ(selectableOrderTypes().size(), 6u);
  EXPECT_EQ(selectableOrderTypes().front(), DOrderType::tableService);

  // A colour is stored as six upper-case digits. An eight-digit text loses its leading alpha pair,
  // so "#80FFA500" becomes "#FFA500". A colour name gives no value, although QColor itself would
  // know "orange".
  EXPECT_EQ(colourText(QStringLiteral("#ffa500")), "#FFA500");
  EXPECT_EQ(colourText(QStringLiteral("#80FFA500")), "#FFA500");
  EXPECT_FALSE(colourText(QStringLiteral("orange")));
}

// What each check refuses, with the message it gives.
TEST(SettingControlsTest, EachCheckRefusesWhatItsRowCannotHold) {
  using Check = std::optional<QString> (*)(const QString&);
  struct Case {
    const char* check;
    // Returns the refusal's key, or nothing when the text is accepted, so `ok` must be true
    // exactly when the optional is empty.
    Check refused;
    const char* text;
    bool ok;
  };
  // Most rows sit close to a rule's edge. An interval needs two digits for the hours but may have
  // three, so "100:30:00" passes and "0:00:15" does not, and sixty minutes are refused. An empty
  // text is a valid list of delays but not a valid percent. Decimal digits are accepted at 0 and 4
  // and refused at 5 and -1.
  const std::vector<Case> cases = {
      {"colour", refusedColour, "#FFA500", true},
      {"colour", refusedColour, "#FFFFA500", true},
      {"colour", refusedColour, "#FFA50", false},
      {"colour", refusedColour, "FFA500", false},
      {"colour", refusedColour, "#GGA500", false},
      {"interval", refusedInterval, "00:00:15", true},
      {"interval", refusedInterval, "100:30:00", true},
      {"interval", refusedInterval, "0:00:15", false},
      {"interval", refusedInterval, "00:60:00", false},
      {"interval", refusedInterval, "00:00", false},
      {"delays", refusedDelays, "5,10,20", true},
      {"delays", refusedDelays, "", true},
      {"delays", refusedDelays, "5,1.5", false},
      {"delays", refusedDelays, "5,,10", false},
      {"percent", refusedPercent, "3.5", true},
      {"percent", refusedPercent, "12", true},
      {"percent", refusedPercent, "1.2.3", false},
      {"percent", refusedPercent, "", false},
      {"decimal digits", refusedDecimalDigits, "0", true},
      {"decimal digits", refusedDecimalDigits, "4", true},
      {"decimal digits", refusedDecimalDigits, "5", false},
      {"decimal digits", refusedDecimalDigits, "-1", false},
  };
  for (const Case& c : cases) {
    const std::optional<QString> refusal = c.refused(QString::fromLatin1(c.text));
    EXPECT_EQ(!refusal, c.ok) << c.check << " " << c.text;
    // The refusal is a localization key, not a sentence, so this check does not depend on the
    // language loaded.
    if (refusal) EXPECT_TRUE(refusal->startsWith("settingsControls")) << c.check;
  }
}

TEST(SettingControlsTest, TheNumberDialogOpensAndStoresAsItsKindAsks) {
  const Json section{{"menu_columns_number", "0"}, {"cash_discount_percent", "7"}, {"note", "x"}};
  const NumberEntry whole{.wholeNumber = true};
  const NumberEntry decimal{.decimal = true};
  // A whole number stored as "0" opens as an empty field, while a decimal opens with its stored
  // text. A key the section lacks also opens empty.
  EXPECT_EQ(openingText(section, QStringLiteral("menu_columns_number"), whole), "");
  EXPECT_EQ(openingText(section, QStringLiteral("cash_discount_percent"), decimal), "7");
  EXPECT_EQ(openingText(section, QStringLiteral("absent"), {}), "");

  struct Case {
    const char* key;
    const char* typed;
    NumberEntry entry;
    // Exactly one of `stored` and `refusal` is set in a row, and the loop picks its checks by
    // whether `stored` is null.
    const char* stored;   // none: refused
    const char* refusal;
  };
  // The key matters as well as the kind of number: an empty whole number is stored as "0" for
  // timeout_minutes but refused for menu_columns_number. Whole numbers lose their fraction (12.9
  // becomes 12) and 150 minutes come down to 100. Decimals get two places, so 7 becomes "7.00",
  // and -3 is raised to "0.00".
  const std::vector<Case> cases = {
      {"timeout_minutes", "150", whole, "100", nullptr},
      {"timeout_minutes", "", whole, "0", nullptr},
      {"timeout_minutes", "12.9", whole, "12", nullptr},
      {"cash_discount_percent", "7", decimal, "7.00", nullptr},
      {"cash_discount_percent", "-3", decimal, "0.00", nullptr},
      {"menu_columns_number", "0", whole, nullptr, "settingsControlsMoreThanZero"},
      {"menu_columns_number", "", whole, nullptr, "settingsControlsMoreThanZero"},
      {"menu_columns_number", "3", whole, "3", nullptr},
      {"cash_discount_percent", "1.2.3", decimal, nullptr, "settingsControlsNumberRefused"},
      // The kiosk's letters at no size: refused, as a menu of no columns.
      {"font_scale", "0", decimal, nullptr, "settingsControlsMoreThanZero"},
      {"font_scale", "", decimal, nullptr, "settingsControlsMoreThanZero"},
      {"font_scale", "1.2", decimal, "1.20", nullptr},
  };
  for (const Case& c : cases) {
    const Stored result = calculatorResult(QString::fromLatin1(c.key), QString::fromLatin1(c.typed), c.entry);
    SCOPED_TRACE(std::string(c.key) + " " + c.typed);
    if (c.stored) {
      EXPECT_EQ(result.value, QString::fromLatin1(c.stored));
      EXPECT_FALSE(result.refusal);
    } else {
      EXPECT_FALSE(result.value);
      // Comparing the optional itself makes a missing refusal a failed check instead of a read of
      // an empty optional.
      EXPECT_EQ(result.refusal, QString::fromLatin1(c.refusal));
    }
  }
  // Free text is trimmed first, and what is then empty is stored as "0".
  EXPECT_EQ(textResult(QStringLiteral("  ")), "0");
  EXPECT_EQ(textResult(QStringLiteral(" Hall ")), "Hall");
}

// The order-out id is encrypted, and its tests run on a registered terminal, unlike the plain
// functions above.
class SettingControlsSecretTest : public RegisteredTerminal {};

TEST_F(SettingControlsSecretTest, TheOrderOutIdIsStoredEncryptedAndShownPlain) {
  const QString key = QStringLiteral("orderout_id");
  // The blanks around the id are there on purpose: the value read back is "out-42", so they do not
  // survive the round trip.
  const QString stored = storedText(key, QStringLiteral(" out-42 "));
  EXPECT_FALSE(stored.isEmpty());
  EXPECT_NE(stored, "out-42");
  EXPECT_EQ(shownText(key, stored), "out-42");
  // The dialog's opening text goes through the same decryption as the row, so a user edits the
  // plain id and not the stored form.
  EXPECT_EQ(openingText(Json{{"orderout_id", stored.toStdString()}}, key, {}), "out-42");
  // Cleared, it stays empty rather than "0"; another account's value shows as stored.
  EXPECT_EQ(storedText(key, QStringLiteral("")), "");
  EXPECT_EQ(shownText(key, QStringLiteral("not-ours")), "not-ours");
  // An ordinary key keeps the rule for free text, where nothing typed becomes "0".
  EXPECT_EQ(storedText(QStringLiteral("note"), QString()), "0");
}

}  // namespace

#include "display/settings/appearance/setting_dialogs.h"
#include "ui_kit/dialogs/color_edit_dialog.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

namespace {

// Keeps what is raised, without a window.
class RecordedDialogs : public KitDialogHost {
 public:
  // Returning true reports the dialog as taken, which the show functions pass on to their caller.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  // Looks at the newest dialog alone. Null means either that nothing was raised or that the newest
  // one is of another type, so a non-null answer also proves which kind came last.
  template <typename T>
  T* last() const {
    return raised.empty() ? nullptr : dynamic_cast<T*>(raised.back().get());
  }
  // Shares ownership of the dialogs for the host's lifetime, so a pointer from last() stays valid
  // after later raises: a growing vector moves the shared pointers, not the dialogs.
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

TEST(SettingDialogsTest, ChoiceAndListDialogsHandOnOnlyOnConfirm) {
  // Gathers the answers of the whole test and is compared once at the end, so a second confirm or
  // a cancel that handed something on would show as an extra entry.
  QStringList results;
  const auto keep = [&](QString text) { results << text; };

  // The numbers are row positions in the order they were picked, while the rows keep the order of
  // the labels: rows 0 and 2 start ticked.
  auto fields = SettingsChoiceDialog::switchPicker(QStringLiteral("Required"), {2, 0},
                                                   {QStringLiteral("Name"), QStringLiteral("Phone"), QStringLiteral("Email")}, keep);
  EXPECT_TRUE(fields->rowList()[0].ticked);
  EXPECT_FALSE(fields->rowList()[1].ticked);
  fields->toggle(1);
  EXPECT_TRUE(results.isEmpty());
  fields->confirm();
  EXPECT_FALSE(fields->isOpen());
  fields->confirm();  // once only

  // Toggling takes the row's position, not the order type's code: rows 0 and 1 come out as "1,3".
  auto types = SettingsChoiceDialog::orderTypes({}, keep);
  ASSERT_EQ(types->rowList().size(), 6u);
  types->toggle(0);  // dine-in
  types->toggle(1);  // to go
  types->confirm();

  auto cancelled = SettingsChoiceDialog::switchPicker(QStringLiteral("x"), {0}, {QStringLiteral("a")}, keep);
  cancelled->toggle(0);
  cancelled->cancel();

  SettingsDelayDialog delays(QStringLiteral("Delay"), {QStringLiteral("5"), QString(), QStringLiteral("10")}, keep);
  delays.edit(1, QStringLiteral("1.5"));
  delays.confirm();
  EXPECT_TRUE(delays.isOpen()) << "a delay that is no whole minute keeps the dialog open";
  EXPECT_FALSE(delays.refusal().isEmpty());
  // Clearing the bad entry is enough to let the confirm through. It and the entry just added are
  // both blank and drop out, which leaves "5,10".
  delays.edit(1, QString());
  delays.add();
  delays.confirm();
  EXPECT_FALSE(delays.isOpen());

  EXPECT_EQ(results, (QStringList{"2,0,1", "1,3", "5,10"}));
}

// The group and sound pickers: each row's check mark follows the choice,
// confirm hands on the value of the row tapped last, or the current one.
TEST(SettingDialogsTest, TheOneValuePickersHandOnTheChosenValueOnlyOnConfirm) {
  // Labels and values are matched by position. The last group has an empty value, so an empty text
  // is a real choice here and not a missing one.
  const QStringList groups{QStringLiteral("Drinks"), QStringLiteral("Food"), QStringLiteral("Show All Products")};
  const QStringList groupValues{QStringLiteral("m1"), QStringLiteral("c7"), QString()};
  const QStringList sounds{QStringLiteral("notification1"), QStringLiteral("notification2"),
                           QStringLiteral("notification3")};
  const auto group = [&](QString current, std::function<void(QString)> chosen) {
    return SettingsOneChoiceDialog::groupPicker(current, QStringLiteral("Group"), groups, groupValues, chosen);
  };
  const auto sound = [&](QString current, std::function<void(QString)> chosen) {
    return SettingsOneChoiceDialog::soundPicker(current, QStringLiteral("Sound"), sounds, chosen);
  };
  using Make = std::function<std::shared_ptr<SettingsOneChoiceDialog>(QString, std::function<void(QString)>)>;
  struct Case {
    const char* name;
    Make make;
    const char* current;
    std::vector<int> taps;
    bool confirmed;
    // A present but empty text differs from none: the first expects one empty answer, the second
    // expects no call at all.
    std::optional<QString> result;  // none: nothing handed on
  };
  // Taps are applied in order and the last valid one counts, so {1, 2} ends on the group with the
  // empty value. Positions 3 and -1 lie outside the three rows and leave "m1" chosen.
  const std::vector<Case> cases = {
      {"group tapped", group, "m1", {1}, true, QStringLiteral("c7")},
      {"group tapped twice", group, "m1", {1, 2}, true, QString()},
      {"group untouched", group, "c7", {}, true, QStringLiteral("c7")},
      {"group cancelled", group, "m1", {1}, false, std::nullopt},
      {"group tap past the rows", group, "m1", {3, -1}, true, QStringLiteral("m1")},
      {"sound tapped", sound, "notification1", {2}, true, QStringLiteral("notification3")},
      {"sound untouched", sound, "notification2", {}, true, QStringLiteral("notification2")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList results;
    auto dialog = c.make(QString::fromLatin1(c.current), [&](QString value) { results << value; });
    for (int tap : c.taps) dialog->choose(tap);
    int marked = 0;
    for (const SettingsOneChoiceRow& row : dialog->rowList()) marked += row.chosen ? 1 : 0;
    // A tap moves the mark instead of adding one. This holds for the untouched cases too, because
    // their current value is among the rows.
    EXPECT_EQ(marked, 1);
    if (c.confirmed) {
      dialog->confirm();
      dialog->confirm();  // once only
    } else {
      dialog->cancel();
    }
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(results, c.result ? QStringList{*c.result} : QStringList{});
  }

  // A group row shows its value under its label; a sound only its name.
  auto groupRows = group(QStringLiteral("c7"), {});
  ASSERT_EQ(groupRows->rowList().size(), 3u);
  EXPECT_EQ(groupRows->rowList()[1], (SettingsOneChoiceRow{QStringLiteral("Food"), QStringLiteral("c7"), true}));
  EXPECT_EQ(sound(QString(), {})->rowList()[0],
            (SettingsOneChoiceRow{QStringLiteral("notification1"), QString(), false}));
  // Labels and values of unequal length: only the rows that have both.
  auto uneven = SettingsOneChoiceDialog::groupPicker(QString(), QString(), groups, {QStringLiteral("m1")}, {});
  EXPECT_EQ(uneven->rowList().size(), 1u);
  // Position 2 has a label but no row, so the tap must be ignored and must not reach past the
  // single row.
  uneven->choose(2);
  EXPECT_FALSE(uneven->rowList()[0].chosen);
}

TEST(SettingDialogsTest, TheColourEditorHandsOnColoursOnlyAndSaysWhyItRefusesAText) {
  RecordedDialogs host;
  QStringList saved;
  // The lookup hands out a plain pointer without ownership, so the host has to outlive the calls
  // made through it.
  const KitDialogHostLookup lookup = [&host]() -> KitDialogHost* { return &host; };
  ASSERT_TRUE(showColorEditDialog(lookup, QColor(0xFF, 0xA5, 0x00), QStringLiteral("Button"),
                                  [&](QString text) { saved << text; }));
  ColorEditDialog* orange = host.last<ColorEditDialog>();
  ASSERT_NE(orange, nullptr);
  orange->save();
  EXPECT_EQ(saved, QStringList{"#FFA500"});

  ASSERT_TRUE(showColorEditDialog(lookup, std::nullopt, QStringLiteral("Button"), [&](QString text) { saved << text; }));
  ColorEditDialog* typed = host.last<ColorEditDialog>();
  typed->type(QStringLiteral("orange"));
  // The refused text raises an alert on the same host, which makes the alert the newest dialog,
  // and the saved list stays as it was.
  typed->save();
  EXPECT_EQ(saved, QStringList{"#FFA500"});
  EXPECT_NE(host.last<KitAlertDialog>(), nullptr);

  // With no host to raise on, the show function reports false, and the empty callback is not
  // called.
  EXPECT_FALSE(showColorEditDialog([]() -> KitDialogHost* { return nullptr; }, std::nullopt, QString(), {}));
}

TEST(SettingDialogsTest, TheSwitchPickerIsRaisedOnItsHostWithTheGivenSelection) {
  RecordedDialogs host;
  QStringList results;
  const KitDialogHostLookup lookup = [&host]() -> KitDialogHost* { return &host; };
  ASSERT_TRUE(showSwitchPicker(lookup, [&](QString text) { results << text; }, {1},
                               QStringLiteral("Languages"), {QStringLiteral("en"), QStringLiteral("es")}));
  auto* picker = host.last<SettingsChoiceDialog>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->title(), "Languages");
  picker->toggle(0);
  picker->confirm();
  // The preselected position 1 comes before the newly ticked 0.
  EXPECT_EQ(results, QStringList{"1,0"});
  EXPECT_FALSE(showSwitchPicker([]() -> KitDialogHost* { return nullptr; }, {}, {}, QString(), {}));
}

}  // namespace

#include <QTest>

#include "support/appearance_machine.h"
#include "support/order_settings_store.h"

namespace {

// The section dialogs over the appearance machine of the demo terminal,
// with its order section open.
class SettingSectionDialogsTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // The services read preferences through this fixture, so the base has to be set up first and
    // the machine released before the base is torn down.
    bloc = std::make_shared<AppearanceSettingsBloc>(appearanceMachineServices([this](QString key) { return pref(key); }));
  }
  void TearDown() override {
    bloc.reset();
    RegisteredTerminal::TearDown();
  }
  // A failed ASSERT in this helper leaves the helper only; the calling test runs on.
  void settle() { ASSERT_TRUE(settleAppearance(*bloc, *clock)); }
  // The workplace is chosen and settled before the load, because the section's row is looked up
  // for that workplace.
  void open(AppearanceSettings section) {
    bloc->add(AppearanceSettingsChoosedWorkplace{QStringLiteral("1"), QStringLiteral("1")});
    settle();
    bloc->add(AppearanceSettingsLoad{section});
    settle();
  }
  // Reads the section held by the machine, not the row in the store.
  QString stored(const char* key) { return json::text(bloc->sectionObject(), key); }

  std::shared_ptr<AppearanceSettingsBloc> bloc;
};

TEST_F(SettingSectionDialogsTest, TheTextDialogStoresWhatItsKindAllowsAndStaysOpenOnARefusal) {
  using Entry = SettingControls::NumberEntry;
  seedSettingRow(*account, "o1", "interface.order",
                 R"({"menu_columns_number":"0","timeout_minutes":"0","cash_discount_percent":"7","note":"x"})", "1", "1");
  open(AppearanceSettings::order);
  struct Case {
    const char* key;
    Entry entry;
    const char* typed;
    const char* stored;  // none: refused, the dialog stays
    std::function<std::optional<QString>(const QString&)> validator = {};
  };
  // The cases share one section and run in order, so "note" goes from "x" to "0", survives a
  // refusal, and ends as "4.5".
  const std::vector<Case> cases = {
      {"timeout_minutes", {.wholeNumber = true}, "150", "100", {}},
      {"timeout_minutes", {.wholeNumber = true}, "", "0", {}},
      {"cash_discount_percent", {.decimal = true}, "7", "7.00", {}},
      {"menu_columns_number", {.wholeNumber = true}, "0", nullptr, {}},
      {"note", {}, "   ", "0", {}},
      {"note", {}, "1.2.3", nullptr, SettingControls::refusedPercent},
      {"note", {}, " 4.5 ", "4.5", SettingControls::refusedPercent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " <" + c.typed + ">");
    const QString before = stored(c.key);
    SettingsTextFieldDialog dialog(bloc, {QString::fromLatin1(c.key), QStringLiteral("Title"), c.entry, c.validator});
    // The return value tells at once whether the text was accepted; the change itself is complete
    // only after settling.
    EXPECT_EQ(dialog.save(QString::fromLatin1(c.typed)), c.stored != nullptr);
    settle();
    if (c.stored) {
      EXPECT_FALSE(dialog.isOpen());
      EXPECT_EQ(stored(c.key), c.stored);
    } else {
      EXPECT_TRUE(dialog.isOpen());
      EXPECT_FALSE(dialog.refusal().isEmpty());
      EXPECT_EQ(stored(c.key), before);
    }
  }
  SettingsTextFieldDialog columns(bloc, {QStringLiteral("menu_columns_number"), QString(), {.wholeNumber = true}, {}});
  EXPECT_EQ(columns.text(), "") << "a whole number below 1 opens empty";
  columns.save(QStringLiteral("0"));
  EXPECT_EQ(columns.refusal(), "Allow only more than 0");
  // The earlier changes all stayed in the section.
  EXPECT_EQ(stored("timeout_minutes"), "0");
  EXPECT_EQ(stored("cash_discount_percent"), "7.00");
  EXPECT_EQ(stored("note"), "4.5");

  bloc->add(AppearanceSettingsDispose{});
  settle();
  // After the dispose no section is loaded, so there is nothing to write to: the save fails and
  // the dialog stays open.
  SettingsTextFieldDialog noRow(bloc, {QStringLiteral("note"), QString(), {}, {}});
  EXPECT_FALSE(noRow.save(QStringLiteral("y")));
  EXPECT_TRUE(noRow.isOpen());
}

TEST_F(SettingSectionDialogsTest, ATypedImageAddressRestartsTheViewsAndUploadedBytesDoNot) {
  seedSettingRow(*account, "p1", "interface.pinScreen", R"({"image_url":"no_image","show_tap_bar":"0"})", "1", "1");
  open(AppearanceSettings::pinScreen);
  int restarts = 0;
  SettingsImageSetter image(bloc, QStringLiteral("image_url"), [&] { ++restarts; });
  image.typed(QStringLiteral(" https://img.example/hall.png "));
  settle();
  EXPECT_EQ(stored("image_url"), "https://img.example/hall.png");
  EXPECT_EQ(restarts, 1);
  // Bytes take the upload path: one request goes out, the stored address changes, and the restart
  // count stays at 1.
  image.chosen(QByteArray("png-bytes"));
  settle();
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/addImage")).size(), 1);
  EXPECT_NE(stored("image_url"), "https://img.example/hall.png");
  EXPECT_EQ(stored("show_tap_bar"), "0");
}

// The picture dialog's answer reaches the section: a typed address is
// stored and restarts the views, a file's bytes are uploaded, an empty
// answer changes nothing.
TEST_F(SettingSectionDialogsTest, ThePictureDialogsAnswerIsStoredUnderTheImageKey) {
  seedSettingRow(*account, "p1", "interface.pinScreen", R"({"image_url":"no_image","show_tap_bar":"0"})", "1", "1");
  open(AppearanceSettings::pinScreen);
  int restarts = 0;
  std::function<void(QVariant)> answer;
  // Plays the picture dialog by keeping the callback, so the test can answer later and more than
  // once.
  const SettingsPicturePick pick = [&](std::function<void(QVariant)> take) { answer = std::move(take); };
  EXPECT_FALSE(showSettingsImagePicker({}, bloc, QStringLiteral("image_url"), {}));

  ASSERT_TRUE(showSettingsImagePicker(pick, bloc, QStringLiteral("image_url"), [&] { ++restarts; }));
  answer(QVariant(QString()));
  answer(QVariant(QByteArray()));
  settle();
  EXPECT_EQ(stored("image_url"), "no_image");
  EXPECT_EQ(restarts, 0);
  answer(QVariant(QStringLiteral("https://img.example/hall.png")));
  settle();
  EXPECT_EQ(stored("image_url"), "https://img.example/hall.png");
  EXPECT_EQ(restarts, 1);

  // Picking again replaces the kept callback, so the bytes below answer this second request.
  ASSERT_TRUE(showSettingsImagePicker(pick, bloc, QStringLiteral("image_url"), [&] { ++restarts; }));
  answer(QVariant(QByteArray("png-bytes")));
  settle();
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/addImage")).size(), 1);
  EXPECT_EQ(restarts, 1);
  EXPECT_NE(stored("image_url"), "https://img.example/hall.png");
}

}  // namespace
