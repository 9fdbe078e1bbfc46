// The catalogue import on screen: its machine's drops and transitions, the
// preview, the progress card and the error views as the controller shows
// them, the access PIN of each written table before any write, one import at a time, the
// template, the page and the Yorv tab offscreen, and a workbook written by
// openpyxl imported end to end against the simulated back office.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <memory>
#include <optional>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "core/storage/preference_store.h"
#include "data/db/dio_client_errors.h"
#include "data/models/exchange/import_failures.h"
#include "data/repositories/inventory_import_repository.h"
#include "data/sources/exchange/inventory_saving_fixture.h"
#include "data/sources/remote/remote_db.h"
#include "display/inventory/dravon/dravon_inventory_controller.h"
#include "domain/exchange/import_run_gate.h"
#include "display/inventory/import/inventory_import_controller.h"
#include "display/recording_access_pin.h"
#include "display/screen_window.h"
#include "support/openpyxl_runner.h"
#include "support/temp_profile.h"

namespace {

using namespace InventoryExchangeModel;
using ImportStatus = InventoryImportController::Status;

// Holds a call until it is let go.
struct Hold {
  // Once set, later waits pass straight through, so a test that needs a second call to pause has
  // to set this back to false.
  bool released = false;
  QCoro::Task<> until() const {
    while (!released) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
  }
};

// An import repository whose every call the test scripts.
class ScriptedImports : public InventoryImportRepository {
 public:
  // A test or fixture has to set these before the matching call: invoking an empty std::function
  // throws std::bad_function_call.
  std::function<QCoro::Task<>(ExchangeFile, ParseSink)> parse;
  std::function<QCoro::Task<>(ImportDraft, StageSink)> import;
  std::function<QCoro::Task<>(ImportProgressStage, StageSink)> resume;
  // The counters and the kept stage are mutable because the repository's methods are const.
  mutable int parses = 0;
  mutable int imports = 0;
  mutable std::optional<ImportProgressStage> resumedFrom;

  QCoro::Task<> parseFile(ExchangeFile file, ParseSink sink) const override {
    // Counted before the script is awaited, so a call that is still held or ends in an exception
    // counts too.
    ++parses;
    co_await parse(std::move(file), std::move(sink));
  }
  QCoro::Task<> importData(ImportDraft draft, StageSink sink) const override {
    ++imports;
    co_await import(std::move(draft), std::move(sink));
  }
  QCoro::Task<> continueImporting(ImportProgressStage stage, StageSink sink) const override {
    // Copied before the next line moves the stage into the script; after that move its contents
    // could not be relied on.
    resumedFrom = stage;
    co_await resume(std::move(stage), std::move(sink));
  }
};

TaxRate taxRate(const QString& name) { return TaxRate{name, 5, std::nullopt}; }

// Makes `count` new tax rates named "VAT 0", "VAT 1" and so on, and leaves the other kinds empty.
ImportDraft taxesOnly(int count) {
  ImportDraft draft;
  for (int i = 0; i < count; ++i) draft.taxRates.createCandidates.append(taxRate(QStringLiteral("VAT %1").arg(i)));
  return draft;
}

// The fixture's default draft: two new tax rates, one new item and one updated item, four elements
// in two kinds. The expected tiles, access checks and progress rows in several tests are counted
// from these numbers.
ImportDraft itemsAndTaxes() {
  ImportDraft draft = taxesOnly(2);
  Item tea;
  tea.name = QStringLiteral("Tea");
  Item cake;
  cake.name = QStringLiteral("Cake");
  draft.items.createCandidates = {tea};
  draft.items.updateCandidates = {{QStringLiteral("si2"), cake}};
  return draft;
}

// The stage after `taxes` of the draft's tax rates were written.
ImportProgressStage afterTaxes(const ImportDraft& draft, int taxes) {
  ImportProgressStage stage = ImportProgressStage::initial(draft);
  // Both halves are cut from the same list at the same index. With two rates and `taxes` at 1,
  // "VAT 0" is completed and "VAT 1" is pending; the items stay as initial() set them.
  stage.taxRates.create.completed = draft.taxRates.createCandidates.mid(0, taxes);
  stage.taxRates.create.pending = draft.taxRates.createCandidates.mid(taxes);
  return stage;
}

// What the error log was handed: its records and its bottom-bar texts.
struct ImportLogSink : ExceptionUtils::Sink {
  std::vector<std::pair<QString, bool>> records;  // the text, whether the notice was left out
  QStringList statusTexts;
  QCoro::Task<> record(RuntimeException error, QString, LogOptions options) override {
    // Of the options only the flag that leaves out the notice is kept, next to the error's full
    // text.
    records.emplace_back(error.toString(), options.disableDialog);
    co_return;
  }
  void statusError(const QString& text) override { statusTexts << text; }
};

// The path need not exist, because the scripted parse ignores the file it is given.
ExchangeFile pickedFile() { return ExchangeFile{QStringLiteral("catalogue.xlsx"), 100, std::nullopt, QStringLiteral("/tmp/x")}; }

// Gives each test scripted imports, a gate, a clock and an access PIN, and builds controllers from
// them. Tests steer the scripts through the fixture's members: the holds pause a parse or an
// import, and the exception pointers make it fail.
class InventoryImportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    // Reports half the progress, then either fails or hands over the fixture's draft. Both
    // parseFailure and draft are read after the hold opens, so a test may set them at any time
    // before that.
    imports->parse = [this](ExchangeFile, InventoryImportRepository::ParseSink sink) -> QCoro::Task<> {
      co_await parseHold.until();
      sink(ImportParseState::progress(0.5));
      if (parseFailure) std::rethrow_exception(parseFailure);
      sink(ImportParseState::completed(draft));
    };
    // A running call reaches its captures through the lambda stored here, so this function must
    // not be replaced while an import is held. The steps are the initial stage, the hold, one
    // written tax rate, then the failure or the final stage. A failure therefore comes after a
    // stage with one completed rate.
    imports->import = [this](ImportDraft given, InventoryImportRepository::StageSink sink) -> QCoro::Task<> {
      sink(ImportProgressStage::initial(given));
      co_await importHold.until();
      sink(afterTaxes(given, 1));
      if (importFailure) std::rethrow_exception(importFailure);
      // Starting from an empty draft leaves nothing pending. The lists copied below are the new
      // tax rates, the new items and the updated items, so for a draft with other kinds the final
      // stage does not show those as completed.
      ImportProgressStage done = ImportProgressStage::initial(ImportDraft{});
      done.taxRates.create.completed = given.taxRates.createCandidates;
      done.items.create.completed = given.items.createCandidates;
      done.items.update.completed = given.items.updateCandidates;
      sink(done);
    };
    // Appends what is pending to what is completed, so rows written before the failure stay
    // counted: one finished rate plus one pending gives two. It has no hold and therefore ends
    // without pausing.
    imports->resume = [](ImportProgressStage stage, InventoryImportRepository::StageSink sink) -> QCoro::Task<> {
      ImportProgressStage done = stage;
      done.taxRates.create.completed += done.taxRates.create.pending;
      done.taxRates.create.pending.clear();
      done.items.create.completed += done.items.create.pending;
      done.items.create.pending.clear();
      done.items.update.completed += done.items.update.pending;
      done.items.update.pending.clear();
      sink(done);
      co_return;
    };
  }

  // Without an argument the controller gets the fixture's scripted imports. Controllers made in
  // one test share the gate, the clock and the counters, which is what lets two of them compete
  // for one import. The PIN port, the template address and the picker folder are taken over here,
  // so changes to those members have to come before this call.
  std::unique_ptr<InventoryImportController> make(std::shared_ptr<ScriptedImports> repository = nullptr) {
    InventoryImportController::Services s;
    s.repository = repository ? repository : imports;
    s.gate = gate;
    s.accessPin = accessPin;
    s.templateAddress = templateAddress;
    // Notes the address before answering, so an attempt the browser refuses is listed as well.
    s.openAddress = [this](const QString& address) {
      opened << address;
      return openSucceeds;
    };
    // Reads the member at the time of the call, so a test can go offline after the controller was
    // made.
    s.online = [this] { return online; };
    s.navigateToItems = [this] { ++navigatedToItems; };
    s.clock = clock;
    s.pickerFolder = pickerFolder;
    return std::make_unique<InventoryImportController>(std::move(s));
  }

  // Attaches a file and waits for the preview (or the failure).
  void attach(InventoryImportController& screen) {
    // Opens the hold and leaves it open: a later parse in the same test does not pause unless the
    // hold is closed again.
    parseHold.released = true;
    screen.bloc().add(InventoryImportAttachFile{pickedFile()});
    // Accepts either outcome, so a caller that needs one of them checks the status itself. A
    // failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.status() == ImportStatus::Preview || screen.status() == ImportStatus::Error; }));
  }

  std::shared_ptr<ScriptedImports> imports = std::make_shared<ScriptedImports>();
  std::shared_ptr<ImportRunGate> gate = std::make_shared<ImportRunGate>();
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  RecordingAccessPin pin;
  // Lets a test put another port in place of `pin` before make(). That port has to outlive the
  // controllers that were given it.
  AccessPinPort* accessPin = &pin;
  ImportDraft draft = itemsAndTaxes();
  // Both holds start closed: a parse waits until attach() or the test opens the first, and an
  // import waits until the test opens the second.
  Hold parseHold;
  Hold importHold;
  // A null pointer means that the scripted call succeeds.
  std::exception_ptr parseFailure;
  std::exception_ptr importFailure;
  std::optional<QUrl> templateAddress = QUrl(QStringLiteral("https://files.example.com/templates/import-template.xlsx"));
  QStringList opened;
  bool openSucceeds = true;
  bool online = true;
  int navigatedToItems = 0;
  QString pickerFolder;
};

