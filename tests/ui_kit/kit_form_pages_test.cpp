/*
 * Drives the form editor page and the record list page in real windows with simulated taps and
 * keys, then checks both what is drawn and what reaches the C++ objects behind it. Two fixtures
 * build the chain from model to window and install a fake clock, so a save or a read stays pending
 * until a test advances that clock. A test therefore acts, advances the clock, runs the event loop
 * and only then looks at the outcome. Savers, removers and readers are lambdas that log their
 * calls in fixture members, and those logs outlive a reopened page. Two plain tests need no window
 * and work on the editor and its leave question directly.
 */
#include <gtest/gtest.h>

#include "ui_kit/kit_fields.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_editor_dialog.h"
#include "ui_kit/lists/record_list_controller.h"
#include "ui_kit/theme/velmar_theme.h"

namespace {

constexpr const char* kEditorPage = "qrc:/qt/qml/Velmar/UiKit/forms/KitEditorPage.qml";
constexpr const char* kListPage = "qrc:/qt/qml/Velmar/UiKit/lists/KitListPage.qml";

// Most layout checks run in both sizes: at 600 wide the editor has one column and its dialog is a
// sheet, at 1280 it has two columns and a centred panel.
const QSize kPortrait(600, 1000);
const QSize kLandscape(1280, 800);

// Walks the item tree depth first, a parent before its children, so matches come in child order
// and tests may index them, as in entries[1]. The root itself is not tested. isVisible() is the
// effective state, so anything inside a hidden parent is left out as well. The root must not be
// null.
QList<QQuickItem*> namedUnder(QQuickItem* root, const QString& name) {
  QList<QQuickItem*> found;
  for (QQuickItem* child : root->childItems()) {
    if (child->objectName() == name && child->isVisible()) found << child;
    found << namedUnder(child, name);
  }
  return found;
}

// Takes a null root and answers null, so lookups can be nested, as in namedIn(fieldItem("name"),
// "fieldInput"), without a check between them. Of several visible matches the first in tree order
// wins.
QQuickItem* namedIn(QQuickItem* root, const char* name) {
  const QList<QQuickItem*> all = root ? namedUnder(root, QString::fromLatin1(name)) : QList<QQuickItem*>();
  return all.isEmpty() ? nullptr : all.first();
}

// A missing item counts as hidden, so EXPECT_FALSE(shown(...)) also passes when the item was never
// created.
bool shown(QQuickItem* item) {
  return item && item->isVisible();
}

// The keys go to the window and from there to whatever has the focus, so something must be tapped
// first. toLatin1() turns a character outside Latin-1 into 0, which limits the text to Latin-1.
void typeKeys(QWindow& window, const QString& text) {
  for (const QChar c : text) QTest::keyClick(&window, c.toLatin1());
}

// A dish as an editor's field table declares it: a name that must be
// given, a price of at least zero, a category and a flag.
std::vector<FormFieldSpec> dishFields() {
  // The name field keeps the default kind, which the tests use as a text box. Several tests change
  // single entries by position, so the order name, price, category, active matters to them.
  std::vector<FormFieldSpec> specs(4);
  specs[0].key = QStringLiteral("name");
  specs[0].labelKey = QStringLiteral("callMeName");
  specs[0].required = true;
  specs[1].key = QStringLiteral("price");
  specs[1].kind = FormField::Kind::Money;
  specs[1].labelKey = QStringLiteral("customerScreenPrice");
  specs[1].minimum = 0;
  specs[2].key = QStringLiteral("category");
  specs[2].kind = FormField::Kind::Choice;
  specs[2].labelKey = QStringLiteral("itemsSelectCategory");
  // Each pair is the stored id and the text shown. Position and id differ on purpose in the
  // checks: the entry at index 1 is Drinks, and what is saved for it is "9".
  specs[2].choices = {{QStringLiteral("7"), QStringLiteral("Soups")},
                      {QStringLiteral("9"), QStringLiteral("Drinks")}};
  specs[3].key = QStringLiteral("active");
  specs[3].kind = FormField::Kind::Flag;
  specs[3].labelKey = QStringLiteral("areaConstructorSwitchesActive");
  return specs;
}

// One editor page over the dish form, in a window of the given size, with
// a saver and a remover that keep what they were handed and answer what the
// test sets; a write takes 50 ms on the fake clock.
class EditorPageTest : public ::testing::Test {
 protected:
  // The tests compare English wordings, so the language is loaded before a page is built. The
  // clock must be in place before a save, because the saver sleeps on Clock::instance().
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    Clock::install(clock);
  }
  void TearDown() override {
    close();
    Clock::install(nullptr);
  }
  // Takes things down in the reverse of the order open() builds them: the host was made from the
  // window, and the window was given a bare pointer to the editor. Calling it with nothing open
  // does nothing.
  void close() {
    // Nothing the test did made the page warn.
    if (window) EXPECT_TRUE(window->loaded());
    host.reset();
    window.reset();
    editor.reset();
  }

  // Closes the page before, so a test may call it in a loop. It does not reset saved, removed,
  // closes or answer, and a loop that counts them clears them itself. A row with an id is a stored
  // record and shows Delete, while the default empty row is a new one. A failed ASSERT in here
  // leaves only this helper, not the test.
  void open(QSize size, Json row = Json::object(), std::vector<FormFieldSpec> specs = dishFields()) {
    close();
    auto form = std::make_unique<FormModel>(std::move(specs));
    form->load(std::move(row));
    // The row is logged before the sleep, so a test sees it in saved while the write is still
    // pending. The answer is read only after the sleep, so whatever is set by the time the clock
    // has moved 50 ms is what the form gets.
    form->setSaver([this](Json sent) -> QCoro::Task<RowWriteOutcome> {
      saved.push_back(sent);
      co_await Clock::instance().sleep(50);
      co_return answer;
    });
    // Unlike the saver it never sleeps, so a removal ends without any clock advance.
    form->setRemover([this](QString id) -> QCoro::Task<RowWriteOutcome> {
      removed.push_back(id);
      co_return RowWriteOutcome::storedAs(Json::object());
    });
    FormEditor::Options options;
    options.newTitleKey = QStringLiteral("formsAdd");
    options.editTitleKey = QStringLiteral("formsSave");
    // Looked up at the moment of asking, since the host is built after the editor: close() has
    // just reset it, so a pointer taken here would be null.
    options.dialogs = [this]() -> KitDialogHost* { return host.get(); };
    // Only counts. The window stays up after the editor has asked to close, which lets a test go
    // on looking at the page.
    options.close = [this] { ++closes; };
    editor = std::make_unique<FormEditor>(std::move(form), std::move(options));
    // The window gets a bare pointer, and the fixture keeps ownership of the editor. The editor
    // must therefore exist before the window and outlive it.
    window = std::make_unique<ScreenWindow>(kEditorPage, QStringLiteral("editor"), editor.get(), size);
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
  }

