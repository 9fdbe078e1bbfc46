#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <qcoro/qcoronetworkreply.h>

#include "../../hardware/printer/printer_dispatch_fixture.h"
#include "hardware/printer/printer_windows.h"
#include "platform/print_bridge/print_bridge_server.h"

namespace {

class RecordingBackend : public PrintBridgeBackend {
 public:
  QStringList printerNames() const override { return names; }
  bool print(const PrintBridgeJob& job) override {
    jobs.push_back(job);
    return prints;
  }
  bool openCashDrawer(const QString& printerName) override {
    drawers << printerName;
    return opens;
  }

  QStringList names{QStringLiteral("Kitchen"), QStringLiteral("Bar")};
  bool prints = true;
  bool opens = false;
  std::vector<PrintBridgeJob> jobs;
  QStringList drawers;
};

QCoro::Task<Json> postTo(quint16 port, QString path, QByteArray body) {
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
  co_await qCoro(reply.get()).waitForFinished();
  const QByteArray answer = reply->readAll();
  co_return Json::parse(answer.toStdString(), nullptr, false);
}

class PrintBridgeServerTest : public PrinterDispatchTest {
 protected:
  void SetUp() override {
    PrinterDispatchTest::SetUp();
    port = bridge.listen(0);
    ASSERT_NE(port, 0);
  }
  std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
  PrintBridgeServer bridge{backend};
  quint16 port = 0;
};

TEST_F(PrintBridgeServerTest, AJobIsPrintedOnlyWhenItNamesAKnownPrinterAndEveryBlockReads) {
  struct Case {
    const char* name;
    QByteArray body;
    bool backendPrints;
    bool result;
    bool reachesBackend;
  };
  const std::vector<Case> cases = {
      {"text and picture", R"({"printer_sys_name":"Bar","paper_size":"mm58","font_size":"3","printData":[)"
                           R"({"type":"text","data":"[Tea, Cake]"},{"type":"image","data":"UE5H"}]})",
       true, true, true},
      {"the printer refuses", R"({"printer_sys_name":"Bar","printData":[]})", false, false, true},
      {"a printer this computer does not have", R"({"printer_sys_name":"Office","printData":[]})", true, false,
       false},
      {"a picture that is not base64", R"({"printer_sys_name":"Bar","printData":[{"type":"image","data":"%%"}]})",
       true, false, false},
      {"a block of an unknown type", R"({"printer_sys_name":"Bar","printData":[{"type":"pdf","data":""}]})", true,
       false, false},
      {"no blocks at all", R"({"printer_sys_name":"Bar"})", true, false, false},
      {"not JSON", "[Tea", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend->jobs.clear();
    backend->prints = c.backendPrints;
    EXPECT_EQ(run(postTo(port, QStringLiteral("/print"), c.body)), Json({{"result", c.result}}));
    EXPECT_EQ(backend->jobs.size(), c.reachesBackend ? 1u : 0u);
  }
}

TEST_F(PrintBridgeServerTest, TextBlocksAreSplitBackIntoTheirLines) {
  const std::vector<std::pair<QString, QStringList>> cases = {
      {"[Tea  2.00, #hTOTAL]", {"Tea  2.00", "#hTOTAL"}},
      {"[]", {}},
      {"[, Thanks]", {"", "Thanks"}},
      {"[One]", {"One"}},
  };
  for (const auto& [data, lines] : cases) EXPECT_EQ(PrintBridgeServer::textLines(data), lines) << data.toStdString();
}

TEST_F(PrintBridgeServerTest, TheWindowsPrinterClientPrintsThroughTheBridge) {
  EXPECT_EQ(run(PrinterWindows::getPrinterList(QStringLiteral("127.0.0.1"), QString::number(port))),
            (QStringList{"Kitchen", "Bar"}));

  addPrinter("7", "windows", QString::number(port));
  PrintQueue job = storedJob("7", QStringList{"Tea", "&qrDataUE5H", "#bTOTAL 2.00"});
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));

  ASSERT_EQ(backend->jobs.size(), 1u);
  const PrintBridgeJob& printed = backend->jobs[0];
  EXPECT_EQ(printed.printerName, "Kitchen");
  EXPECT_EQ(printed.paperSize, "mm80");
  EXPECT_EQ(printed.fontSize, "3");
  ASSERT_EQ(printed.blocks.size(), 3u);
  EXPECT_EQ(printed.blocks[0].lines, QStringList{"Tea"});
  EXPECT_EQ(printed.blocks[1].type, PrintBridgeBlock::Type::image);
  EXPECT_EQ(printed.blocks[1].image, QByteArray("PNG"));
  EXPECT_EQ(printed.blocks[2].lines, QStringList{"#bTOTAL 2.00"});
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Printing is done");
}

TEST_F(PrintBridgeServerTest, ADrawerIsReportedOpenOnlyWhenThePrinterOpenedIt) {
  SPrinter kitchen;
  kitchen.ip = QStringLiteral("127.0.0.1");
  kitchen.port = QString::number(port);
  kitchen.sysname = QStringLiteral("Kitchen");
  const auto opened = [&] { return run(PrinterWindows(kitchen, std::nullopt, std::nullopt, {}).openCashDrawer()); };
  EXPECT_FALSE(opened());
  backend->opens = true;
  EXPECT_TRUE(opened());
  kitchen.sysname = QStringLiteral("Office");
  EXPECT_FALSE(opened());
  EXPECT_EQ(backend->drawers, (QStringList{"Kitchen", "Kitchen"}));
}

}  // namespace