// Sends attach, reset and continue while a parse is held and again while an import is held. The
// counters at the end tell dropped events from queued ones: a queued attach would have raised the
// parses to 2 once the hold was opened.
TEST_F(InventoryImportFixture, EveryEventIsDroppedWhileAParseOrAnImportRuns) {
  auto screen = make();
  screen->bloc().add(InventoryImportAttachFile{pickedFile()});
  EXPECT_EQ(screen->status(), ImportStatus::Parsing);
  screen->bloc().add(InventoryImportAttachFile{pickedFile()});
  screen->bloc().add(InventoryImportReset{});
  screen->bloc().add(InventoryImportInitiateImporting{});
  parseHold.released = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->status() == ImportStatus::Preview; }));
  EXPECT_EQ(imports->parses, 1);
  EXPECT_EQ(imports->imports, 0);

  run(screen->continueFlow());
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->status() == ImportStatus::Importing; }));
  screen->bloc().add(InventoryImportAttachFile{pickedFile()});
  screen->bloc().add(InventoryImportReset{});
  screen->bloc().add(InventoryImportInitiateImporting{});
  EXPECT_EQ(screen->status(), ImportStatus::Importing) << "nothing stops a running import";
  importHold.released = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->status() == ImportStatus::Success; }));
  EXPECT_EQ(imports->parses, 1);
  EXPECT_EQ(imports->imports, 1);
}

// Table of states and events: `reach` brings a new controller into a state, `event` is sent to it,
// and `after` is the status it must have then. Events go straight to the state machine, past the
// controller's PIN check, so what is tested is the machine's own rule.
TEST_F(InventoryImportFixture, EachStateTakesOnlyItsEvents) {
  struct Case {
    const char* name;
    std::function<void(InventoryImportController&)> reach;
    InventoryImportEvent event;
    ImportStatus after;
  };
  const auto preview = [this](InventoryImportController& screen) { attach(screen); };
  const auto success = [this](InventoryImportController& screen) {
    attach(screen);
    importHold.released = true;
    run(screen.continueFlow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.status() == ImportStatus::Success; }));
  };
  // The failure is cleared again once the error view is reached, because the fixture is shared by
  // the cases and the later parses have to succeed.
  const auto failedParse = [this](InventoryImportController& screen) {
    parseFailure = std::make_exception_ptr(InventoryImportException::InvalidFormat::EmptyData());
    attach(screen);
    parseFailure = nullptr;
  };
  const auto idle = [](InventoryImportController&) {};
  const std::vector<Case> cases = {
      {"continue in idle", idle, InventoryImportInitiateImporting{}, ImportStatus::Idle},
      {"reset in idle", idle, InventoryImportReset{}, ImportStatus::Idle},
      {"reset in the preview", preview, InventoryImportReset{}, ImportStatus::Idle},
      {"reset after success", success, InventoryImportReset{}, ImportStatus::Success},
      {"continue after success", success, InventoryImportInitiateImporting{}, ImportStatus::Success},
      {"continue after a failure without a stage", failedParse, InventoryImportInitiateImporting{}, ImportStatus::Error},
      {"reset after a failure", failedParse, InventoryImportReset{}, ImportStatus::Idle},
      {"attach after success", success, InventoryImportAttachFile{pickedFile()}, ImportStatus::Preview},
  };
  for (const Case& c : cases) {
    // Closed again for each case, since the case before may have left them open.
    parseHold.released = false;
    importHold.released = false;
    auto screen = make();
    c.reach(*screen);
    // Read after `reach`, because reaching success has already run one import. The check below is
    // that the event itself adds none.
    const int imported = imports->imports;
    // Lets the attach after success run through to its preview; the idle cases have not opened
    // this hold themselves.
    parseHold.released = true;
    screen->bloc().add(c.event);
    // A fixed wait instead of a condition: several cases expect the status not to change, and
    // there is nothing to wait for in that.
    QTest::qWait(20);
    EXPECT_EQ(screen->status(), c.after) << c.name;
    EXPECT_EQ(imports->imports, imported) << c.name;
  }
}

