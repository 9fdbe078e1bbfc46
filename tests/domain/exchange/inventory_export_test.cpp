// The export of the catalogue: the machine's states, the workbook it makes
// from a real local database, and that workbook read back as the server and
// openpyxl read it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "app/registry/register_exchange_services.h"
#include "core/async/thread_sanitizer.h"
#include "data/models/exchange/inventory_exchange_codec.h"
#include "data/repositories/inventory_exchange_container.h"
#include "data/models/exchange/inventory_workbook.h"
#include "data/repositories/inventory_export_repository.h"
#include "data/sources/exchange/excel_file_converting_strategy.h"
#include "data/sources/exchange/exchange_read_sources.h"
#include "data/sources/exchange/exchange_seed.h"
#include "data/sources/remote/remote_db.h"
#include "domain/exchange/inventory_export_bloc.h"
#include "support/back_office_fixture.h"
#include "support/openpyxl_runner.h"
#include "support/xlsx_test_reader.h"

#include <qcoro/qcorotimer.h>

namespace {

using namespace InventoryExchangeModel;
namespace Seed = ExchangeSeed;

std::shared_ptr<InventoryExportRepository> exportRepository() {
  return makeInventoryExportRepository();
}

// The statuses a machine passes through, and the files its listener (the
// items dashboard's save layer, recorded here) received.
struct ExportWatch {
  // The listener holds `this`, so a watch has to stay where it was built. A file is taken from
  // each state that carries one, which means a count of one also shows that the file travels on a
  // single state.
  explicit ExportWatch(InventoryExportBloc& bloc)
      : subscription(bloc.onState([this](const InventoryExportState& state) {
          statuses.push_back(state.status);
          if (state.file) savedFiles.push_back(*state.file);
        })) {}
  // An idle status alone does not count as a finished run: something must have come before it. A
  // run that ends [prepearingInventory, error, idle] is finished, while an empty list or a lone
  // [idle] is not.
  bool finished() const { return statuses.size() > 1 && statuses.back() == InventoryExportStatus::idle; }

  std::vector<InventoryExportStatus> statuses;
  std::vector<ExchangeFile> savedFiles;
  // Declared last, so it is built after the two lists its listener writes to and destroyed before
  // them.
  Subscription subscription;
};

using ExportStatus = InventoryExportStatus;

// Gives a row of titles the same form as a row of the workbook read back, so the two can be
// compared as JSON.
Json jsonTexts(const QStringList& texts) {
  Json list = Json::array();
  for (const QString& text : texts) list.push_back(json::utf8(text));
  return list;
}

class InventoryExport : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    // The database has to be open before its tables can be created. They hold no rows until a test
    // seeds them.
    openLocalDb();
    createLocalSchema();
  }

  // Records are compared by their text forms, which makes a mismatch readable. A field that
  // toString() left out would go unnoticed.
  static QStringList texts(const auto& records) {
    QStringList out;
    for (const auto& record : records) out.append(record.toString());
    return out;
  }
};

TEST_F(InventoryExport, AnEmptyCatalogueGivesFourSheetsOfTitles) {
  InventoryExportBloc bloc(exportRepository());
  ExportWatch watch(bloc);
  bloc.add(InventoryExportInitiate{});
  // qWaitFor keeps the event loop turning while it waits; without that the asynchronous export
  // could not move on.
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.finished(); }, 10'000));
  EXPECT_EQ(watch.statuses,
            (std::vector<ExportStatus>{ExportStatus::prepearingInventory, ExportStatus::buildingFile, ExportStatus::exportFileConfigured,
                                 ExportStatus::idle}));
  ASSERT_EQ(watch.savedFiles.size(), 1u);
  const ExchangeFile& file = watch.savedFiles.front();
  EXPECT_EQ(file.name, "inventory.xlsx");
  const Json sheets = readXlsxSheets(*file.bytes, true);
  EXPECT_EQ(sheets.size(), 4u);
  EXPECT_EQ(sheets["Items"][0], jsonTexts(InventoryWorkbook::kItemTitles));
  // One row means the titles and no item below them.
  EXPECT_EQ(sheets["Items"].size(), 1u);
  EXPECT_EQ(sheets["Categories"], Json::parse(R"([["Category Name", "Items in Category"]])"));
  EXPECT_EQ(sheets["Modifier Groups"].size(), 1u);
  EXPECT_EQ(sheets["Tax Rates"], Json::parse(R"([["Name", "Tax Rate", "Default"]])"));
}

// A repository whose read takes a moment and fails when told.
class ScriptedExportRepository : public InventoryExportRepository {
 public:
  // Read once at the start of each prepareInventory(), so a test sets it before it adds the event.
  bool failRead = false;
  // Mutable because prepareInventory() is const and still has to count its calls.
  mutable int reads = 0;