  // Each field's item is found by the key from its spec, so "price" is looked up as
  // "formField_price".
  QQuickItem* fieldItem(const char* key) const { return window->item(QStringLiteral("formField_") + key); }
  // The error shown under a field, by the kit's input or by the field itself.
  QString shownError(const char* key) const {
    // The first visible text of the three names wins. Hidden ones are passed over by namedIn, so
    // an error item that exists but is not drawn reads as no error.
    for (const char* name : {"fieldMessage", "dropdownError", "formFieldError"}) {
      if (QQuickItem* text = namedIn(fieldItem(key), name)) return text->property("text").toString();
    }
    return {};
  }
  // Adds to what the box already holds, since the keys land at the end after the tap: "0" typed
  // into a price of 2 gives 20, and "y" after "Soup" gives "Soupy". An input that is not found
  // ends this helper, not the test.
  void type(const char* key, const QString& text) {
    QQuickItem* input = namedIn(fieldItem(key), "fieldInput");
    ASSERT_TRUE(input) << key;
    window->tap(input);
    typeKeys(window->view(), text);
  }
  // Runs the queued events once and leaves the fake clock alone, so a save that sleeps is still
  // pending afterwards.
  void settle() { QCoreApplication::processEvents(); }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::unique_ptr<FormEditor> editor;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  // Stays as set when the page is opened again, so a refusal set for one pass also answers the
  // next until it is replaced.
  RowWriteOutcome answer = RowWriteOutcome::storedAs(Json::object());
  std::vector<Json> saved;
  std::vector<QString> removed;
  int closes = 0;
};

// Follows one record from the keys to the saver: the text "4.5" arrives as the number 4.5, the
// second entry as its id "9" and the switched flag as "1". The page may ask to close only once the
// write has answered.
TEST_F(EditorPageTest, WhatIsTypedAndChosenIsSavedAndThePageCloses) {
  for (const QSize size : {kPortrait, kLandscape}) {
    saved.clear();
    closes = 0;
    open(size);
    EXPECT_EQ(window->text(QStringLiteral("editorTitle")), "Add");
    EXPECT_FALSE(window->shows(QStringLiteral("editorDelete"))) << "a new record has nothing to delete";

    type("name", QStringLiteral("Borscht"));
    EXPECT_EQ(editor->form()->field(QStringLiteral("name"))->text(), "Borscht");
    type("price", QStringLiteral("4.5"));
    window->tap(namedIn(fieldItem("category"), "dropdownFace"));
    // Searched from the window's content item and not from the field, so the entries are found
    // wherever the open list is placed in the tree.
    const QList<QQuickItem*> entries =
        namedUnder(window->view().contentItem(), QStringLiteral("dropdownEntry"));
    // An ASSERT, because entries[1] below would be out of range with fewer entries.
    ASSERT_EQ(entries.size(), 2) << size.width();
    window->tap(entries[1]);
    window->tap(namedIn(fieldItem("active"), "switchTrack"));
    EXPECT_EQ(editor->form()->field(QStringLiteral("category"))->choiceIndex(), 1);

    ASSERT_TRUE(window->tap(QStringLiteral("editorSave")));
    settle();
    // The clock has not moved, so the saver has logged the row and now sleeps. The checks down to
    // closes being 0 look at the page in that state.
    ASSERT_EQ(saved.size(), 1u) << size.width();
    EXPECT_EQ(saved[0]["name"], "Borscht");
    EXPECT_EQ(saved[0]["price"], 4.5);
    EXPECT_EQ(saved[0]["category"], "9");
    EXPECT_EQ(saved[0]["active"], "1");
    // While it stores, Save turns and takes no tap.
    EXPECT_TRUE(window->shows(QStringLiteral("editorSaving")));
    EXPECT_TRUE(window->item(QStringLiteral("editorSave"))->property("effectiveDisabled").toBool());
    EXPECT_EQ(closes, 0);
    // Exactly the saver's sleep. The continuation then takes the stored answer and settle() lets
    // the page react to it.
    clock->advance(50);
    settle();
    EXPECT_EQ(closes, 1) << size.width();
  }
}

// A choice with a search box: typing keeps the entries whose name holds the
// text whatever its case, a tap chooses among those by the entry itself,
// and the list opens again with the box empty.
TEST_F(EditorPageTest, TheChoiceSearchBoxNarrowsTheListAndEmptiesAsTheListCloses) {
  std::vector<FormFieldSpec> specs = dishFields();
  // With this key the choice gets its search box, which the plain dish form leaves out.
  specs[2].searchHintKey = QStringLiteral("itemsSearchCategory");
  specs[2].choices = {{QStringLiteral("7"), QStringLiteral("Soups")},
                      {QStringLiteral("9"), QStringLiteral("Drinks")},
                      {QStringLiteral("11"), QStringLiteral("Soft drinks")}};
  open(kPortrait, Json::object(), specs);
  window->tap(namedIn(fieldItem("category"), "dropdownFace"));
  // value(0) gives null for an empty list, where first() would assert, so a missing box fails the
  // check below instead of stopping the program.
  QQuickItem* search = namedUnder(window->view().contentItem(), QStringLiteral("dropdownSearch")).value(0);
  ASSERT_TRUE(search);
  EXPECT_TRUE(search->isVisible());
  window->tap(search);
  // Capitals against "Drinks" and "Soft drinks": both must stay, the second matching in the middle
  // of its text, and "Soups" must go.
  typeKeys(window->view(), QStringLiteral("DRINK"));
  settle();
  QList<QQuickItem*> entries = namedUnder(window->view().contentItem(), QStringLiteral("dropdownEntry"));
  QStringList shown;
  for (QQuickItem* entry : entries) shown << entry->property("text").toString();
  EXPECT_EQ(shown, (QStringList{"Drinks", "Soft drinks"}));
  ASSERT_EQ(entries.size(), 2);
  // Row 1 of the narrowed list is entry 2 of the full one. A choice made by row number would pick
  // "9", so "11" shows that the entry itself was used.
  window->tap(entries[1]);
  EXPECT_EQ(editor->form()->field(QStringLiteral("category"))->chosenIds(), QStringList{"11"});

  window->tap(namedIn(fieldItem("category"), "dropdownFace"));
  settle();
  // Looked up afresh, because the item found during the first opening need not be the one the list
  // shows now.
  search = namedUnder(window->view().contentItem(), QStringLiteral("dropdownSearch")).value(0);
  ASSERT_TRUE(search);
  EXPECT_EQ(search->property("text").toString(), "");
  EXPECT_EQ(namedUnder(window->view().contentItem(), QStringLiteral("dropdownEntry")).size(), 3);

  // The same filter called without a page: an empty text gives the list back unchanged, "ou" is
  // found only in "Soups", and "tea" is in neither entry, which gives an empty list and not the
  // full one.
  KitFields* fields = KitFields::create(nullptr, nullptr);
  const QVariantList all = {QVariantMap{{"value", 0}, {"text", "Soups"}}, QVariantMap{{"value", 1}, {"text", "Drinks"}}};
  EXPECT_EQ(fields->filteredEntries(all, QString()), all);
  EXPECT_EQ(fields->filteredEntries(all, QStringLiteral("ou")), QVariantList{all[0]});
  EXPECT_TRUE(fields->filteredEntries(all, QStringLiteral("tea")).isEmpty());
}