TEST_F(InventoryImportFixture, StagesThatHaveComeAsFarAreShownOnce) {
  // Replaces the default script with two stages that differ in content but not in progress. The
  // draft has four elements and one is done in each stage, so both come to 1 / 4 = 0.25, and the
  // second must not lead to another importing state.
  imports->import = [](ImportDraft given, InventoryImportRepository::StageSink sink) -> QCoro::Task<> {
    sink(afterTaxes(given, 1));  // half the taxes, no item: 0.25
    ImportProgressStage same = ImportProgressStage::initial(given);
    same.items.create.completed = same.items.create.pending;  // no tax, half the items: 0.25 too
    same.items.create.pending.clear();
    sink(same);
    co_return;
  };
  auto screen = make();
  attach(*screen);
  int importingStates = 0;
  // Subscribed before the flow starts, so the first importing state is counted too.
  const Subscription watch = screen->bloc().onState([&](const InventoryImportState& state) {
    if (state.status == InventoryImportStatus::importing) ++importingStates;
  });
  run(screen->continueFlow());
  QTest::qWait(20);
  EXPECT_EQ(importingStates, 1);
}

// Each kind a workbook writes asks the right of its own table: new rows the
// add flag, updated rows the edit flag. A signed-in employee who holds every
// flag of every catalogue right but that one imports nothing with their own
// PIN, and imports with a PIN that holds it.
TEST_F(InventoryImportFixture, EachKindAsksTheRightOfItsTableWithTheFlagOfItsWrites) {
  struct Case {
    const char* name;
    ApplicationRightModel* right;
    RightFlag flag;
    ImportDraft draft;
  };
  ApplicationRightModel everyFlag;
  everyFlag.view = everyFlag.edit = everyFlag.add = everyFlag.delete_ = everyFlag.print = true;
  // This draft and those below hold a single sort of write each, new or updated rows of one kind,
  // so that exactly one flag is asked for.
  ImportDraft updatedItems;
  updatedItems.items.updateCandidates = itemsAndTaxes().items.updateCandidates;
  ImportDraft newCategories;
  newCategories.categories.createCandidates = {Category{QStringLiteral("Drinks"), {}}};
  ImportDraft updatedCategories;
  updatedCategories.categories.updateCandidates = {{QStringLiteral("c1"), Category{QStringLiteral("Desserts"), {}}}};
  ImportDraft newModifiers;
  // A group and a modifier that names it share one list, as both are written under the modifier
  // right.
  newModifiers.modifiers.createCandidates = {Modifier::Group{QStringLiteral("Sauces"), 0, 2, false},
                                             Modifier::Item{QStringLiteral("Ketchup"), 0.5, QStringLiteral("Sauces")}};
  ImportDraft updatedModifiers;
  updatedModifiers.modifiers.updateCandidates = {{QStringLiteral("m1"), Modifier::Group{QStringLiteral("Sides"), 0, 1, false}}};
  ImportDraft updatedTaxes;
  updatedTaxes.taxRates.updateCandidates = {{QStringLiteral("t1"), taxRate(QStringLiteral("VAT"))}};
  // Categories stand under the right of the items, so their cases expect the same table as the
  // item case and differ in the flag.
  const std::vector<Case> cases = {
      {"new tax rates", &ApplicationRights::sNdsType, RightFlag::add, taxesOnly(2)},
      {"updated tax rates", &ApplicationRights::sNdsType, RightFlag::edit, updatedTaxes},
      {"updated items", &ApplicationRights::sItems, RightFlag::edit, updatedItems},
      {"new categories", &ApplicationRights::sItems, RightFlag::add, newCategories},
      {"updated categories", &ApplicationRights::sItems, RightFlag::edit, updatedCategories},
      {"new modifier groups and modifiers", &ApplicationRights::sModifier, RightFlag::add, newModifiers},
      {"updated modifier groups", &ApplicationRights::sModifier, RightFlag::edit, updatedModifiers},
  };
  TypedPinAccessPin typed;
  accessPin = &typed;
  // Opened once for the whole test; nothing below needs an import to pause.
  importHold.released = true;
  for (const Case& c : cases) {
    for (const bool grantingPin : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (grantingPin ? ", a PIN that holds the flag" : ", one's own PIN"));
      // The rights are static and the round before took a flag from one of them, so all three are
      // filled again before this round takes its own.
      for (ApplicationRightModel* right : {&ApplicationRights::sItems, &ApplicationRights::sModifier,
                                           &ApplicationRights::sNdsType})
        right->copyFlags(everyFlag);
      // The signed-in employee lacks just the flag under test. The typed PIN then either lacks the
      // same flag or holds nothing else, so a check of any other flag would turn one of the two
      // results around.
      c.right->copyFlags(flagsAllBut(c.flag));
      typed.typed = grantingPin ? flagsOnly(c.flag) : flagsAllBut(c.flag);
      typed.flags.clear();
      typed.asked.clear();
      // The fixture's parse hands over this member, so it is set before attach().
      draft = c.draft;
      auto screen = make();
      attach(*screen);
      // The counter runs on through all 14 rounds, seven cases with two PINs, so the difference is
      // compared and not the total.
      const int before = imports->imports;
      run(screen->continueFlow());
      // The result is not asserted: with a PIN that is refused success does not come, and the wait
      // runs out after 200 ms. The checks below decide both outcomes.
      QTest::qWaitFor([&] { return screen->status() == ImportStatus::Success; }, 200);
      EXPECT_EQ(typed.flags, std::vector<RightFlag>{c.flag});
      EXPECT_EQ(typed.asked, QStringList{c.right->rightname});
      EXPECT_EQ(imports->imports - before, grantingPin ? 1 : 0);
    }
  }

  // Items and tax rates in one workbook: the add check names both tables,
  // the edit check the items alone.
  draft = itemsAndTaxes();
  for (ApplicationRightModel* right : {&ApplicationRights::sItems, &ApplicationRights::sModifier,
                                       &ApplicationRights::sNdsType})
    right->copyFlags(everyFlag);
  typed.flags.clear();
  typed.asked.clear();
  typed.typedPins = 0;
  auto screen = make();
  attach(*screen);
  run(screen->continueFlow());
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->status() == ImportStatus::Success; }));
  // Two checks were made, while the names in `asked` are one flat list: the add check contributes
  // items and tax rates, the edit check the items once more.
  EXPECT_EQ(typed.flags, (std::vector<RightFlag>{RightFlag::add, RightFlag::edit}));
  EXPECT_EQ(typed.asked, (QStringList{"s_items", "s_nds_type", "s_items"}));
  EXPECT_EQ(typed.typedPins, 0) << "an employee holding every flag types no PIN";
  // The rights are static and outlive this test, so the flags set here are taken away again before
  // others run.
  for (ApplicationRightModel* right : {&ApplicationRights::sItems, &ApplicationRights::sModifier,
                                       &ApplicationRights::sNdsType})
    right->clearFlags();
}

