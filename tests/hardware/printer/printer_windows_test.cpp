#include "hardware/printer/printer_windows.h"
#include "printer_dispatch_fixture.h"
#include "support/fake_print_bridge.h"

namespace {

TEST(PrinterWindowsTest, TheJobTravelsAsTextBlocksWithEachQrPictureBetweenThem) {
  struct Case {
    const char* name;
    std::optional<QByteArray> picture;
    std::optional<QStringList> lines;
    Json blocks;
  };
  const auto text = [](const char* data) { return Json{{"type", "text"}, {"data", data}}; };
  const auto image = [](const char* data) { return Json{{"type", "image"}, {"data", data}}; };
  const std::vector<Case> cases = {
      {"two lines make one block", std::nullopt, QStringList{"Tea  2.00", "#hTOTAL"},
       Json::array({text("[Tea  2.00, #hTOTAL]")})},
      {"a QR line first sends an empty block before its picture", std::nullopt,
       QStringList{"&qrDataiVBORw0K", "Thanks"}, Json::array({text("[]"), image("iVBORw0K"), text("[Thanks]")})},
      {"a logo is left out, a QR text is an empty line, the print time is filled in", std::nullopt,
       QStringList{"&logoImglogo.png", "&qrText https://x", "#0000-00-0000:00:00"},
       Json::array({text("[, 15.01.2026 12:00:00]")})},
      {"a picture is the whole job", QByteArray("PNG"), QStringList{"ignored"}, Json::array({image("UE5H")})},
      {"no picture and no lines", std::nullopt, std::nullopt, Json::array()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrinterWindows::printData(c.picture, c.lines, [] { return QStringLiteral("15.01.2026 12:00:00"); }),
              c.blocks);
  }
}

class WindowsPrinterTest : public PrinterDispatchTest {
 protected:
  void SetUp() override {
    PrinterDispatchTest::SetUp();
    printerOptions.windows.printTimeoutMs = 500;
    addPrinter("7", "windows", bridge.port());
  }
  FakePrintBridge bridge;
};

TEST_F(WindowsPrinterTest, ThePrinterOfTheBridgeGetsTheJobAsItsBlocks) {
  PrintQueue job = storedJob("7", QStringList{"Tea", "Cake"});
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));
  ASSERT_EQ(bridge.jobs().size(), 1u);
  const Json sent = bridge.jobs()[0];
  EXPECT_EQ(sent.dump(), Json({{"printer_sys_name", "Kitchen"},
                               {"paper_size", "mm80"},
                               {"font_size", "3"},
                               {"printData", Json::array({Json{{"type", "text"}, {"data", "[Tea, Cake]"}}})}})
                             .dump());
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Printing is done");
  EXPECT_EQ(printerStamps().size(), 1u);
  // The bridge is a peer on the network: it never sees the back office's token.
  for (const RecordedRequest& request : bridge.server.requests()) EXPECT_TRUE(request.header("Authorization").isEmpty());
}

TEST_F(WindowsPrinterTest, ABridgeThatDoesNotPrintIsAFailedJob) {
  struct Case {
    const char* name;
    QStringList printers;
    FakePrintBridge::Answer answer;
    QString lastResult;
  };
  const std::vector<Case> cases = {
      {"no printers on the bridge", {}, FakePrintBridge::Answer::printed, "Connection timeout"},
      {"the bridge refuses", {"Kitchen"}, FakePrintBridge::Answer::refused, "Error"},
      {"an answer without its result", {"Kitchen"}, FakePrintBridge::Answer::withoutResult, "Error"},
      {"an answer after the time-out", {"Kitchen"}, FakePrintBridge::Answer::late, "Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bridge.setPrinters(c.printers);
    bridge.setPrintAnswer(c.answer);
    PrintQueue job = storedJob("7");
    run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));
    EXPECT_EQ(json::text(serverJob(job), "last_result"), c.lastResult);
    EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "1");
    EXPECT_FALSE(shown.contains("Printing is done "));
  }
  EXPECT_TRUE(printerStamps().empty());
  EXPECT_FALSE(busy.isPrinting());
}

TEST_F(WindowsPrinterTest, TheDrawerOpensWhenTheBridgeAcceptsIt) {
  PrintQueue opened = storedJob("7", std::nullopt, true);
  run(printer().openCashDrawer(opened));
  EXPECT_EQ(json::text(serverJob(opened), "last_result"), "Printing is done");

  bridge.setDrawerAnswer(false);
  shown.clear();
  PrintQueue refused = storedJob("7", std::nullopt, true);
  run(printer().openCashDrawer(refused));
  EXPECT_EQ(json::text(serverJob(refused), "last_result"), "Error");
  EXPECT_EQ(shown.count("Error " + description("windows").replace(lanPort(), bridge.port())), 2);
  EXPECT_EQ(bridge.drawerRequests(), 2);
}

}  // namespace