// Each kind takes the kit's input for it; a hidden field is not drawn.
TEST_F(EditorPageTest, EachKindTakesItsInput) {
  // The position in this table makes the field's key, so Text is f0 and Flag is f10. The second
  // column is the object name of the input expected inside that field.
  const struct {
    FormField::Kind kind;
    const char* input;
  } kinds[] = {
      {FormField::Kind::Text, "formFieldText"},     {FormField::Kind::Number, "formFieldText"},
      {FormField::Kind::Money, "formFieldText"},    {FormField::Kind::Quantity, "formFieldText"},
      {FormField::Kind::Date, "formFieldText"},     {FormField::Kind::Time, "formFieldText"},
      {FormField::Kind::Colour, "formFieldText"},   {FormField::Kind::Picture, "formFieldText"},
      {FormField::Kind::Choice, "formFieldChoice"}, {FormField::Kind::MultiChoice, "formFieldChecks"},
      {FormField::Kind::Flag, "formFieldSwitch"},
  };
  std::vector<FormFieldSpec> specs;
  for (const auto& k : kinds) {
    FormFieldSpec spec;
    // size() is read before the push below, so the first key is f0 and the keys match the table's
    // indexes.
    spec.key = QStringLiteral("f%1").arg(specs.size());
    spec.kind = k.kind;
    spec.labelKey = QStringLiteral("callMeName");
    // Every kind is given choices, which keeps the loop free of branches. The text kinds must
    // still draw formFieldText.
    spec.choices = {{QStringLiteral("a"), QStringLiteral("Hall")},
                    {QStringLiteral("b"), QStringLiteral("Bar")}};
    specs.push_back(std::move(spec));
  }
  // Comes after the table's fields, so it shifts none of their keys.
  FormFieldSpec hidden;
  hidden.key = QStringLiteral("hidden");
  hidden.visible = false;
  specs.push_back(std::move(hidden));
  open(kLandscape, Json::object(), std::move(specs));
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    // Kept in a named variable, since constData() points into it and is used until the end of the
    // pass.
    const QByteArray key = "f" + QByteArray::number(static_cast<int>(i));
    QQuickItem* field = fieldItem(key.constData());
    ASSERT_TRUE(shown(field)) << key.constData();
    EXPECT_TRUE(namedIn(field, kinds[i].input)) << key.constData();
  }
  EXPECT_FALSE(shown(fieldItem("hidden")));
}

// What the field shapes is written back into the box; what it keeps as
// typed leaves the cursor where it was. Checks and a colour's swatch follow
// the field.
TEST_F(EditorPageTest, TheBoxesShowWhatTheFieldsKeep) {
  // Three ways a box follows its field: the date is reshaped, the name stays as typed, and the
  // ticks and the swatch are drawn from the field's value. The name keeps the default kind.
  std::vector<FormFieldSpec> specs(4);
  specs[0].key = QStringLiteral("day");
  specs[0].kind = FormField::Kind::Date;
  specs[1].key = QStringLiteral("name");
  specs[2].key = QStringLiteral("rooms");
  specs[2].kind = FormField::Kind::MultiChoice;
  specs[2].choices = {{QStringLiteral("1"), QStringLiteral("Hall")},
                      {QStringLiteral("2"), QStringLiteral("Bar")},
                      {QStringLiteral("3"), QStringLiteral("Yard")}};
  specs[3].key = QStringLiteral("tint");
  specs[3].kind = FormField::Kind::Colour;
  for (FormFieldSpec& spec : specs) spec.labelKey = QStringLiteral("callMeName");
  // "rooms" holds the id "3", so the third box starts ticked. "day" and "tint" are absent from the
  // row and start empty.
  open(kPortrait, {{"id", 4}, {"name", "Sop"}, {"rooms", "3"}}, std::move(specs));

  // Eight digits typed without separators come back as 2026-04-02, in the box and in the field
  // alike.
  type("day", QStringLiteral("20260402"));
  EXPECT_EQ(namedIn(fieldItem("day"), "fieldInput")->property("text").toString(), "2026-04-02");
  EXPECT_EQ(editor->form()->field(QStringLiteral("day"))->text(), "2026-04-02");
  EXPECT_EQ(shownError("day"), "");

  QQuickItem* name = namedIn(fieldItem("name"), "fieldInput");
  window->tap(name);
  // Puts the cursor between "So" and "p". The "u" makes "Soup" and the cursor must stand at 3; had
  // the text been written back whole, the cursor could have jumped to the end, at 4.
  name->setProperty("cursorPosition", 2);
  typeKeys(window->view(), QStringLiteral("u"));
  EXPECT_EQ(editor->form()->field(QStringLiteral("name"))->text(), "Soup");
  EXPECT_EQ(name->property("cursorPosition").toInt(), 3);

  const QList<QQuickItem*> checks = namedUnder(fieldItem("rooms"), QStringLiteral("formFieldCheckBox"));
  ASSERT_EQ(checks.size(), 3);
  EXPECT_EQ(checks[2]->property("value").toInt(), 1) << "the loaded choice is checked";
  // The first tap ticks "1" and the second unticks the loaded "3", so just "1" is left.
  window->tap(checks[0]);
  window->tap(checks[2]);
  EXPECT_EQ(editor->form()->field(QStringLiteral("rooms"))->chosenIds(), QStringList{"1"});
  EXPECT_EQ(checks[0]->property("value").toInt(), 1);
  EXPECT_EQ(checks[2]->property("value").toInt(), 0);

  QQuickItem* swatch = namedIn(fieldItem("tint"), "formFieldSwatch");
  ASSERT_TRUE(swatch);
  // Five hex digits after the # do not form a colour, so the swatch may not be red yet.
  type("tint", QStringLiteral("#FF000"));
  EXPECT_NE(swatch->property("color").value<QColor>(), QColor(Qt::red)) << "no colour yet";
  // Typed without another tap, because the box still has the focus and the cursor stands at its
  // end. The sixth digit makes #FF0000.
  typeKeys(window->view(), QStringLiteral("0"));
  EXPECT_EQ(swatch->property("color").value<QColor>(), QColor(Qt::red));
}

// A field that was edited shows its error at once, while an untouched one stays quiet until Save
// is tried. Save then marks what is wrong, shows the banner and never reaches the saver, so no
// clock advance is needed here.
TEST_F(EditorPageTest, ErrorsShowOnTheirFieldsOnlyAfterASaveWasTried) {
  open(kPortrait);
  // Below the minimum of 0 the dish form sets, hence "At least 0".
  type("price", QStringLiteral("-5"));
  EXPECT_EQ(shownError("price"), "At least 0") << "an edited field shows its error at once";
  EXPECT_EQ(shownError("name"), "") << "an untouched field keeps quiet";

  window->tap(QStringLiteral("editorSave"));
  settle();
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(shownError("name"), "This field is required");
  EXPECT_TRUE(window->shows(QStringLiteral("editorError")));
  EXPECT_EQ(window->text(QStringLiteral("editorErrorText")), "Check the marked fields");
  EXPECT_EQ(closes, 0);
  // The mark of a required field depends on the spec and not on the error: name and price are both
  // in error here, but only name carries the mark.
  EXPECT_TRUE(shown(namedIn(fieldItem("name"), "formFieldRequired")));
  EXPECT_FALSE(shown(namedIn(fieldItem("price"), "formFieldRequired")));
}

// Wordings written for pages without the mark carry a star of their own
// ("Name *"): beside the red mark it is dropped, so the label reads once.
TEST_F(EditorPageTest, ALabelWithItsOwnStarShowsOneMark) {
  std::vector<FormFieldSpec> specs = dishFields();
  // The two labels end in the same star and differ in what the spec requires. Name is required, so
  // its own star goes and the red mark stands alone; Percent is not, so its text is left untouched
  // and no mark replaces the star.
  specs[0].labelKey = QStringLiteral("requiredNameTitle");  // "Name *"
  specs[1].labelKey = QStringLiteral("requriedPercentTitle");  // "Percent *", not required here
  open(kPortrait, Json::object(), specs);
  const auto label = [this](const char* field) {
    return namedIn(fieldItem(field), "formFieldLabel")->property("text").toString();
  };
  EXPECT_EQ(label("name"), "Name");
  EXPECT_TRUE(shown(namedIn(fieldItem("name"), "formFieldRequired")));
  EXPECT_EQ(label("price"), "Percent *") << "a field the form does not require keeps its wording";
  EXPECT_EQ(label("category"), "Select category");
}