// Walks one workbook through a refused start, a failed import, a refused resume and a finished
// resume, and checks after the refusals that the repository was not called.
TEST_F(InventoryImportFixture, TheItemsPinGuardsBothContinuesAndAFailedImportCanBeFinished) {
  auto screen = make();
  attach(*screen);
  pin.grant = false;
  run(screen->continueFlow());
  QTest::qWait(10);
  // The add check names both tables at once. As it is refused, the edit check for the updated item
  // is not reached, and two names are all there is.
  EXPECT_EQ(pin.asked, QStringList({"s_items", "s_nds_type"}));
  EXPECT_EQ(imports->imports, 0) << "nothing is written without the PIN";
  EXPECT_EQ(screen->status(), ImportStatus::Preview);

  pin.grant = true;
  // The scripted import fails after its stage with one written tax rate, which is the stage the
  // resume has to start from.
  importFailure = std::make_exception_ptr(RemoteException(QStringLiteral("items refused"), QStringLiteral("/create")));
  importHold.released = true;
  run(screen->continueFlow());
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->status() == ImportStatus::Error; }));
  EXPECT_TRUE(screen->canContinueImport()) << "the failure keeps the stage it reached";
  ASSERT_EQ(screen->errorLines().size(), 1u);
  EXPECT_TRUE(screen->errorLines()[0].text().contains("items refused"));
  EXPECT_EQ(screen->attachLabelKey(), "importInventoryAttachFileButton");

  pin.grant = false;
  run(screen->continueFlow());
  // The second continue goes to the resume, so its refusal shows in this value staying empty, not
  // in the import counter.
  EXPECT_FALSE(imports->resumedFrom.has_value());
  pin.grant = true;
  run(screen->continueFlow());
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->status() == ImportStatus::Success; }));
  ASSERT_TRUE(imports->resumedFrom.has_value());
  EXPECT_EQ(imports->resumedFrom->taxRates.completedCount(), 1) << "the resume starts where the failure stopped";
  // Refused at its first check, then new rows and updated rows each, twice:
  // new items and tax rates, updated items.
  EXPECT_EQ(pin.asked, QStringList({"s_items", "s_nds_type", "s_items", "s_nds_type", "s_items", "s_items",
                                    "s_nds_type", "s_items", "s_nds_type", "s_items"}));
  // One flag for each check, against one name for each table in the list above. The runs give add;
  // add, edit; add; add, edit: six flags and ten names. The resume asks for add again because a
  // new tax rate and a new item are still pending.
  EXPECT_EQ(pin.flags, (std::vector<RightFlag>{RightFlag::add, RightFlag::add, RightFlag::edit, RightFlag::add,
                                               RightFlag::add, RightFlag::edit}));
  const std::vector<InventoryImportProgressRow>& rows = screen->progressLines();
  // One row for the total and one for each of the four kinds, including those the workbook does
  // not fill.
  ASSERT_EQ(rows.size(), 5u);
  // Two tax rates, one new item and one updated item make 4 of 4. The rate written before the
  // failure counts along with those the resume wrote, and the items row puts new and updated
  // together as 2.
  EXPECT_EQ(rows[0], (InventoryImportProgressRow{"inventoryImportTotalElements", 4, 4, true}));
  EXPECT_EQ(rows[1], (InventoryImportProgressRow{"inventoryExchangeKindItems", 2, 2, true}));
  EXPECT_EQ(rows[2], (InventoryImportProgressRow{"inventoryExchangeKindCategories", 0, 0, true}))
      << "a kind without candidates counts as done";

  screen->navigateToItems();
  EXPECT_EQ(navigatedToItems, 1);
}

// Two controllers from the same make() share one gate. The first is held in the middle of its
// import while the second tries, so the refusal comes from the gate and not from the second one's
// own state.
TEST_F(InventoryImportFixture, OnlyOneImportRunsInTheApplication) {
  auto page = make();
  auto tab = make();
  attach(*page);
  attach(*tab);
  run(page->continueFlow());
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->status() == ImportStatus::Importing; }));

  run(tab->continueFlow());
  EXPECT_EQ(tab->status(), ImportStatus::Preview) << "the second keeps its preview";
  EXPECT_EQ(tab->message(), "Another import is running. Try again when it has finished.");
  EXPECT_EQ(imports->imports, 1);

  // The first import gives the gate back when it ends, and the second then runs from the preview
  // it kept. The hold stays open, so that second import does not pause.
  importHold.released = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->status() == ImportStatus::Success; }));
  run(tab->continueFlow());
  ASSERT_TRUE(QTest::qWaitFor([&] { return tab->status() == ImportStatus::Success; }));
  EXPECT_EQ(imports->imports, 2);
}

TEST_F(InventoryImportFixture, TheGateRefusesAMachineThatStartsWhileAnotherHoldsIt) {
  auto screen = make();
  attach(*screen);
  // Taken by the test itself and kept in a local, so it lasts until the end of the test. No second
  // controller is needed to occupy the gate.
  const ImportRunGate::Hold other = gate->take();
  ASSERT_TRUE(other);
  bool refused = false;
  const Subscription watch = screen->bloc().onEffect([&](InventoryImportEffect effect) {
    refused = effect == InventoryImportEffect::anotherImportRunning;
  });
  // Sent to the machine directly, past continueFlow(), so the refusal tested here is the one the
  // machine makes when it starts an import.
  screen->bloc().add(InventoryImportInitiateImporting{});
  // Checked without waiting: the effect has to arrive while the event is being added.
  EXPECT_TRUE(refused);
  EXPECT_EQ(screen->status(), ImportStatus::Preview);
  EXPECT_EQ(imports->imports, 0);
}

