/*
 * Sends print jobs through the dispatch to the printers built into payment devices, with their
 * platform plug-ins played by a scripted peer on a local socket. A test marks the device kind,
 * scripts the methods that answer, adds a printer row and dispatches a stored job. The calls the
 * peer recorded show what the driver sent and in which order, and the server's copy of the job
 * shows the outcome. Device flags and callbacks have to be in printerOptions before printer() is
 * called, because it copies them.
 */
#include "hardware/printer/code_page_text.h"
#include "hardware/printer/forte_sunmi_printer.h"
#include "hardware/printer/print_image.h"
#include "hardware/printer/printer_ostrevan.h"
#include "hardware/printer/printer_pax.h"
#include "hardware/printer/printer_valor.h"
#include "platform/channels/local_socket_messenger.h"
#include "platform/valor/valor_plugin_platform.h"
#include "printer_dispatch_fixture.h"
#include "support/scripted_channel_peer.h"

namespace {

using Reply = ScriptedChannelPeer::Reply;

// A payment device whose printer plug-ins are the scripted peer.
class BuiltInPrinterTest : public PrinterDispatchTest {
 protected:
  void SetUp() override {
    PrinterDispatchTest::SetUp();
    // The messenger connects by the peer's server name, so each Printer built after this talks to
    // the script instead of a platform plug-in.
    printerOptions.messenger = std::make_shared<LocalSocketMessenger>(peer.serverName());
  }

  // Scripts a plain true for the named methods alone, so the list also states which methods a
  // driver needs for a good ticket.
  void answerEverything(const char* channel, std::initializer_list<const char*> methods) {
    for (const char* method : methods) {
      peer.onMethod(QString::fromLatin1(channel), QString::fromLatin1(method),
                    [](const auto&) { return Reply::of(true); });
    }
  }
  // Keeps the order of callsOn(), so front() and back() are the first and last call of that
  // method.
  std::vector<ScriptedChannelPeer::Call> callsOf(const char* channel, const char* method) const {
    std::vector<ScriptedChannelPeer::Call> out;
    for (const auto& call : peer.callsOn(QString::fromLatin1(channel))) {
      if (call.method == QString::fromLatin1(method)) out.push_back(call);
    }
    return out;
  }

  ScriptedChannelPeer peer;
};

// The blank line that the Valor, PAX and P2A11 tickets end with, several times over, to feed the
// paper.
QString nineSpaces() { return QString(9, QLatin1Char(' ')); }

TEST_F(BuiltInPrinterTest, SunmiTakesTheEscPosStreamWithCyrillicLinesInGb18030) {
  printerOptions.device.sunmi = true;
  answerEverything(ForteSunmiPrinter::kChannel, {"printRaw"});
  addPrinter("7", "sunmiPrinter");
  PrintQueue job = storedJob("7", QStringList{QStringLiteral("#hИтого"), "Tea"});
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));

  const auto calls = callsOf(ForteSunmiPrinter::kChannel, "printRaw");
  ASSERT_EQ(calls.size(), 1u);
  // The length is given because the zero byte in the middle would otherwise end the array. 0x15 is
  // 21, the code_page that addPrinter() stores for the row.
  QByteArray expected("\x1b\x40\x1b\x74\x15\x1b\x21\x00\x1d\x21\x12\x1d\x42\x01", 14);
  expected += CodePageText::encode(QStringLiteral("Итого"), "GB18030");
  // The highlighted line ends with reverse off alone: no size command again.
  expected += QByteArray("\x1d\x42\x00\nTea\n\n\n\n\n\n\x1d\x56\x30", 16);
  EXPECT_EQ(decimal(calls[0].arguments.at("data").as<QByteArray>()), decimal(expected));
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Printing is done");
}