// Errors under the fields and the banner come without moving a field: the
// next tap lands on the field it was aimed at.
TEST_F(EditorPageTest, AnErrorOrTheBannerMovesNoField) {
  for (const QSize size : {kPortrait, kLandscape}) {
    SCOPED_TRACE(size.width() > size.height() ? "landscape" : "portrait");
    open(size);
    // Scene positions, so a shift of any parent shows up too. An item that does not exist counts
    // as (-1, -1), which keeps both lists the same length. This is a new record, so Delete is
    // looked up but is not on show.
    const auto places = [this] {
      std::vector<QPointF> at;
      for (const char* key : {"name", "price", "category", "active"}) {
        QQuickItem* field = fieldItem(key);
        at.push_back(field ? field->mapToScene(QPointF(0, 0)) : QPointF(-1, -1));
      }
      QQuickItem* remove = window->item(QStringLiteral("editorDelete"));
      at.push_back(remove ? remove->mapToScene(QPointF(0, 0)) : QPointF(-1, -1));
      return at;
    };
    const std::vector<QPointF> before = places();
    type("price", QStringLiteral("-5"));
    window->tap(QStringLiteral("editorSave"));
    settle();
    // These three must hold first. Without the errors and the banner on the page, equal positions
    // would prove nothing.
    ASSERT_EQ(shownError("name"), "This field is required");
    ASSERT_EQ(shownError("price"), "At least 0");
    ASSERT_TRUE(window->shows(QStringLiteral("editorError")));
    EXPECT_EQ(places(), before);
  }
}

// A refusal shown under ticks (an employee saved without a right) moves
// neither the fields below them nor Delete at the foot of the form.
TEST_F(EditorPageTest, ARefusalUnderTicksMovesNothingBelowThem) {
  std::vector<FormFieldSpec> specs = dishFields();
  FormFieldSpec taxes;
  taxes.key = QStringLiteral("taxes");
  taxes.kind = FormField::Kind::MultiChoice;
  taxes.labelKey = QStringLiteral("reportsContentTaxes");
  taxes.choices = {{QStringLiteral("1"), QStringLiteral("VAT")}, {QStringLiteral("2"), QStringLiteral("City tax")}};
  // Goes between price and category, so category, active and Delete all come after the ticks and
  // would be pushed down by a line that took new room.
  specs.insert(specs.begin() + 2, std::move(taxes));
  for (const QSize size : {kPortrait, kLandscape}) {
    SCOPED_TRACE(size.width() > size.height() ? "landscape" : "portrait");
    // The specs are passed as a copy, because the second pass of the loop needs them again.
    open(size, {{"id", 3}, {"name", "Soup"}, {"price", 4}}, specs);
    // Names the column "taxes", which brings the text under the ticks instead of into the banner.
    answer = RowWriteOutcome::refused(QStringLiteral("Please select at least one right for the employee!"),
                                      QStringLiteral("taxes"));
    const auto places = [this] {
      // Where the positioners put them before the next frame.
      window->view().update();
      // Real milliseconds for a frame to be drawn, as the layout may settle only then. The fake
      // clock does not move here, so this wait cannot finish a save.
      QTest::qWait(50);
      std::vector<QPointF> at;
      for (const char* key : {"category", "active"}) at.push_back(fieldItem(key)->mapToScene(QPointF(0, 0)));
      at.push_back(window->item(QStringLiteral("editorDelete"))->mapToScene(QPointF(0, 0)));
      return at;
    };
    // The lambda above uses Delete's item without a null check, so it has to be there before the
    // first call.
    ASSERT_TRUE(window->shows(QStringLiteral("editorDelete")));
    const std::vector<QPointF> before = places();
    ASSERT_TRUE(window->tap(QStringLiteral("editorSave")));
    // Ends the save's 50 ms sleep, and the refusal reaches the form only after that.
    clock->advance(50);
    settle();
    ASSERT_EQ(shownError("taxes"), "Please select at least one right for the employee!");
    EXPECT_EQ(places(), before);
  }
}