TEST_F(InventoryImportFixture, ThePreviewListsTheKindsThatHaveCandidates) {
  struct Case {
    const char* name;
    ImportDraft draft;
    std::vector<InventoryImportTileRow> tiles;
  };
  // A tile holds the kind's label key, the number of new rows and the number of updated ones. The
  // default draft gives items 1 and 1, then taxes 2 and 0; kinds without candidates get no tile.
  const std::vector<Case> cases = {
      {"only new tax rates", taxesOnly(3), {{"inventoryExchangeKindTaxes", 3, 0}}},
      {"items before taxes", itemsAndTaxes(), {{"inventoryExchangeKindItems", 1, 1}, {"inventoryExchangeKindTaxes", 2, 0}}},
  };
  for (const Case& c : cases) {
    draft = c.draft;
    auto screen = make();
    attach(*screen);
    EXPECT_EQ(screen->tiles(), c.tiles) << c.name;
    EXPECT_FALSE(screen->actionsShown()) << c.name << ": no other file while the preview is open";
  }
}

// The error view of each failure, as its lines read.
TEST_F(InventoryImportFixture, EachFailureHasItsOwnView) {
  namespace Failure = InventoryImportException;
  Item taken;
  taken.name = QStringLiteral("Tea");
  // `lines` are the texts of the view from top to bottom, `oneLine` says whether it is shown as a
  // single message, and `attachKey` is the label of the attach button under it.
  struct Case {
    const char* name;
    std::exception_ptr failure;
    QStringList lines;
    bool oneLine;
    QString attachKey;
  };
  const std::vector<Case> cases = {
      {"duplicates",
       std::make_exception_ptr(Failure::InventoryDuplicates(
           {{ExchangeContentKind::items, {ExcelDuplicateDescription{{1, 3}, QStringLiteral("Name"), QStringLiteral("Tea")}}}})),
       {"Items", "Name Tea is duplicated on Lines 2, 4"},
       false,
       "inventoryImportFileProcessingFailed"},
      {"missing values",
       std::make_exception_ptr(Failure::InvalidFormat::MissingValues(
           {ImportMissingValue{QStringLiteral("Items"), QStringLiteral("Tax Rates"), QStringLiteral("VAT 5"),
                               QStringLiteral("Tax Rates")}})),
       {"Excel file is filled incorrectly", "Value VAT 5 founded in Items column Tax Rates missing in Tax Rates"},
       false,
       "importInventoryAttachFileButton"},
      {"missing columns",
       std::make_exception_ptr(Failure::InvalidFormat::InvalidColumns(
           {{ExchangeContentKind::modifiers, {QStringLiteral("Modifier"), QStringLiteral("Price")}},
            {ExchangeContentKind::taxRates, {QStringLiteral("Default")}}})),
       {"Could not find columns in sheet Modifier Groups:", "Modifier, Price",
        "Could not find columns in sheet Tax Rates:", "Default"},
       false,
       "importInventoryAttachFileButton"},
      {"invalid items", std::make_exception_ptr(Failure::InvalidItems({taken}, {taken})),
       {"Items with given names already exist in system", "Tea", "Items with given name could not be found in system",
        "Tea"},
       false,
       "importInventoryAttachFileButton"},
      {"file too large",
       std::make_exception_ptr(
           Failure::UnsupportedFile::ToLargeFile(BytesSize(5'000'001), BytesSize::unit(5, BytesSize::Unit::mb))),
       {"File size - 5 MB, maximal file size - 5 MB"},
       true,
       "importInventoryAttachFileButton"},
      {"no data", std::make_exception_ptr(Failure::InvalidFormat::EmptyData()), {"No data for import"}, true,
       "importInventoryAttachFileButton"},
      // Failures of the transport are told in the venue's words, once,
      // without a class name or a request path.
      {"no workbook", std::make_exception_ptr(Failure::UnsupportedFile::NotAWorkbook("xlsx: not a zip archive")),
       {"This file is not an Excel workbook (.xlsx) the import can read."},
       true,
       "importInventoryAttachFileButton"},
      {"no answer", std::make_exception_ptr(RequestTimeoutException("/excelToJSON")),
       {"Request timed out. Please check your connection or try again later."},
       true,
       "importInventoryAttachFileButton"},
      {"a refused write",
       std::make_exception_ptr(DioException(DioException::Kind::badResponse, "Http status error [500]", "/create", 500,
                                            Json{{"error", "7"}, {"message", "Too many rows at once"}})),
       {"Too many rows at once"},
       true,
       "importInventoryAttachFileButton"},
      {"a refusal in the back office's words", std::make_exception_ptr(RemoteException("duplicate key", "/create")),
       {"duplicate key"},
       true,
       "importInventoryAttachFileButton"},
      {"a failure of the terminal's own",
       std::make_exception_ptr(RuntimeException("no temporary file", "ExcelFileConvertingStrategy", "makeFile")),
       {"Error occured, please try again later"},
       true,
       "importInventoryAttachFileButton"},
  };
  for (const Case& c : cases) {
    parseFailure = c.failure;
    auto screen = make();
    attach(*screen);
    // Stops here on another status, since the lines read below belong to the error view.
    ASSERT_EQ(screen->status(), ImportStatus::Error) << c.name;
    QStringList lines;
    for (const InventoryImportErrorRow& row : screen->errorLines()) lines << row.text();
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(screen->errorOneLine(), c.oneLine) << c.name;
    EXPECT_EQ(screen->attachLabelKey(), c.attachKey) << c.name;
    EXPECT_FALSE(screen->canContinueImport()) << c.name << ": a parse failure has no stage";
  }
  // A change of language redraws the view in the new one.
  parseFailure = cases[0].failure;
  auto switched = make();
  attach(*switched);
  AppLocalizations::instance().load(QStringLiteral("ru"));
  EXPECT_NE(switched->errorLines()[1].text(), "Name Tea is duplicated on Lines 2, 4");
  // The localizations are one shared instance, so English is loaded again for the checks that
  // follow.
  AppLocalizations::instance().load(QStringLiteral("en"));
  EXPECT_EQ(switched->errorLines()[1].text(), "Name Tea is duplicated on Lines 2, 4");

  // The value of a duplicate and the four names of a missing value are the bold segments.
  parseFailure = cases[1].failure;
  auto screen = make();
  attach(*screen);
  // Plain and bold segments alternate, beginning with a plain one, so the four names stand at 1,
  // 3, 5 and 7: "Value", VAT 5, "founded in", Items, "column", Tax Rates, "missing in", Tax Rates.
  EXPECT_EQ(screen->errorLines()[1].segments.at(1), "VAT 5");
  EXPECT_EQ(screen->errorLines()[1].segments.at(7), "Tax Rates");
}