  QCoro::Task<ExchangeCatalogue> prepareInventory() const override {
    ++reads;
    // Copied before the wait: a change of `failRead` during those 20 ms does not touch the read
    // already under way.
    const bool fail = failRead;
    // The wait suspends the task, so events can arrive in the middle of an export. A failure is
    // thrown after it, when the machine is already waiting for the result.
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    if (fail) throw LocalException(QStringLiteral("disk I/O error"), QStringLiteral("rawQuery"));
    co_return ExchangeCatalogue{};
  }
  QCoro::Task<ExchangeFile> configureFile(ExchangeCatalogue) const override {
    // The tests that use this repository never open these bytes; they only count the files
    // received.
    co_return ExchangeFile{QStringLiteral("inventory.xlsx"), 2, QByteArray("PK"), std::nullopt};
  }
};

TEST_F(InventoryExport, AFailedReadEndsInErrorThenIdle) {
  auto repository = std::make_shared<ScriptedExportRepository>();
  repository->failRead = true;
  InventoryExportBloc bloc(repository);
  ExportWatch watch(bloc);
  QString error;
  // ExportWatch keeps statuses and files but no error text, hence a second listener. It takes the
  // text while the status is error, before idle follows.
  const Subscription errors = bloc.onState([&error](const InventoryExportState& state) {
    if (state.status == ExportStatus::error) error = state.error;
  });
  bloc.add(InventoryExportInitiate{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.finished(); }, 5'000));
  EXPECT_EQ(watch.statuses, (std::vector<ExportStatus>{ExportStatus::prepearingInventory, ExportStatus::error, ExportStatus::idle}));
  EXPECT_TRUE(error.contains("disk I/O error")) << error.toStdString();
  EXPECT_TRUE(watch.savedFiles.empty());

  // The machine takes the next export.
  repository->failRead = false;
  // Needed before the second export: the old list already ends in idle, so finished() would hold
  // at once and the wait would return before anything had run.
  watch.statuses.clear();
  bloc.add(InventoryExportInitiate{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.finished(); }, 5'000));
  // One file in all: the failed run gave none and the second run gave one.
  EXPECT_EQ(watch.savedFiles.size(), 1u);
}

TEST_F(InventoryExport, TwoInitiatesAtOnceGiveOneExport) {
  auto repository = std::make_shared<ScriptedExportRepository>();
  InventoryExportBloc bloc(repository);
  ExportWatch watch(bloc);
  bloc.add(InventoryExportInitiate{});
  // Added before the event loop turns again, and the read takes 20 ms, so this one meets an export
  // that is still running.
  bloc.add(InventoryExportInitiate{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.finished(); }, 5'000));
  // Time for a second export to show itself, had the event been queued instead of dropped: its
  // read would raise `reads` to 2 and its statuses would lengthen the list.
  QTest::qWait(50);
  EXPECT_EQ(repository->reads, 1);
  EXPECT_EQ(watch.statuses, (std::vector<ExportStatus>{ExportStatus::prepearingInventory, ExportStatus::buildingFile,
                                                 ExportStatus::exportFileConfigured, ExportStatus::idle}));
  EXPECT_EQ(watch.savedFiles.size(), 1u);
}

// openpyxl's view of a workbook: every sheet as rows of values, blanks as
// null, through a small script.
Json openpyxlSheets(const QString& workbook, const QString& folder) {
  const QString script = folder + "/dump_workbook.py";
  QFile file(script);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(R"(import json, sys
from openpyxl import load_workbook
book = load_workbook(sys.argv[1])
out = {}
for sheet in book.worksheets:
    out[sheet.title] = [list(row) for row in sheet.iter_rows(values_only=True)]
json.dump(out, sys.stdout)
)");
  // Closed before Python starts, so that the whole script is on disk and not in a buffer.
  file.close();
  QProcess python;
  python.start(pythonWithOpenpyxl(), {script, workbook});
  // The exit code means something only once the process has ended, so the wait is checked first. A
  // process that could not start fails the wait as well.
  if (!python.waitForFinished(30'000) || python.exitCode() != 0) {
    ADD_FAILURE() << "openpyxl: " << python.readAllStandardError().toStdString();
    return {};
  }
  // Standard output holds the JSON alone; Python's messages go to standard error and are shown on
  // failure.
  return Json::parse(python.readAllStandardOutput().toStdString());
}

// What the workbook carries of an item: an empty text and no text are one.
Item asWritten(Item item) {
  // Pointers let one rule serve the four optional texts: an empty text becomes no value, a text
  // such as "4600" stays. The item came by value, so the exported catalogue keeps what it had.
  for (std::optional<QString>* text : {&item.alternativeName, &item.sku, &item.productCode, &item.printerLabels}) {
    if (*text && (*text)->isEmpty()) text->reset();
  }
  return item;
}

TEST_F(InventoryExport, AnExportedCatalogueReadsBackAsItWasExported) {
  Seed::category("c1", "Drinks");
  Seed::category("c2", "Food");
  // The comma in the name is deliberate. Item i1 has this group and "Size", so its one cell must
  // read back as two names, not as three split at the comma.
  Seed::group("g1", "Milk, plant", {{"mincount", "1"}, {"maxcount", "2"}});
  Seed::modifier("m1", "Oat", "g1", "0.5");
  Seed::modifier("m2", "Soy", "g1", "0.7");
  Seed::group("g2", "Size", {{"mincount", "0"}, {"maxcount", "1"}});
  Seed::modifier("m3", "Large", "g2", "1");
  Seed::tax("t1", "VAT", "20", "0", "1");
  Seed::tax("t2", "Reduced", "7.25");
  // This one is a fee. It is linked to i2 alone, whose rates are then expected to read DEFAULT,
  // and it is missing from the exported rates: three seeded, two exported.
  Seed::tax("t3", "Service", "10", "1");
  // A comma in the name and quotes in the description have to survive the way through the
  // workbook.
  Seed::item("i1", "Tea, green", "c1", {{"description", "Loose \"leaf\""}});
  Seed::item("i2", "Coffee", "c1", {{"price", "-1"}, {"i_useInMenu", "0"}});
  Seed::item("i3", "Soup", "c2", {{"cost_price", "1.5"}, {"mainShtrih", "4600"}});
  Seed::link("l1", "i1", "g1", 1);
  Seed::link("l2", "i1", "g2", 2);
  Seed::taxLink("x1", "i1", "t1");
  Seed::taxLink("x2", "i3", "t2");
  Seed::taxLink("x3", "i2", "t3");

  const auto repository = exportRepository();
  // The repository is driven directly, without the machine, so that the catalogue itself is at
  // hand to compare with what the workbook gives back.
  const ExchangeCatalogue exported = run(repository->prepareInventory());
  const ExchangeFile file = run(repository->configureFile(exported));
  ASSERT_TRUE(file.bytes.has_value());

  const ExcelSheets sheets = ExcelSheets::fromJson(readXlsxSheets(*file.bytes, true));
  const QList<Item> items = run(InventoryExchangeCodec::Item(1000).decode(sheets.sheet("Items")));
  QList<Item> expected;
  // Only the expected side is adjusted: a cell cannot tell an empty text from none, so the two are
  // made one before comparing.
  for (const Item& item : exported.items) expected.append(asWritten(item));
  EXPECT_EQ(texts(items), texts(expected));
  EXPECT_EQ(items.at(0).modifierGroups, QStringList({"Milk, plant", "Size"}));
  EXPECT_EQ(items.at(1).taxRates, "DEFAULT") << "a fee is no tax rate of the workbook";
  EXPECT_EQ(texts(run(InventoryExchangeCodec::Category(1000).decode(sheets.sheet("Categories")))),
            texts(exported.categories));
  EXPECT_EQ(texts(run(InventoryExchangeCodec::Modifier(1000).decode(sheets.sheet("Modifier Groups")))),
            texts(exported.modifiers));
  EXPECT_EQ(texts(run(InventoryExchangeCodec::TaxRates(1000).decode(sheets.sheet("Tax Rates")))),
            texts(exported.taxRates));
  EXPECT_EQ(exported.taxRates.size(), 2);

  const QString saved = path("inventory.xlsx");
  QFile out(saved);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(*file.bytes);
  out.close();
  // The decoding checks above have run by now; only the comparison that needs a Python process is
  // left out.
  if (ThreadSanitizer::active) GTEST_SKIP() << "openpyxl's reading " << kChildProcessUnderThreadSanitizer;
  // Blanks are read as null here, not as texts, because openpyxl gives None for them and None
  // becomes null in its JSON.
  EXPECT_EQ(openpyxlSheets(saved, path("")), readXlsxSheets(*file.bytes, false));
}

// A workbook filled in elsewhere: numbers as numbers, flags, cells left out
// and cells holding an empty text, shared strings, 1,500 item rows.
TEST_F(InventoryExport, AForeignWorkbookReadsAsItsCellsAllow) {
  // This skip stands first because the workbook itself is written by Python, so nothing below
  // could run without it.
  if (ThreadSanitizer::active) GTEST_SKIP() << "openpyxl's writing " << kChildProcessUnderThreadSanitizer;
  const QString script = path("write_workbook.py");
  const QString workbook = path("foreign.xlsx");
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Rows x0 to x1499 vary by number: the alternate name is an empty text on even rows and missing
  // on odd ones, every third row has the group Milk, every fifth is hidden. Then n1 has a number
  // for its price and n2 a boolean for Hidden. Soy and Rice leave the group name blank and so
  // belong to the group above them.
  file.write(R"(import sys
from openpyxl import Workbook
book = Workbook()
items = book.active
items.title = "Items"
items.append(["External ID", "Name", "Alternate Name", "Price", "Price Type", "Price Unit", "Tax Rates", "Cost",
              "Product Code", "SKU", "Modifier Groups", "Quantity", "Printer Labels", "Hidden", "Non-revenue item"])
for i in range(1500):
    items.append(["x%d" % i, "Item %d" % i, None if i % 2 else "", "2.50", "Fixed", "kg", "VAT", None, None, None,
                  "Milk" if i % 3 == 0 else None, "4", None, "Yes" if i % 5 == 0 else "No", "No"])
items.append(["n1", "Numeric price", None, 3.5, "Fixed", "kg", "VAT", None, None, None, "Size", None, None, "No", "No"])
items.append(["n2", "Flag hidden", None, "1", "Fixed", "kg", "VAT", None, None, None, None, None, None, True, "No"])
groups = book.create_sheet("Modifier Groups")
groups.append(["Modifier Group Name", "Pop-up Automatically", "Modifier", "Price", "Required Quantity", "Max Quantity"])
groups.append(["Milk", "Yes", "Oat", "0.50", 1, 2])
groups.append([None, None, "Soy", 0.7, None])
groups.append([None, None, "Rice", None, None])
rates = book.create_sheet("Tax Rates")
rates.append(["Name", "Tax Rate", "Default"])
rates.append(["VAT", "20%", "Yes"])
rates.append(["Number", 5, "No"])
book.save(sys.argv[1])
)");
  file.close();
  QProcess python;
  python.start(pythonWithOpenpyxl(), {script, workbook});
  ASSERT_TRUE(python.waitForFinished(30'000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  QFile written(workbook);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();

  // Both ways of reading an empty cell must decode to the same records, so every check below runs
  // twice on the same bytes.
  for (bool emptyAsText : {false, true}) {
    SCOPED_TRACE(emptyAsText ? "empty cells as texts" : "empty cells as null");
    const ExcelSheets sheets = ExcelSheets::fromJson(readXlsxSheets(bytes, emptyAsText));
    const QList<Item> items = run(InventoryExchangeCodec::Item(1000).decode(sheets.sheet("Items")));
    // A number is a price as its text is; a flag where a text is demanded
    // makes the row no item row: the boolean Hidden row is lost.
    ASSERT_EQ(items.size(), 1501);
    EXPECT_EQ(items.at(0).modifierGroups, QStringList({"Milk"}));
    // 1499 leaves 2 when divided by 3, so this row was written without a group.
    EXPECT_TRUE(items.at(1499).modifierGroups.isEmpty());
    // The numbered rows take places 0 to 1499, which puts n1 at 1500.
    EXPECT_EQ(items.at(1500).name, "Numeric price");
    EXPECT_EQ(items.at(1500).price, 3.5);
    EXPECT_EQ(items.at(1500).modifierGroups, QStringList({"Size"}));
    EXPECT_EQ(items.at(5).quantity, 4);
    // 5 divides by 5, so the row was written with "Yes". Its quantity, the text "4", is read as a
    // number.
    EXPECT_TRUE(items.at(5).hidden);
    // Row 6 is even and holds an empty text, which must count as no name in both passes.
    EXPECT_FALSE(items.at(6).alternativeName.has_value());
    EXPECT_EQ(items.at(6).price, 2.5);

    const QList<Modifier> entries = run(InventoryExchangeCodec::Modifier(1000).decode(sheets.sheet("Modifier Groups")));
    // Three rows give four entries. The first row holds both the group, with 1 required and at
    // most 2, and its first modifier Oat; Soy and Rice take Milk from that row.
    EXPECT_EQ(texts(entries), QStringList({Modifier(Modifier::Group{"Milk", 1, 2, true}).toString(),
                                           Modifier(Modifier::Item{"Oat", 0.5, "Milk"}).toString(),
                                           Modifier(Modifier::Item{"Soy", 0.7, "Milk"}).toString(),
                                           Modifier(Modifier::Item{"Rice", 0, "Milk"}).toString()}))
        << "a numeric price is a price; an empty one is free";
    const QList<TaxRate> rates = run(InventoryExchangeCodec::TaxRates(1000).decode(sheets.sheet("Tax Rates")));
    // The text "20%" gives 20. The row whose rate is the number 5 gives no tax rate, unlike a
    // numeric price, which is accepted.
    EXPECT_EQ(texts(rates), QStringList({TaxRate{"VAT", 20, true}.toString()}));
  }
}

}  // namespace