TEST_F(BuiltInPrinterTest, ValorDrawsColumnsAsTwoOrThreeTextsAndEndsWithSevenBlankLines) {
  printerOptions.device.valor = true;
  answerEverything(ValorPluginPlatform::kChannel,
                   {"initializeSdk", "initPrinter", "drawText", "drawTwoText", "drawThreeText", "startPrint"});
  addPrinter("7", "ValorPrinter");
  // The number of cells picks the call: two give drawTwoText and three give drawThreeText. Four
  // cells fit neither, so that line is drawn as one text with its semicolons. The QR line gives no
  // call.
  PrintQueue job = storedJob("7", QStringList{"Tea;2.00", "a;b;c;d", "%bTOTAL;x;5.00", "&qrText ignored"});
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));

  std::vector<QString> expected{"initializeSdk", "initPrinter", "drawTwoText", "drawText", "drawThreeText"};
  expected.insert(expected.end(), 7, QStringLiteral("drawText"));
  expected.push_back(QStringLiteral("startPrint"));
  EXPECT_EQ(peer.methodNames(), expected);
  const auto two = callsOf(ValorPluginPlatform::kChannel, "drawTwoText");
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].arguments.toJson(),
            (Json{{"leftText", "Tea"}, {"rightText", "2.00"}, {"textSize", 3.0}, {"bold", false}}));
  const auto three = callsOf(ValorPluginPlatform::kChannel, "drawThreeText");
  ASSERT_EQ(three.size(), 1u);
  // The %b marker turns into the bold argument.
  EXPECT_EQ(three[0].arguments.at("bold"), ChannelValue(true));
  const auto texts = callsOf(ValorPluginPlatform::kChannel, "drawText");
  EXPECT_EQ(texts.front().arguments.at("text"), ChannelValue("a;b;c;d"));
  EXPECT_EQ(texts.back().arguments.at("text"), ChannelValue(nineSpaces()));
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Printing is done");
}

TEST_F(BuiltInPrinterTest, PaxPrintsTheTextBeforeAQrPictureThenThePictureIndented) {
  printerOptions.device.pax = true;
  answerEverything(PrinterPax::kChannel, {"init", "setGray", "printStr", "printBitmap", "leftIndents", "start"});
  addPrinter("7", "PaxPrinter");
  const QByteArray qr = PrintImage::filled(2, 2, 0).encodePng();
  // The logo line gives no call on this driver, so the one printBitmap expected below belongs to
  // the QR line.
  PrintQueue job =
      storedJob("7", QStringList{"#hTea", "&qrData" + QString::fromLatin1(qr.toBase64()), "&logoImglogo.png", "Bye"});
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));

  // Text collected so far has to go out before the picture, or the ticket would print out of
  // order. The indent is set just before the bitmap and sent again after it, ahead of the
  // remaining text.
  EXPECT_EQ(peer.methodNames(),
            (std::vector<QString>{"init", "init", "setGray", "printStr", "printStr", "leftIndents", "printBitmap",
                                  "leftIndents", "printStr", "start"}));
  const auto texts = callsOf(PrinterPax::kChannel, "printStr");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].arguments.at("text"), ChannelValue("Tea"));
  EXPECT_EQ(texts[1].arguments.at("text"), ChannelValue("\n\n"));
  // The lines after the picture travel as one text, with five blank lines behind Bye.
  EXPECT_EQ(texts[2].arguments.at("text"),
            ChannelValue((QStringList{"Bye"} + QStringList(5, nineSpaces())).join(QLatin1Char('\n'))));
  EXPECT_EQ(callsOf(PrinterPax::kChannel, "leftIndents")[0].arguments.at("indent"), ChannelValue(120));
  // The plug-in gets the decoded PNG bytes exactly as they were encoded into the job.
  EXPECT_EQ(callsOf(PrinterPax::kChannel, "printBitmap")[0].arguments.at("bitmap"), ChannelValue(qr));
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Printing is done");
}