// A failure the error view tells goes to the log for the support, with no
// notice of its own over the page (it stayed over the later pages).
TEST_F(InventoryImportFixture, AFailureOnTheErrorViewIsLoggedWithoutANoticeOfItsOwn) {
  const auto sink = std::make_shared<ImportLogSink>();
  // The sink is shared by the whole process, so the earlier one is kept and put back below.
  const std::shared_ptr<ExceptionUtils::Sink> before = ExceptionUtils::sink();
  ExceptionUtils::setSink(sink);
  // Signed in: the log would show its notice.
  PreferenceStore::instance().set(QStringLiteral("token"), "tkn");
  parseFailure = std::make_exception_ptr(RuntimeException("the sheet reader stopped", "SheetReader", "read"));
  auto screen = make();
  attach(*screen);
  // Kept in a variable instead of asserted here: a failed ASSERT would return at once and leave
  // the test's sink and token in place for later tests.
  const bool logged = QTest::qWaitFor([&] { return !sink->records.empty(); }, 5'000);
  ExceptionUtils::setSink(before);
  PreferenceStore::instance().remove(QStringLiteral("token"));
  ASSERT_TRUE(logged);
  ASSERT_EQ(sink->records.size(), 1u);
  EXPECT_TRUE(sink->records[0].first.contains("the sheet reader stopped")) << sink->records[0].first.toStdString();
  // The second value is the option that leaves out the notice, and it must be set although the
  // user is signed in.
  EXPECT_TRUE(sink->records[0].second) << "the error view tells it: no second notice";
  ASSERT_EQ(screen->errorLines().size(), 1u);
  // The log gets the technical text and the page a general one; the reader's own words are not
  // shown to the user.
  EXPECT_EQ(screen->errorLines()[0].text(), "Error occured, please try again later");
}

TEST_F(InventoryImportFixture, TheTemplateGoesToTheBrowserOrSaysWhyNot) {
  struct Case {
    const char* name;
    bool hasAddress;
    bool isOnline;
    bool opens;
    QString message;
  };
  // The three flags are address, connection and browser. Each failing case turns off one of them,
  // so its message can have no other cause.
  const std::vector<Case> cases = {
      {"opened", true, true, true, ""},
      {"no address", false, true, true, "The template's download address is not set"},
      {"offline", true, false, true, "No connection: the template cannot be downloaded now"},
      {"the browser refuses", true, true, false, "The template could not be opened in the browser"},
  };
  for (const Case& c : cases) {
    templateAddress = c.hasAddress ? std::optional<QUrl>(QUrl("https://files.example.com/templates/import-template.xlsx"))
                                   : std::nullopt;
    online = c.isOnline;
    openSucceeds = c.opens;
    opened.clear();
    // A new controller for each case, because the template address is handed over in make() and
    // the one before would keep its own.
    auto screen = make();
    screen->openTemplate();
    EXPECT_EQ(screen->message(), c.message) << c.name;
    // The browser is asked when there is an address and a connection. That includes the case where
    // it refuses, because the address is noted before the answer.
    EXPECT_EQ(opened.size(), c.hasAddress && c.isOnline ? 1 : 0) << c.name;
  }
  // The list is emptied in every round, so this is the address from the last case, the one the
  // browser refused.
  EXPECT_EQ(opened.value(0), "https://files.example.com/templates/import-template.xlsx");
  templateAddress.reset();
  auto screen = make();
  screen->openTemplate();
  // The message's time passes on the fake clock, so the test does not really wait for it.
  clock->advance(InventoryImportController::kMessageMs);
  EXPECT_TRUE(screen->message().isEmpty()) << "the message goes after its time";
}

TEST_F(InventoryImportFixture, ThePageShowsThePreviewAndTheProgressCard) {
  // Three new tax rates and nothing else, so the preview has a single tile with index 0 and no
  // line for updates.
  draft = taxesOnly(3);
  // Set before make(), which hands the folder to the controller.
  pickerFolder = QDir::tempPath();
  auto screen = make();
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Inventory/import/InventoryImportScreen.qml", screen.get(),
                      QSize(800, 700));
  ASSERT_TRUE(window.loaded());
  ASSERT_NE(window.object("inventoryImportPicker"), nullptr);
  EXPECT_EQ(window.object("inventoryImportPicker")->property("currentFolder").toUrl(), QUrl::fromLocalFile(pickerFolder))
      << "the picker opens where the export writes";
  EXPECT_TRUE(window.shows("inventoryImportAttach"));
  EXPECT_EQ(window.item("inventoryImportAttach")->property("label").toString(), "Attach file");
  attach(*screen);
  // Runs the event loop for a moment, so that the window can take up the new state before its
  // texts are read.
  QTest::qWait(10);
  EXPECT_EQ(window.text("inventoryImportTileTitle0"), "Taxes: 3");
  EXPECT_EQ(window.text("inventoryImportTileCreates0"), "Will be created: 3");
  EXPECT_FALSE(window.shows("inventoryImportTileUpdates0"));
  EXPECT_FALSE(window.shows("inventoryImportAttach")) << "no other file while the preview is open";
  EXPECT_TRUE(window.shows("inventoryImportContinue"));

  importHold.released = true;
  run(screen->continueFlow());
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->status() == ImportStatus::Success; }));
  QTest::qWait(10);
  EXPECT_EQ(window.text("inventoryImportProgressLine0"), "Total elements: 3 of 3");
  EXPECT_TRUE(window.shows("inventoryImportProgressDone0"));
  EXPECT_TRUE(window.shows("inventoryImportNavigateToItems"));
  EXPECT_TRUE(window.loaded()) << "no QML warning on the way";
}

TEST_F(InventoryImportFixture, TheYorvImportTabShowsTheImportWithAMachineOfItsOwn) {
  DravonInventoryController::Services s;
  // Names the import tab as the active one, so the controller has its importer right after
  // construction, before anything is opened.
  s.activeChild = [] { return QStringLiteral("DravonImportInventoryTabRoute"); };
  s.canPop = [] { return false; };
  int made = 0;
  // Counts how often an import is made. The callback it is handed is not used here; the importer
  // comes from the fixture's make() and so runs on the scripted repository.
  s.makeImport = [&](std::function<void()>) {
    ++made;
    return make();
  };
  DravonInventoryController tabs(std::move(s));
  ASSERT_EQ(tabs.page(), DravonInventoryController::Page::Import);
  ASSERT_NE(tabs.importer(), nullptr);
  EXPECT_EQ(made, 1);
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Inventory/dravon/DravonInventoryScreen.qml", &tabs, QSize(1000, 700));
  ASSERT_TRUE(window.loaded());
  EXPECT_TRUE(window.shows("dravonInventoryImport"));
  EXPECT_TRUE(window.shows("inventoryImportAttach"));
  EXPECT_FALSE(window.shows("dravonInventoryList"));

  // Leaving the tab destroys its importer, so a pointer taken from importer() before this call
  // must not be used after it.
  tabs.navigateToItems();
  EXPECT_EQ(tabs.importer(), nullptr) << "the tab's import goes with the tab";
  // Gives the window time to remove the import page before it is searched for again.
  QTest::qWait(10);
  EXPECT_FALSE(window.shows("dravonInventoryImport"));
  tabs.openImport();
  EXPECT_NE(tabs.importer(), nullptr);
  EXPECT_EQ(made, 2) << "a new tab, a new machine";
}