// A percent box keeps of what is typed its leading digits and one point,
// and shows that in place of what was typed; its error under the box moves
// none of the switches below it.
TEST_F(EditorPageTest, APercentKeepsItsLeadingDigitsAndItsErrorMovesNoSwitch) {
  std::vector<FormFieldSpec> specs(3);
  specs[0].key = QStringLiteral("value");
  specs[0].kind = FormField::Kind::Percent;
  specs[1].key = QStringLiteral("active");
  specs[1].kind = FormField::Kind::Flag;
  specs[2].key = QStringLiteral("included");
  specs[2].kind = FormField::Kind::Flag;
  for (FormFieldSpec& spec : specs) spec.labelKey = QStringLiteral("callMeName");
  // Columns are the keys typed, the text kept and the error. In "a1" the letter is dropped and the
  // digit after it still counts; in "1.2.3" the second point is dropped, giving 1.23. "150x" keeps
  // 150 although it is over the limit, so the number stays readable beside its error.
  const struct {
    const char* typed;
    const char* kept;
    const char* error;
  } cases[] = {
      // Typed key by key: a key the box does not keep is dropped at once.
      {"12a", "12", ""},   {"a1", "1", ""},       {"1.2.3", "1.23", ""},
      {"7.25", "7.25", ""}, {"150x", "150", "At most 100"}, {"12.5%", "12.5", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new page for each case, so no text or error is carried over. The specs are copied for the
    // same reason as the loop: each case needs them whole.
    open(kPortrait, {{"id", 2}, {"value", ""}}, specs);
    const auto places = [this] {
      std::vector<QPointF> at;
      for (const char* key : {"active", "included"}) at.push_back(fieldItem(key)->mapToScene(QPointF(0, 0)));
      return at;
    };
    const std::vector<QPointF> before = places();
    type("value", QString::fromLatin1(c.typed));
    EXPECT_EQ(namedIn(fieldItem("value"), "fieldInput")->property("text").toString(), c.kept);
    // Box and field are checked apart, since a box that still showed the dropped key could sit
    // over a correct field.
    EXPECT_EQ(editor->form()->field(QStringLiteral("value"))->text(), c.kept);
    EXPECT_EQ(shownError("value"), c.error);
    EXPECT_EQ(places(), before);
  }
}

// Scrolled to the end of a form taller than its window, the banner that
// comes and goes with the marks moves no field either: the room it took
// stays under the fields.
TEST_F(EditorPageTest, TheBannerMovesNoFieldAtTheEndOfALongForm) {
  // Only 300 high, so that the four fields do not fit and the form has to scroll.
  open(QSize(600, 300));
  QQuickItem* fields = window->item(QStringLiteral("editorFields"));
  ASSERT_NE(fields, nullptr);
  const auto places = [this] {
    std::vector<QPointF> at;
    for (const char* key : {"name", "price", "category", "active"}) at.push_back(fieldItem(key)->mapToScene(QPointF(0, 0)));
    return at;
  };
  // The last position of a flickable is contentHeight - height + bottomMargin: content of 500 in a
  // view of 200 with a margin of 40 ends at contentY 340. The margin must be counted, or the view
  // would stop short of the end.
  const auto scrollToEnd = [fields] {
    fields->setProperty("contentY", fields->property("contentHeight").toReal() - fields->height() +
                                        fields->property("bottomMargin").toReal());
    QCoreApplication::processEvents();
  };
  // If everything fitted, the end would also be the top and the test would not reach the case it
  // is about.
  ASSERT_GT(fields->property("contentHeight").toReal(), fields->height()) << "the form scrolls";
  scrollToEnd();
  const std::vector<QPointF> atEnd = places();
  // The name is required and empty, so this save fails at once and brings up the banner.
  window->tap(QStringLiteral("editorSave"));
  settle();
  ASSERT_TRUE(window->shows(QStringLiteral("editorError")));
  EXPECT_EQ(places(), atEnd) << "the banner came";
  // The end may lie elsewhere once the banner is up, so the view is scrolled again before the
  // second set of positions is taken.
  scrollToEnd();
  const std::vector<QPointF> withBanner = places();
  // Set in the model and not typed, since a tap on the field or a change of focus might scroll the
  // form by itself.
  editor->form()->field(QStringLiteral("name"))->setText(QStringLiteral("Soup"));
  settle();
  ASSERT_FALSE(window->shows(QStringLiteral("editorError")));
  EXPECT_EQ(places(), withBanner) << "the banner went";
}

// The banner asking to check the marked fields follows the marks: it stays
// while one is left and goes with the last; a refusal from the server is no
// mark and stays while the operator edits.
TEST_F(EditorPageTest, TheCheckBannerGoesWithTheLastMarkedField) {
  std::vector<FormFieldSpec> specs = dishFields();
  // Turns the price into a second required text field and takes away its minimum, so two fields
  // can be marked at the same time.
  specs[1].kind = FormField::Kind::Text;
  specs[1].key = QStringLiteral("code");
  specs[1].required = true;
  specs[1].minimum.reset();
  open(kLandscape, Json::object(), std::move(specs));
  // Gives the banner's text, or an empty string while it is hidden, so that one comparison covers
  // both its visibility and its wording.
  const auto banner = [this] {
    return window->shows(QStringLiteral("editorError")) ? window->text(QStringLiteral("editorErrorText"))
                                                        : QString();
  };
  const QString check = QStringLiteral("Check the marked fields");

  window->tap(QStringLiteral("editorSave"));
  settle();
  EXPECT_EQ(banner(), check) << "both fields empty";
  type("name", QStringLiteral("Soup"));
  EXPECT_EQ(shownError("code"), "This field is required");
  EXPECT_EQ(banner(), check) << "one field still marked";
  type("code", QStringLiteral("S1"));
  // No save comes between: the edit alone clears the last mark, and the banner goes with it.
  EXPECT_EQ(banner(), "") << "no field marked";

  QQuickItem* code = namedIn(fieldItem("code"), "fieldInput");
  window->tap(code);
  // Two presses empty "S1" again, which marks the field but is not yet a failed save. The banner
  // is checked only after Save below.
  QTest::keyClick(&window->view(), Qt::Key_Backspace);
  QTest::keyClick(&window->view(), Qt::Key_Backspace);
  EXPECT_EQ(shownError("code"), "This field is required");
  window->tap(QStringLiteral("editorSave"));
  settle();
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(banner(), check) << "the next failed save";

  type("code", QStringLiteral("S2"));
  EXPECT_EQ(banner(), "");
  // Names no column, and its text holds none of the keys name, code, category or active, so it
  // belongs in the banner.
  answer = RowWriteOutcome::refused(QStringLiteral("Server is busy"));
  window->tap(QStringLiteral("editorSave"));
  clock->advance(50);
  settle();
  // The saves tried with an empty field never reached the saver, so this is the first row it was
  // handed.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(banner(), "Server is busy");
  // "Soups" is valid, so no field is marked at this point; the banner stays because it came from
  // the answer and not from a mark.
  type("name", QStringLiteral("s"));
  EXPECT_EQ(banner(), "Server is busy") << "an edit does not answer the server";
}

// A refusal can find its field in two ways, by the column given with it or by a field key within
// its text, as "name" in "duplicate name". When neither leads to a field it goes to the banner,
// and in all three cases the page stays open.
TEST_F(EditorPageTest, ARefusalShowsOnTheFieldItNamesElseInTheBanner) {
  const struct {
    const char* name;
    RowWriteOutcome refusal;
    const char* field;  // where it shows; null for the banner
  } cases[] = {
      {"named column", RowWriteOutcome::refused(QStringLiteral("Price is too high"), QStringLiteral("price")),
       "price"},
      {"column in the text", RowWriteOutcome::refused(QStringLiteral("duplicate name")), "name"},
      {"no column", RowWriteOutcome::refused(QStringLiteral("Server is busy")), nullptr},
  };
  for (const auto& c : cases) {
    saved.clear();
    answer = c.refusal;
    // A whole stored row, with the category as the number 7 and the flag as a boolean, as opposed
    // to the text ids used in the spec.
    open(kLandscape, {{"id", 3}, {"name", "Soup"}, {"price", 2}, {"category", 7}, {"active", true}});
    EXPECT_EQ(window->text(QStringLiteral("editorTitle")), "Save") << "a stored record's title";
    // Lands after the loaded 2 and makes 20. The row handed on must hold the number 20 and not a
    // text.
    type("price", QStringLiteral("0"));
    window->tap(QStringLiteral("editorSave"));
    clock->advance(50);
    settle();
    ASSERT_EQ(saved.size(), 1u) << c.name;
    EXPECT_EQ(saved[0]["price"], 20) << "a number column stays a number";
    EXPECT_EQ(closes, 0) << c.name;
    const QString text = c.refusal.refusal;
    // The text has one place only: when it shows under a field the banner stays hidden.
    if (c.field) {
      EXPECT_EQ(shownError(c.field), text) << c.name;
      EXPECT_FALSE(window->shows(QStringLiteral("editorError"))) << c.name;
    } else {
      EXPECT_EQ(window->text(QStringLiteral("editorErrorText")), text) << c.name;
      EXPECT_TRUE(window->shows(QStringLiteral("editorError"))) << c.name;
    }
  }
}

// Cancel on an unchanged form closes without a question. After an edit it raises one through the
// host, and just the accepted question closes the page. The loaded "active": false must not count
// as a change by itself.
TEST_F(EditorPageTest, CancelAsksThroughTheHostOnlyWhenSomethingChanged) {
  open(kPortrait, {{"id", 3}, {"name", "Soup"}, {"active", false}});
  window->tap(QStringLiteral("editorCancel"));
  EXPECT_EQ(closes, 1) << "a clean form closes at once";
  EXPECT_TRUE(host->raised.empty());

  closes = 0;
  // Opening again also makes a new host, so its raised list starts empty.
  open(kPortrait, {{"id", 3}, {"name", "Soup"}, {"active", false}});
  type("name", QStringLiteral("y"));
  // The hardware back and Escape are Cancel too.
  QTest::keyClick(&window->view(), Qt::Key_Escape);
  ASSERT_EQ(host->raised.size(), 1u);
  EXPECT_TRUE(qobject_cast<KitConfirmDialog*>(host->raised[0].get()));
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(editor->asking());
  EXPECT_TRUE(window->shows(QStringLiteral("editorAsking"))) << "the page holds its taps while it asks";
  // Refuses to leave: the page must be usable again with the typed "Soupy" intact, and a later
  // Cancel must be able to ask once more.
  window->tapItem(window->raisedItem(QStringLiteral("kitConfirmCancel")));
  EXPECT_EQ(closes, 0) << "keep editing";
  EXPECT_EQ(editor->form()->field(QStringLiteral("name"))->text(), "Soupy");

  window->tap(QStringLiteral("editorCancel"));
  // The list keeps the question that was already answered, so the second one makes two.
  ASSERT_EQ(host->raised.size(), 2u);
  window->tapItem(window->raisedItem(QStringLiteral("kitConfirmAccept")));
  EXPECT_EQ(closes, 1);
}

// A host may answer its question inside raise (a window that answers at
// once): Keep editing leaves the editor free to ask again, and a Discard
// then closes it.
TEST(FormEditorQuestionTest, AQuestionAnsweredAtOnceLeavesTheEditorFreeToAskAgain) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // Answers before raise() returns, so the editor hears cancel or confirm while it is still inside
  // its own call. An editor that marked itself as asking only after raise() would stay in that
  // state for good.
  struct AnsweringHost : KitDialogHost {
    bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
      auto* question = qobject_cast<KitConfirmDialog*>(dialog.get());
      // Any other dialog is turned down and not counted, so raised counts just the questions.
      if (!question) return false;
      ++raised;
      if (discard) {
        question->confirm();
      } else {
        question->cancel();
      }
      return true;
    }
    int raised = 0;
    bool discard = false;
  } host;
  auto form = std::make_unique<FormModel>(dishFields());
  form->load(Json{{"id", 3}, {"name", "Soup"}});
  // Makes the form differ from the row it loaded; a clean one would close without asking.
  form->field(QStringLiteral("name"))->setText(QStringLiteral("Soupy"));
  int closes = 0;
  FormEditor::Options options;
  // Both lambdas refer to locals of this test, which are declared before the editor and so outlive
  // it.
  options.dialogs = [&host]() -> KitDialogHost* { return &host; };
  options.close = [&closes] { ++closes; };
  FormEditor editor(std::move(form), std::move(options));

  editor.cancel();
  EXPECT_EQ(host.raised, 1);
  EXPECT_EQ(closes, 0) << "keep editing";
  // The state a second cancel depends on. If the editor still took itself to be asking, the next
  // call would not raise another question.
  EXPECT_FALSE(editor.asking());
  host.discard = true;
  editor.cancel();
  EXPECT_EQ(host.raised, 2) << "asked again";
  EXPECT_EQ(closes, 1);
}