TEST_F(BuiltInPrinterTest, TheP2A11PrintsPlainTextWithItsQrTextShownAsQr) {
  printerOptions.device.p2a11 = true;
  answerEverything(PrinterOstrevan::kChannel, {"printPlaintext"});
  addPrinter("7", "OstrevanPrinter");
  // Of these four lines two reach the paper: the QR text with "qr" in front, and Tea without its
  // marker. The empty line and the QR picture data are left out.
  PrintQueue job = storedJob("7", QStringList{"&qrText https://x.kz", "", "#bTea", "&qrDataAAAA"});
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));

  const auto calls = callsOf(PrinterOstrevan::kChannel, "printPlaintext");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments.at("text"),
            ChannelValue((QStringList{"qr https://x.kz", "Tea"} + QStringList(5, nineSpaces())).join('\n')));
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Printing is done");
}

TEST_F(BuiltInPrinterTest, EachP2A11TicketLeavesARequestRowAndAPlatformErrorFailsTheTicket) {
  auto rows = std::make_shared<std::vector<ApiRequest>>();
  // printer() copies the options, so the rows sit behind a shared pointer that each copy of this
  // callback writes through.
  printerOptions.requestLog = [rows](ApiRequest row) -> QCoro::Task<> {
    rows->push_back(std::move(row));
    co_return;
  };
  printerOptions.device.p2a11 = true;
  answerEverything(PrinterOstrevan::kChannel, {"printPlaintext"});
  addPrinter("7", "OstrevanPrinter");
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), storedJob("7", QStringList{"Tea"})));
  // Scripting the same method again replaces the earlier answer, so the first ticket succeeds and
  // the second is refused.
  peer.onMethod(QString::fromLatin1(PrinterOstrevan::kChannel), QStringLiteral("printPlaintext"), [](const auto&) {
    return ScriptedChannelPeer::Reply::failure(QStringLiteral("E7"), QStringLiteral("paper out"));
  });
  PrintQueue refused = storedJob("7", QStringList{"Tea"});
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), refused));

  ASSERT_EQ(rows->size(), 2u);
  for (const ApiRequest& row : *rows) {
    EXPECT_EQ(row.method, QStringLiteral("printPlaintext"));
    EXPECT_EQ(row.apiName, QStringLiteral("ForteSunmiTerminal"));
    EXPECT_TRUE(row.request.value_or(QString()).startsWith(QStringLiteral("{text: Tea")));
  }
  EXPECT_EQ(rows->at(0).status, QStringLiteral("success"));
  EXPECT_EQ(rows->at(1).status, QStringLiteral("exception"));
  // The platform's message reaches the row, while its code E7 does not.
  EXPECT_EQ(rows->at(1).response, "Failed to print: 'paper out'.");
  EXPECT_NE(json::text(serverJob(refused), "last_result"), "Printing is done");
}

// A device whose printer plug-in does not answer never reads as printed.
TEST_F(BuiltInPrinterTest, AnAbsentPlugInIsAFailedJob) {
  // No method is scripted in this test, so each driver meets a plug-in that has no answer and ends
  // with its own failure text.
  printerOptions.device = {.sunmi = true, .p2a11 = true, .valor = true, .pax = true};
  const std::vector<std::pair<const char*, QString>> cases = {
      {"sunmiPrinter", "Error"},
      {"OstrevanPrinter", "Error"},
      {"ValorPrinter", "MissingPluginException(No implementation found for method initializeSdk on channel "
                       "valor_plugin)"},
      {"PaxPrinter", "Connection timeout"},
  };
  int id = 10;
  for (const auto& [type, lastResult] : cases) {
    SCOPED_TRACE(type);
    // Each case gets its own id, 11 to 14, because the rows share one printer table.
    const QString printerId = QString::number(++id);
    addPrinter(printerId, type);
    PrintQueue job = storedJob(printerId);
    Printer dispatch = printer();
    // The helper stops waiting when the task ends as well, so it suits drivers that pause before a
    // second try and those that fail at once.
    runPastRetryPause([&] { return dispatch.devicePrint(QStringLiteral("addPrintQueue"), job); });
    EXPECT_EQ(json::text(serverJob(job), "last_result"), lastResult);
    EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "1");
  }
  // A failed job is no sign that the printer is online, so none of the four is stamped.
  EXPECT_TRUE(printerStamps().empty());
  EXPECT_FALSE(busy.isPrinting());
}

}  // namespace