// openpyxl's workbook of a small catalogue: numbers as numbers, empty
// cells left out and written as empty texts.
bool writeCatalogueWorkbook(const QString& path) {
  // The script is written next to the workbook, so it lands in the folder the caller chose.
  const QString script = QFileInfo(path).dir().filePath("catalogue.py");
  QFile file(script);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The later counts come from this data. Of the 20 items every fourth has the tax "DEFAULT",
  // which makes 5. Groups alternate between the two, and item 0 has a second row that carries just
  // another group. Items whose index divides by 3 have the external ID 900 + index, and item 19 is
  // hidden. Each category column lists ten items. A modifier row without a group name belongs to
  // the group above it.
  file.write(R"(import sys
from openpyxl import Workbook
book = Workbook()
items = book.active
items.title = "Items"
items.append(["External ID", "Name", "Alternate Name", "Price", "Price Type", "Price Unit", "Tax Rates", "Cost",
              "Product Code", "SKU", "Modifier Groups", "Quantity", "Printer Labels", "Hidden", "Non-revenue item"])
for i in range(20):
    tax = ["Zq vat", "Zq gst", "Zq low", "DEFAULT"][i % 4]
    group = "Zq milk" if i % 2 == 0 else "Zq size"
    external = 900 + i if i % 3 == 0 else ("" if i % 3 == 1 else None)
    items.append([external, "Zq item %d" % i, None, 2.5 + i, "Fixed", "" if i % 2 else None, tax, 1, None, "",
                  group, None, None, "Yes" if i == 19 else "No", "No"])
    if i == 0:
        items.append([None, None, None, None, None, None, None, None, None, None, "Zq size", None, None, None, None])
groups = book.create_sheet("Modifier Groups")
groups.append(["Modifier Group Name", "Pop-up Automatically", "Modifier", "Price", "Required Quantity", "Max Quantity"])
groups.append(["Zq milk", "No", "Zq oat", 0.5, None, 2])
groups.append([None, None, "Zq soy", 0.75, None, None])
groups.append(["Zq size", "Yes", "Zq large", 1, 1, 1])
groups.append(["", "", "Zq small", 0, "", ""])
categories = book.create_sheet("Categories")
categories.append(["Category Name", "Zq drinks", "Zq food"])
for i in range(10):
    categories.append([None, "Zq item %d" % i, "Zq item %d" % (i + 10)])
taxes = book.create_sheet("Tax Rates")
taxes.append(["Name", "Tax Rate", "Default"])
taxes.append(["Zq vat", 12, "No"])
taxes.append(["Zq gst", "5%", None])
taxes.append(["Zq low", 2.5, ""])
book.save(sys.argv[1])
)");
  // Closing writes the buffered text to disk; Python opens the script right after.
  file.close();
  QProcess python;
  python.start(QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
               {script, path});
  // Also covers a Python that could not be started, since there is then nothing to finish. The
  // error output goes into the test's report, and false lets the caller stop before it reads a
  // workbook that was not written.
  if (!python.waitForFinished(30'000) || python.exitCode() != 0) {
    ADD_FAILURE() << "openpyxl: " << python.readAllStandardError().toStdString();
    return false;
  }
  return true;
}

// Runs the controller on the real import repository against the simulated back office, in place of
// the scripted one used above.
class InventoryImportEndToEnd : public InventorySavingFixture {
 protected:
  std::unique_ptr<InventoryImportController> importScreen(RecordingAccessPin& pin) {
    const auto repository = std::make_shared<InventoryImportRepositoryImpl>(
        importParts(std::make_shared<ExcelFileConvertingStrategy::Remote>(RemoteDB::shared())));
    InventoryImportController::Services s;
    s.repository = repository;
    // A gate of its own for each controller, so an import cannot be refused because of another
    // one.
    s.gate = std::make_shared<ImportRunGate>();
    // The controller gets a pointer to the caller's PIN port, so that object has to be declared
    // before the controller and outlive it.
    s.accessPin = &pin;
    return std::make_unique<InventoryImportController>(std::move(s));
  }
};

// A file that is no workbook is refused in the venue's words, on one line,
// with neither the reader's own account nor the request's path, and
// nothing is stored.
TEST_F(InventoryImportEndToEnd, AFileThatIsNoWorkbookIsRefusedInTheVenuesWords) {
  const QString refusal = AppLocalizations::instance().text(u"inventoryImportNotAWorkbook");
  QByteArray zipOfNoWorkbook;
  {
    // A zip holding one text file: a valid archive, but no workbook's parts.
    const QString made = path("notes.zip");
    // An empty result means the script ran; otherwise it holds the error text, which the assertion
    // prints.
    const QString failed = runPythonScript(path("zip.py"), R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as archive:
    archive.writestr("notes.txt", "Tea 2.50")
)",
                                           {made});
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    QFile read(made);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    zipOfNoWorkbook = read.readAll();
  }
  struct Case {
    const char* name;
    QByteArray bytes;
    bool sent;  // whether the file reaches the back office's reader at all
  };
  const Case cases[] = {
      {"an empty file", QByteArray(), false},
      {"a zip without a workbook", zipOfNoWorkbook, true},
      {"a text file named .xlsx", QByteArray("Name;Price\nTea;2.50\n"), true},
  };
  // The condition "1 = 1" matches every row, so this is the size of the whole table, to be
  // compared again at the end.
  const std::size_t itemsBefore = stored("s_items", "1 = 1").size();
  const auto sink = std::make_shared<ImportLogSink>();
  const std::shared_ptr<ExceptionUtils::Sink> before = ExceptionUtils::sink();
  ExceptionUtils::setSink(sink);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file name always ends in .xlsx, so a refusal has to come from the contents and not from
    // the extension.
    const QString file = path(QStringLiteral("picked %1.xlsx").arg(QString::fromLatin1(c.name)));
    {
      // The inner block closes the file and so writes it out before the controller picks it.
      QFile out(file);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(c.bytes);
    }
    // Emptied for each case, so the number of requests below belongs to this file alone.
    server.clearRequests();
    RecordingAccessPin pin;
    const std::unique_ptr<InventoryImportController> screen = importScreen(pin);
    screen->pickFile(QUrl::fromLocalFile(file));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->status() == ImportStatus::Error; }, 20'000));
    QStringList lines;
    for (const InventoryImportErrorRow& row : screen->errorLines()) lines << row.text();
    EXPECT_EQ(lines, QStringList{refusal});
    EXPECT_TRUE(screen->errorOneLine());
    // The empty file is refused before anything is sent, while the other two are refused after one
    // request to the converter. The venue reads the same sentence in both situations.
    EXPECT_EQ(server.requestsTo("/api/v1.9/excelToJSON").size(), c.sent ? 1 : 0);
    EXPECT_TRUE(pin.asked.isEmpty());
  }
  ExceptionUtils::setSink(before);
  EXPECT_TRUE(sink->statusTexts.isEmpty()) << "told once, on the page: " << sink->statusTexts.join("|").toStdString();
  EXPECT_EQ(stored("s_items", "1 = 1").size(), itemsBefore) << "nothing stored";
}