// A late answer that stored is news, told in the kit's informational
// colours; a failure keeps the error colours.
TEST_F(EditorPageTest, TheBannerTellsNewsInTheInformationalColoursAndFailuresInTheErrorOnes) {
  const VelmarColorScheme colors = VelmarTheme::themeData().kitColors;
  // With equal backgrounds the two cases below could not be told apart, so the test stops here in
  // that event.
  ASSERT_NE(colors.secondaryContainer, colors.errorContainer);
  const struct {
    const char* what;
    bool notice;
    QColor back;
    QColor letters;
  } cases[] = {
      {"a save stored late", true, colors.secondaryContainer, colors.onSecondaryContainer},
      {"a failure", false, colors.errorContainer, colors.onErrorContainer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(kPortrait, {{"id", 3}, {"name", "Soup"}});
    // The same text and the same banner item in both cases; the second argument alone decides the
    // colours.
    editor->form()->tell(QStringLiteral("Told"), c.notice);
    ASSERT_TRUE(window->shows(QStringLiteral("editorError")));
    EXPECT_EQ(window->text(QStringLiteral("editorErrorText")), "Told");
    EXPECT_EQ(window->item(QStringLiteral("editorError"))->property("color").value<QColor>(), c.back);
    EXPECT_EQ(window->item(QStringLiteral("editorErrorText"))->property("color").value<QColor>(), c.letters);
  }
  // A refusal after news is a failure again.
  editor->form()->tell(QStringLiteral("Told"), true);
  // No field is named, so the refusal replaces the news in the banner, and the error background
  // must come back with it.
  answer = RowWriteOutcome::refused(QStringLiteral("Server is busy"));
  type("name", QStringLiteral("y"));
  window->tap(QStringLiteral("editorSave"));
  clock->advance(50);
  settle();
  EXPECT_EQ(window->text(QStringLiteral("editorErrorText")), "Server is busy");
  EXPECT_EQ(window->item(QStringLiteral("editorError"))->property("color").value<QColor>(), colors.errorContainer);
}

// Every editor asks this one question before its changes are dropped, in
// each language's own words; only Discard leaves.
TEST(FormLeaveQuestionTest, IsOneQuestionWordedInEachLanguage) {
  struct Words {
    QString title, message, confirm, cancel;
  };
  // Expects left to be 0 on entry, leaves it at 1 and leaves the language it loaded in force. The
  // words are returned as copies, so they can be compared after another language is loaded. A
  // question of the wrong type gives empty words instead of a crash.
  const auto wordsIn = [](const char* language, int& left) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    auto question = std::dynamic_pointer_cast<KitConfirmDialog>(formLeaveQuestion([&left] { ++left; }));
    EXPECT_TRUE(question) << language;
    if (!question) return Words{};
    Words words{question->title(), question->message(), question->confirmText(), question->cancelText()};
    question->cancel();
    EXPECT_EQ(left, 0) << language << ": Keep editing leaves nothing";
    // A new question for the other answer, so that confirm is tried on one that has not been
    // answered yet.
    question = std::dynamic_pointer_cast<KitConfirmDialog>(formLeaveQuestion([&left] { ++left; }));
    question->confirm();
    EXPECT_EQ(left, 1) << language << ": Discard leaves";
    return words;
  };
  int left = 0;
  const Words english = wordsIn("en", left);
  EXPECT_EQ(english.title, "Unsaved changes");
  EXPECT_EQ(english.message, "Leave without saving your changes?");
  EXPECT_EQ(english.confirm, "Discard");
  EXPECT_EQ(english.cancel, "Keep editing");
  for (const char* language : {"es", "kk", "ru", "uz", "zh"}) {
    // The call before left it at 1, and wordsIn() checks for 0 after its cancel.
    left = 0;
    const Words words = wordsIn(language, left);
    // Each wording is set beside its English one. It must not be empty, must not be the bare key,
    // which would start with "forms", and must differ from the English.
    for (const auto& [said, inEnglish] : {std::pair{words.title, english.title}, std::pair{words.message, english.message},
                                          std::pair{words.confirm, english.confirm}, std::pair{words.cancel, english.cancel}}) {
      EXPECT_FALSE(said.isEmpty()) << language;
      EXPECT_FALSE(said.startsWith(QStringLiteral("forms"))) << language << ": a key, not words";
      EXPECT_NE(said, inEnglish) << language << ": left in English";
    }
  }
  // The loaded language is shared by the whole process, so English is put back for the tests that
  // follow.
  AppLocalizations::instance().load(QStringLiteral("en"));
}

// The remover is called only after the question is accepted, and gets the numeric id 3 as the text
// "3". It never sleeps, so settle() is enough to see the page ask to close.
TEST_F(EditorPageTest, DeleteAsksThenRemovesAndCloses) {
  open(kLandscape, {{"id", 3}, {"name", "Soup"}});
  ASSERT_TRUE(window->tap(QStringLiteral("editorDelete")));
  ASSERT_EQ(host->raised.size(), 1u);
  EXPECT_TRUE(removed.empty());
  window->tapItem(window->raisedItem(QStringLiteral("kitConfirmAccept")));
  settle();
  EXPECT_EQ(removed, std::vector<QString>{QStringLiteral("3")});
  EXPECT_EQ(closes, 1);
}