TEST_F(InventoryImportEndToEnd, AnOpenpyxlWorkbookIsAttachedPreviewedAndImported) {
  const QString workbook = path("catalogue.xlsx");
  ASSERT_TRUE(writeCatalogueWorkbook(workbook));
  const auto repository = std::make_shared<InventoryImportRepositoryImpl>(
      importParts(std::make_shared<ExcelFileConvertingStrategy::Remote>(RemoteDB::shared())));
  RecordingAccessPin pin;
  InventoryImportController::Services s;
  s.repository = repository;
  s.gate = std::make_shared<ImportRunGate>();
  s.accessPin = &pin;
  InventoryImportController screen(std::move(s));

  // Goes in through pickFile() with a real path, where the scripted tests add the attach event
  // themselves.
  screen.pickFile(QUrl::fromLocalFile(workbook));
  // Idle is part of the condition, so the wait does not end before the parse has begun.
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen.status() != ImportStatus::Parsing && screen.status() != ImportStatus::Idle; }, 20'000));
  ASSERT_EQ(screen.status(), ImportStatus::Preview) << (screen.errorLines().empty() ? "" : screen.errorLines()[0].text().toStdString());
  // Traced from the workbook: 20 items, as the second row of item 0 adds a group and not an item;
  // 2 categories; 2 groups and 4 modifiers, together 6; 3 tax rates, as "DEFAULT" is no rate of
  // the sheet. Nothing is stored yet under these names, so the updates are 0.
  EXPECT_EQ(screen.tiles(), (std::vector<InventoryImportTileRow>{{"inventoryExchangeKindItems", 20, 0},
                                                                 {"inventoryExchangeKindCategories", 2, 0},
                                                                 {"inventoryExchangeKindModifiers", 6, 0},
                                                                 {"inventoryExchangeKindTaxes", 3, 0}}));
  screen.continueImport();
  // Error ends the wait too, so a failed import is reported with its own text below and not as a
  // timeout.
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen.status() == ImportStatus::Success || screen.status() == ImportStatus::Error; }, 20'000));
  ASSERT_EQ(screen.status(), ImportStatus::Success) << (screen.errorLines().empty() ? "" : screen.errorLines()[0].text().toStdString());
  // One add check names three tables. Categories bring no name of their own because they fall
  // under s_items, and without updated rows there is no edit check.
  EXPECT_EQ(pin.asked, QStringList({"s_items", "s_modifier", "s_nds_type"})) << "new rows of every table it writes";

  // The "Zq" prefix keeps rows that were in the store before out of this count and those below.
  EXPECT_EQ(stored("s_nds_type", "name LIKE 'Zq %'").size(), 3u);
  EXPECT_EQ(json::text(stored("s_nds_type", "name = 'Zq low'")[0], "value"), "2.5");
  // Groups and modifiers lie in one table and are told apart by isgroup.
  const Json groups = stored("s_modifier", "name LIKE 'Zq %' AND isgroup = '1'");
  const Json modifiers = stored("s_modifier", "name LIKE 'Zq %' AND isgroup = '0'");
  EXPECT_EQ(groups.size(), 2u);
  EXPECT_EQ(modifiers.size(), 4u);
  const QString milk = json::text(stored("s_modifier", "name = 'Zq milk'")[0], "id");
  // The sheet leaves the group name empty in the row of "Zq soy", so this shows that such a row
  // goes to the group named above it.
  EXPECT_EQ(json::text(stored("s_modifier", "name = 'Zq soy'")[0], "parentid"), milk);
  EXPECT_EQ(stored("s_items", "name LIKE 'Zq item %' AND isgroup = '0'").size(), 20u) << "no row dropped";
  EXPECT_EQ(stored("s_items", "product_type = '7' AND name LIKE 'Zq %'").size(), 4u) << "one mirror a modifier";
  EXPECT_EQ(stored("s_items", "name LIKE 'Zq %' AND isgroup = '1'").size(), 2u);
  // Item 0 has the external ID 900 + 0, which is stored as idlink.
  EXPECT_EQ(json::text(stored("s_items", "name = 'Zq item 0'")[0], "idlink"), "900");
  // Item 19 is the one with "Yes" under Hidden, and hidden is stored as not used in the menu.
  EXPECT_EQ(json::text(stored("s_items", "name = 'Zq item 19'")[0], "i_useInMenu"), "0");
  const QString drinks = json::text(stored("s_items", "name = 'Zq drinks'")[0], "id");
  // Items 0 to 9 stand in the first category column, so item 3 has to lie under the drinks.
  EXPECT_EQ(json::text(stored("s_items", "name = 'Zq item 3'")[0], "parentid"), drinks);
  const QString item0 = json::text(stored("s_items", "name = 'Zq item 0'")[0], "id");
  EXPECT_EQ(stored("s_modificator_s_items", "itemid = '" + item0 + "'").size(), 2u) << "both of its groups";
  // The link tables hold item ids and no names, so the imported items are found through a
  // subquery. The pattern leaves out the categories and modifiers, whose names also begin with
  // "Zq".
  const QString ours = "itemid IN (SELECT id FROM s_items WHERE name LIKE 'Zq item %')";
  // One group for each of the 20 items and a second one for item 0 make 21.
  EXPECT_EQ(stored("s_modificator_s_items", ours).size(), 21u);
  // The 20 items less the 5 with "DEFAULT" (3, 7, 11, 15 and 19) leave 15 links.
  EXPECT_EQ(stored("t_tax", ours).size(), 15u) << "every item but the DEFAULT ones";
}

}  // namespace