// One column upright, two on a wide page; as a dialog, a sheet along the
// bottom of a narrow upright window and a centred panel otherwise.
TEST_F(EditorPageTest, FieldsAndTheDialogFollowTheWindowsShape) {
  const struct {
    QSize size;
    bool twoColumns;
    bool sheet;
  } cases[] = {{kPortrait, false, true}, {kLandscape, true, false}};
  for (const auto& c : cases) {
    open(c.size);
    const QPointF name = fieldItem("name")->mapToScene({0, 0});
    const QPointF price = fieldItem("price")->mapToScene({0, 0});
    // In two columns price stands to the right of name and not below it; in one column it is below
    // and not to the right. The pair of checks rules out a layout that is neither.
    EXPECT_EQ(price.x() > name.x(), c.twoColumns) << c.size.width();
    EXPECT_EQ(price.y() > name.y(), !c.twoColumns) << c.size.width();

    // Empty options: there is no host to ask and no callback to tell, so a clean cancel simply
    // closes the dialog. The test keeps its own share of it, and can call isOpen() after it has
    // closed.
    auto dialog =
        std::make_shared<FormEditorDialog>(std::make_unique<FormModel>(dishFields()), FormEditor::Options{});
    ASSERT_TRUE(host->raise(dialog));
    QQuickItem* panel = window->raisedItem(QStringLiteral("editorDialogPanel"));
    ASSERT_TRUE(panel);
    const QRectF place(panel->mapToScene({0, 0}), panel->size());
    // A sheet both touches the bottom edge and spans the full width, so at 600 x 1000 its bottom
    // is 1000 and its width 600. The panel must fail at least one of the two.
    EXPECT_EQ(place.bottom() == c.size.height() && place.width() == c.size.width(), c.sheet)
        << c.size.width();
    // Holds for both shapes. The tolerance of 1 leaves room for positions rounded to whole pixels.
    EXPECT_NEAR(place.center().x(), c.size.width() / 2.0, 1);
    // A tap beside the panel is the editor's cancel; a clean one closes.
    QTest::mouseClick(&window->view(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(dialog->isOpen()) << c.size.width();
  }
}

// The record as the reader finds it. Its id stays on this side, and what QML sees is the row type
// below.
struct ListedGuest {
  QString id;
  QString name;
};

// What a delegate receives: the property has to be called name, as the guest delegate requires one
// of that name. Q_GADGET needs moc output, which is why the .moc file is included at the end.
struct ListedGuestRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)

 public:
  QString name;
  bool operator==(const ListedGuestRow&) const = default;
};

// The screen's own row view: the list hands it the row's fields and index.
constexpr const char* kGuestDelegate = R"(import QtQuick
Item {
    id: row
    required property string name
    required property int index
    property int waves: 0
    objectName: "guestRow"
    width: ListView.view.width
    height: 56
    Text { objectName: "guestName"; textFormat: Text.PlainText; text: row.name }
    MouseArea { objectName: "guestWave"; anchors.right: parent.right; width: 48; height: 48; onClicked: row.waves++ }
})";

// A list page over a list machine of guests read from memory: a read takes
// 20 ms on the fake clock, finds the guests whose name holds the search, a
// page of three at a time, and fails while `failing` is set.
class ListPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    Clock::install(clock);
  }
  void TearDown() override {
    // A read still asleep wakes as the clock goes: it goes while the list
    // and the guests it reads are still there.
    Clock::install(nullptr);
    clock.reset();
    close();
  }
  // The window goes first, because it was given bare pointers to the binding and, through the
  // page's property, to the delegate. The list comes last, after the binding that was built on it.
  void close() {
    if (window) EXPECT_TRUE(window->loaded());
    window.reset();
    delegate.reset();
    binding.reset();
    list.reset();
  }

  // Adds to the guests already there and numbers them on from the current count, so a test that
  // opens twice clears guests itself if it wants a fresh list. The page starts its first read
  // during this call, and read() must follow before any row shows.
  void open(QSize size, std::vector<QString> names) {
    close();
    for (const QString& name : names) guests.push_back({QString::number(guests.size() + 1), name});
    ListQuery query;
    query.pageSize = 3;
    list = std::make_shared<RecordList<ListedGuest>>(
        [this](ListQuery asked) -> QCoro::Task<ListPage<ListedGuest>> {
          // Logged before the sleep, so queries counts the reads started, whether or not they have
          // ended. failing and guests are looked at only after the 20 ms.
          queries.push_back(asked);
          co_await Clock::instance().sleep(20);
          if (failing) throw std::runtime_error("disk gone");
          ListPage<ListedGuest> page;
          for (const ListedGuest& guest : guests) {
            // An empty search is contained in every name, so it finds all guests.
            if (guest.name.contains(asked.search, Qt::CaseInsensitive)) page.records.push_back(guest);
          }
          // Worked out before the cut, while the full number is still known: five matches against
          // a limit of 3 give more = true and are then cut to three.
          page.more = static_cast<int>(page.records.size()) > asked.limit();
          if (page.more) page.records.resize(static_cast<std::size_t>(asked.limit()));
          co_return page;
        },
        QStringList{}, nullptr, query);
    binding = std::make_unique<RecordListBinding<ListedGuest, ListedGuestRow>>(
        list, [](const ListedGuest& guest) { return ListedGuestRow{guest.name}; });
    window = std::make_unique<ScreenWindow>(kListPage, QStringLiteral("controller"), binding.get(), size);
    // Needs the window's engine, so it can only be made once the window exists.
    delegate = std::make_unique<QQmlComponent>(window->view().engine());
    delegate->setData(kGuestDelegate, QUrl(QStringLiteral("qrc:/kit_guest_row.qml")));
    // The source is given as text, so it is compiled here, and a mistake in it is reported with
    // its own message.
    ASSERT_TRUE(delegate->isReady()) << delegate->errorString().toStdString();
    QQuickItem* page = window->view().rootObject();
    ASSERT_TRUE(page);
    page->setProperty("delegate", QVariant::fromValue(delegate.get()));
    page->setProperty("titleKey", QStringLiteral("deliveryClientsName"));
    ASSERT_TRUE(window->loaded());
  }
  // Matches the reader's 20 ms sleep exactly. The events run afterwards so that the view can build
  // its rows before a test looks.
  void read() {
    clock->advance(20);
    QCoreApplication::processEvents();
  }
  // Reads what is drawn and not what the list holds, so names on hidden rows are left out.
  QStringList names() const {
    QStringList shown;
    for (QQuickItem* text : namedUnder(window->view().contentItem(), QStringLiteral("guestName")))
      shown << text->property("text").toString();
    return shown;
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::vector<ListedGuest> guests;
  std::vector<ListQuery> queries;
  bool failing = false;
  std::shared_ptr<RecordList<ListedGuest>> list;
  std::unique_ptr<RecordListBinding<ListedGuest, ListedGuestRow>> binding;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<QQmlComponent> delegate;
};

// The search sits beside the title on a landscape page and under it on an
// upright one; either way the rows are the delegate's and a tap opens one.
TEST_F(ListPageTest, ThePageReadsShowsItsRowsAndATapSelectsAndOpensOne) {
  for (const QSize size : {kPortrait, kLandscape}) {
    // Cleared for the second size, because open() appends guests and the count of one query below
    // is per page.
    guests.clear();
    queries.clear();
    open(size, {QStringLiteral("Ana"), QStringLiteral("Bo")});
    ASSERT_EQ(queries.size(), 1u) << "the page asks for its first read";
    EXPECT_TRUE(window->shows(QStringLiteral("listLoading")));
    EXPECT_FALSE(window->shows(QStringLiteral("listRows")));
    read();
    EXPECT_FALSE(window->shows(QStringLiteral("listLoading")));
    EXPECT_EQ(names(), (QStringList{"Ana", "Bo"})) << size.width();
    EXPECT_EQ(window->text(QStringLiteral("listTitle")), "Name");
    const qreal searchY = window->item(QStringLiteral("listSearch"))->mapToScene({0, 0}).y();
    // One comparison for both shapes: near the top, beside the title, on the landscape page only.
    EXPECT_EQ(searchY < 64, size == kLandscape) << size.width();

    // Made anew on each pass, since open() replaces the binding they listen to.
    QSignalSpy opened(binding.get(), &RecordListController::opened);
    QSignalSpy adding(binding.get(), &RecordListController::adding);
    window->tap(window->row(QStringLiteral("listRows"), 1));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toInt(), 1);
    EXPECT_EQ(binding->selected(), 1);
    // A row's own button keeps its tap.
    QQuickItem* second = window->row(QStringLiteral("listRows"), 1);
    // The tap lands on the button inside the row: its own counter rises to 1, and the page must
    // not see a second opening.
    window->tap(namedIn(second, "guestWave"));
    EXPECT_EQ(second->property("waves").toInt(), 1);
    EXPECT_EQ(opened.size(), 1);
    QQuickItem* band = window->item(QStringLiteral("listSelected"));
    ASSERT_TRUE(shown(band));
    // The two y values are compared as they are, without mapping to the scene, so the band has to
    // share the rows' coordinates.
    EXPECT_EQ(band->y(), window->row(QStringLiteral("listRows"), 1)->y());
    EXPECT_TRUE(window->tap(QStringLiteral("listAdd")));
    EXPECT_EQ(adding.size(), 1);
  }
}

// A long list's page may hand rows scrolled out on, hold its rows still
// while one of its own is dragged, and open a tapped row without selecting it.
TEST_F(ListPageTest, APageMayReuseItsRowsHoldThemStillAndOpenWithoutSelecting) {
  open(kLandscape, {QStringLiteral("Ana"), QStringLiteral("Bo")});
  read();
  QQuickItem* page = window->view().rootObject();
  QQuickItem* rows = window->item(QStringLiteral("listRows"));
  // The defaults are checked first, so the opposite values further down show that the page's
  // properties reach the list.
  EXPECT_FALSE(rows->property("reuseItems").toBool()) << "made afresh unless asked";
  EXPECT_TRUE(rows->property("interactive").toBool());
  page->setProperty("reuseRows", true);
  page->setProperty("rowsInteractive", false);
  page->setProperty("selects", false);
  EXPECT_TRUE(rows->property("reuseItems").toBool());
  EXPECT_FALSE(rows->property("interactive").toBool());

  QSignalSpy opened(binding.get(), &RecordListController::opened);
  window->tap(window->row(QStringLiteral("listRows"), 1));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0][0].toInt(), 1);
  QCoreApplication::processEvents();
  // -1 stands for no selection. The tap was reported with its index, and events have run since, so
  // a late selection would show here.
  EXPECT_EQ(binding->selected(), -1);
  EXPECT_FALSE(shown(window->item(QStringLiteral("listSelected"))));
}

// An empty list has two wordings, one for no records at all and one for a search without a match.
// The search goes to the reader only after 300 ms on the fake clock without a key, and takes both
// letters in one query.
TEST_F(ListPageTest, ASearchReachesTheReaderAfterTheQuietTimeAndAnEmptyListSaysWhichEmpty) {
  open(kLandscape, {});
  read();
  EXPECT_EQ(window->text(QStringLiteral("listEmpty")), "Nothing here yet");
  EXPECT_TRUE(window->shows(QStringLiteral("listEmpty")));

  open(kPortrait, {QStringLiteral("Ana"), QStringLiteral("Bo")});
  read();
  window->tap(namedIn(window->item(QStringLiteral("listSearch")), "fieldInput"));
  typeKeys(window->view(), QStringLiteral("zz"));
  // One millisecond short of the quiet time, so the last query is still the first read with its
  // empty search. The next millisecond sends "zz".
  clock->advance(299);
  EXPECT_EQ(queries.back().search, "") << "the search waits for the typing to stop";
  clock->advance(1);
  EXPECT_EQ(queries.back().search, "zz");
  read();
  EXPECT_TRUE(window->shows(QStringLiteral("listEmpty")));
  EXPECT_EQ(window->text(QStringLiteral("listEmpty")), "Nothing found");
}

// The text of the exception thrown by the reader is shown under the title. The flag is cleared
// before Retry, so the second read succeeds and must take the failure off the page.
TEST_F(ListPageTest, AFailedReadSaysWhyAndRetryReadsAgain) {
  failing = true;
  open(kPortrait, {QStringLiteral("Ana")});
  read();
  EXPECT_TRUE(window->shows(QStringLiteral("listFailed")));
  EXPECT_EQ(window->text(QStringLiteral("listFailedTitle")), "Could not load the list");
  EXPECT_EQ(window->text(QStringLiteral("listFailedMessage")), "disk gone");
  failing = false;
  ASSERT_TRUE(window->tap(QStringLiteral("listRetry")));
  read();
  EXPECT_FALSE(window->shows(QStringLiteral("listFailed")));
  EXPECT_EQ(names(), QStringList{"Ana"});
}

TEST_F(ListPageTest, ShowMoreReadsAPageMoreAndAPullPastTheTopReadsAgain) {
  open(kLandscape, {"Ana", "Bo", "Cy", "Di", "Ed"});
  read();
  EXPECT_EQ(names().size(), 3);
  ASSERT_TRUE(window->tap(QStringLiteral("listMore")));
  read();
  // The second read asks for two pages and not for page two: the reader starts from the first
  // guest again, and all five come back in one answer.
  EXPECT_EQ(queries.back().pages, 2);
  EXPECT_EQ(names().size(), 5);
  EXPECT_FALSE(window->shows(QStringLiteral("listMore")));

  const std::size_t before = queries.size();
  QQuickItem* rows = window->item(QStringLiteral("listRows"));
  // Starts 20 pixels below the top edge of the list, in the middle of its width.
  QPoint at = rows->mapToScene({rows->width() / 2, 20}).toPoint();
  QTest::mousePress(&window->view(), Qt::LeftButton, {}, at);
  // Twelve moves of 20 pixels, 240 in all. The drag is made in small steps so that the list takes
  // it as a pull and not as a tap.
  for (int step = 0; step < 12; ++step) {
    at.ry() += 20;
    QTest::mouseMove(&window->view(), at, 16);
  }
  EXPECT_TRUE(window->shows(QStringLiteral("listPull")));
  QTest::mouseRelease(&window->view(), Qt::LeftButton, {}, at, 16);
  // The release alone starts the read. It is logged before the reader's sleep, so the count rises
  // without moving the clock.
  EXPECT_EQ(queries.size(), before + 1);
}

}  // namespace

#include "kit_form_pages_test.moc"
