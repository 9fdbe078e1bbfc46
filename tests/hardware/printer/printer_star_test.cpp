/*
 * Runs print jobs, drawer jobs, probes and kind checks against a Star plug-in that a scripted peer
 * plays over a local socket. A test scripts the status answer, stores a printer and a job, and
 * sends the job through the dispatcher; it then looks at the print calls the peer got, the result
 * stored for the job and the printer updates. The tests at the end need no peer: they check the
 * command list, the address patterns and the status parsing directly.
 */
#include "hardware/printer/print_image.h"
#include "hardware/printer/printer_star.h"
#include "platform/channels/local_socket_messenger.h"
#include "printer_dispatch_fixture.h"
#include "support/scripted_channel_peer.h"

namespace {

using Reply = ScriptedChannelPeer::Reply;

const QString kStar = QString::fromLatin1(StarPrnt::kChannel);

ChannelValue readyStatus() {
  return channelMap({{"offline", false}, {"is_success", true}, {"ModelName", "TSP143IIIW"}});
}

// A Star plug-in whose printers answer their status from a script.
class StarPrinterTest : public PrinterDispatchTest {
 protected:
  void SetUp() override {
    PrinterDispatchTest::SetUp();
    // These options are set before a test calls printer(), so the dispatcher talks to the scripted
    // peer.
    printerOptions.messenger = std::make_shared<LocalSocketMessenger>(peer.serverName());
    // Short, so that a peer that stays silent costs a test only a moment of real time.
    printerOptions.starStatusTimeoutMs = 300;
    // Printing succeeds by default; what a test varies is the status asked for before it.
    peer.onMethod(kStar, "print", [](const auto&) { return Reply::of(readyStatus()); });
  }

  // Gives the same answer for whatever port is asked about. The status is captured by value
  // because the handler runs after this call has returned.
  void statusIs(ChannelValue status) {
    peer.onMethod(kStar, "checkStatus", [status](const auto&) { return Reply::of(status); });
  }
  std::vector<ScriptedChannelPeer::Call> prints() const {
    std::vector<ScriptedChannelPeer::Call> out;
    for (const auto& call : peer.callsOn(kStar)) {
      if (call.method == "print") out.push_back(call);
    }
    return out;
  }

  ScriptedChannelPeer peer;
};

TEST_F(StarPrinterTest, APrinterThatReportsAProblemPrintsNothingAndStoresTheProblems) {
  struct Case {
    const char* type;
    ChannelValue status;
    QString lastResult;
  };
  // A ready printer needs more than is_success: in the first case an open cover alone stops the
  // job. The problems come in a fixed order, not in that of the map. A missing offline flag is
  // named next to overheating, but not next to the cutter, cover and paper faults.
  const std::vector<Case> cases = {
      {"starUsb", channelMap({{"offline", false}, {"coverOpen", true}, {"is_success", true}, {"ModelName", "mC"}}),
       "Cover open"},
      {"star", channelMap({{"receiptPaperEmpty", true}, {"coverOpen", true}, {"cutterError", true}}),
       "Cutter error, Cover open, Out of paper"},
      {"starUsb", channelMap({{"overTemp", true}}), "Printer is offline, Printer is overheating"},
  };
  int id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastResult.toStdString());
    // A new id for each case, 11 to 13, keeps a printer stored by an earlier case from being
    // picked up again.
    const QString printerId = QString::number(++id);
    addPrinter(printerId, c.type, {}, "mm80", QStringLiteral("10.0.0.5"));
    statusIs(c.status);
    PrintQueue job = storedJob(printerId);
    shown.clear();
    run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));
    EXPECT_EQ(json::text(serverJob(job), "last_result"), c.lastResult);
    // The attempt is counted although nothing was printed.
    EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "1");
    EXPECT_EQ(shown.last(),
              "Error " + c.lastResult + ". 10.0.0.5: . Type: " + QString::fromLatin1(c.type));
  }
  // Covers all three cases at once: no print call reached the plug-in, no printer was stamped as
  // working, and the busy flag was released.
  EXPECT_TRUE(prints().empty());
  EXPECT_TRUE(printerStamps().empty());
  EXPECT_FALSE(busy.isPrinting());
}

TEST_F(StarPrinterTest, AMovedPrinterIsFoundByItsMacAddressPrintedOnAndItsAddressUpdated) {
  addPrinter("7", "star", {}, "mm80", QStringLiteral("10.0.0.5"), QStringLiteral("00:11:62:aa:bb:cc"));
  // Nothing answers at the old address any more.
  statusIs(channelMap({}));
  // The wanted printer comes second and its address is in capitals, while the stored one is in
  // small letters. Taking the first entry or comparing case by case would miss it.
  peer.onMethod(kStar, "portDiscovery", [](const auto&) {
    return Reply::of(ChannelList{
        channelMap({{"macAddress", "00:11:62:00:00:01"}, {"modelName", "TSP100"}, {"portName", "TCP:10.0.0.8"}}),
        channelMap({{"macAddress", "00:11:62:AA:BB:CC"},
                    {"modelName", "TSP143IIIW"},
                    {"portName", "TCP:10.0.0.9"},
                    {"USBSerialNumber", ""}})});
  });
  PrintQueue job = storedJob("7", QStringList{"Tea"});
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));

  ASSERT_EQ(prints().size(), 1u);
  EXPECT_EQ(prints()[0].arguments.at("portName"), ChannelValue("TCP:10.0.0.9"));
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Printing is done");
  // The print uses the port name with its TCP: prefix, whereas the stored address is the bare
  // 10.0.0.9. Several updates may have been sent, so one with the new address is enough.
  bool moved = false;
  for (const Json& update : printerStamps()) moved = moved || json::text(update, "ip") == "10.0.0.9";
  EXPECT_TRUE(moved);
}

TEST_F(StarPrinterTest, AStatusAnsweredOnlyAtTheSecondTryPrintsAfterOneNotice) {
  addPrinter("7", "star", {}, "mm80", QStringLiteral("10.0.0.5"));
  int asked = 0;
  // The first query runs into the time limit, which leads to the notice and the pause; the second
  // one is answered. The counter is captured by reference and must live until the job is done.
  peer.onMethod(kStar, "checkStatus", [&asked](const auto&) {
    return ++asked == 1 ? Reply::silence() : Reply::of(readyStatus());
  });
  PrintQueue job = storedJob("7", QStringList{"Tea", "", "Cake"});
  // Kept in a variable because the lambda returns before the job is finished; a temporary
  // dispatcher would be destroyed while its coroutine still runs.
  Printer dispatch = printer();
  runPastRetryPause([&] { return dispatch.devicePrint(QStringLiteral("addPrintQueue"), job); });

  EXPECT_EQ(shown.count("Connect attempt 2 TCP:10.0.0.5"), 1);
  ASSERT_EQ(prints().size(), 1u);
  const Json commands = prints()[0].arguments.at("printCommands").toJson();
  // The empty line is dropped, and three lines holding a single space are added to feed the paper
  // before the cut.
  EXPECT_EQ(commands[0]["appendBitmapText"], "Tea\nCake\n \n \n \n");
  EXPECT_EQ(commands[0]["fontSize"], 3);
  // The inner parentheses keep the comma inside the braces from being read as a separator of macro
  // arguments.
  EXPECT_EQ(commands[1], (Json{{"appendCutPaper", "FullCut"}}));
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Printing is done");
}

// A plug-in that never answers holds nothing up: every status query has a
// time limit, also the single try of the probe and the kind check.
TEST_F(StarPrinterTest, APrinterThatNeverAnswersIsATimeoutAndIsNotStamped) {
  addPrinter("1", "star", {}, "mm80", QStringLiteral("10.0.0.5"));
  addPrinter("2", "starUsb", {}, "mm80", QStringLiteral("usb-1"));
  peer.onMethod(kStar, "checkStatus", [](const ScriptedChannelPeer::Call& call) {
    // The port name carries the kind of connection, USB: or TCP:, so one handler can answer for
    // the USB printer and stay silent for the network one.
    return call.arguments.at("portName") == ChannelValue("USB:usb-1") ? Reply::of(readyStatus()) : Reply::silence();
  });
  run(printer().testConnectDevices());
  ASSERT_EQ(printerStamps().size(), 1u);
  EXPECT_EQ(printerStamps()[0]["id"], "2");
  // Silence is no proof of a wrong kind: an address set up as lan is faulted only if a Star
  // printer answers there.
  EXPECT_EQ(run(printer().checkCorrectSettings(AppPrinterType::lan, QStringLiteral("10.0.0.5"))), std::nullopt);

  PrintQueue job = storedJob("1");
  Printer dispatch = printer();
  runPastRetryPause([&] { return dispatch.devicePrint(QStringLiteral("addPrintQueue"), job); });
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Connection timeout");
  // The drawer takes the same path as a print job: status first, then a retry, then the timeout
  // stored as the job's result.
  PrintQueue drawer = storedJob("1", std::nullopt, true);
  runPastRetryPause([&] { return dispatch.openCashDrawer(drawer); });
  EXPECT_EQ(json::text(serverJob(drawer), "last_result"), "Connection timeout");
  EXPECT_TRUE(prints().empty());
  EXPECT_FALSE(busy.isPrinting());
}

TEST_F(StarPrinterTest, TheDrawerOfAReadyPrinterGetsTheDrawerCommand) {
  addPrinter("1", "starUsb", {}, "mm80", QStringLiteral("usb-1"));
  statusIs(readyStatus());
  PrintQueue drawer = storedJob("1", std::nullopt, true);
  run(printer().openCashDrawer(drawer));
  ASSERT_EQ(prints().size(), 1u);
  EXPECT_EQ(prints()[0].arguments.at("portName"), ChannelValue("USB:usb-1"));
  // Opening the drawer is the whole job, with no text and no cut that would waste paper.
  EXPECT_EQ(prints()[0].arguments.at("printCommands").toJson(), Json::array({Json{{"openCashDrawer", 1}}}));
  EXPECT_EQ(json::text(serverJob(drawer), "last_result"), "Printing is done");
}

TEST_F(StarPrinterTest, TheKindCheckTellsStarPrintersAndBuiltInPrintersApart) {
  struct Case {
    const char* name;
    std::optional<AppPrinterType> kind;
    ChannelValue status;  // null: the printer does not answer
    std::optional<PrinterStatusType> problem;
  };
  // A default value is null, which the loop below takes as a printer that does not answer.
  const ChannelValue none;
  // For lan a Star answer is the fault; for starMatrix it is the proof. A starMatrix status that
  // is not offline but has neither success nor model name counts as the wrong kind, while an
  // offline one is reported as offline. The built-in kinds are wrong on a desktop whatever the
  // plug-in says.
  const std::vector<Case> cases = {
      {"a Star printer set up as ESC/POS", AppPrinterType::lan, readyStatus(), PrinterStatusType::incorrectType},
      {"an ESC/POS printer", AppPrinterType::lan, none, std::nullopt},
      {"a dot-matrix printer that answers", AppPrinterType::starMatrix, readyStatus(), std::nullopt},
      {"a dot-matrix printer that is offline", AppPrinterType::starMatrix, channelMap({{"offline", true}}),
       PrinterStatusType::offline},
      {"no dot-matrix printer there", AppPrinterType::starMatrix, channelMap({{"offline", false}}),
       PrinterStatusType::incorrectType},
      {"Sunmi on a desktop", AppPrinterType::sunmiPrinter, none, PrinterStatusType::incorrectType},
      {"p2-a11 on a desktop", AppPrinterType::OstrevanPrinter, none, PrinterStatusType::incorrectType},
      {"PAX on a desktop", AppPrinterType::PaxPrinter, none, PrinterStatusType::incorrectType},
      {"Valor on a desktop", AppPrinterType::ValorPrinter, none, PrinterStatusType::incorrectType},
      {"a Windows printer", AppPrinterType::windows, none, std::nullopt},
      {"no kind", std::nullopt, none, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both branches set the handler anew, because the peer is shared by all cases and would go on
    // giving the previous answer.
    if (c.status.isNull()) {
      peer.onMethod(kStar, "checkStatus", [](const auto&) { return Reply::unhandled(); });
    } else {
      statusIs(c.status);
    }
    EXPECT_EQ(run(printer().checkCorrectSettings(c.kind, QStringLiteral("10.0.0.5"))), c.problem);
  }
}

TEST(PrinterStarCommandsTest, LogosLeadTheJobAndAQrLineIsItsPicture) {
  PrintImage dot = PrintImage::filled(2, 2, 0);
  const QByteArray qr = dot.encodePng();
  // A picture line ends the text gathered so far, so the text before and after it goes out in
  // separate commands. The empty line yields nothing, and the markers #h and %b do not appear in
  // the text.
  const PrintCommands commands = PrinterStar::commandsFor(
      std::nullopt, QStringList{"#hTOTAL  5.00", "", "&qrData" + QString::fromLatin1(qr.toBase64()), "%bThanks"},
      QString(), {});
  const Json sent = ChannelValue(commands.commands()).toJson();
  // Text, picture, text and cut. The check stops the test here, as the lines below index into the
  // list.
  ASSERT_EQ(sent.size(), 4u) << sent.dump();
  EXPECT_EQ(sent[0]["appendBitmapText"], "TOTAL  5.00\n");
  EXPECT_EQ(sent[0]["fontSize"], 34);
  // Compared as a channel value, so the bytes must equal the PNG that went into the line as
  // base64.
  EXPECT_EQ(ChannelValue(commands.commands()[1]).at("appendBitmapByteArray"), ChannelValue(qr));
  EXPECT_EQ(sent[1]["alignment"], "Center");
  EXPECT_EQ(sent[2]["appendBitmapText"], "Thanks\n \n \n \n");
  EXPECT_EQ(sent[3], (Json{{"appendCutPaper", "FullCut"}}));
}

TEST(PrinterStarCommandsTest, AddressesAreCheckedBeforeTheyAreLookedFor) {
  EXPECT_TRUE(PrinterStar::isValidIpAddress("192.168.1.20"));
  // Only the shape counts, four groups of digits; the range of a group is not checked.
  EXPECT_TRUE(PrinterStar::isValidIpAddress("999.1.1.1"));
  EXPECT_FALSE(PrinterStar::isValidIpAddress("192.168.1"));
  // Six pairs in either case, separated by colons or hyphens, which may be mixed. Five pairs are
  // refused.
  EXPECT_TRUE(PrinterStar::isValidMacAddress("00:11:62:aa:BB-cc"));
  EXPECT_FALSE(PrinterStar::isValidMacAddress("00:11:62:aa:bb"));
  EXPECT_FALSE(PrinterStar::isValidMacAddress("TCP:10.0.0.9"));
}

TEST(PrinterResponseStatusTest, AMissingOfflineFlagReadsAsOffline) {
  // A success flag does not make up for the missing key, so an incomplete answer is not taken for
  // a ready printer.
  EXPECT_TRUE(PrinterResponseStatus::fromMap(channelMap({{"is_success", true}})).offline);
  EXPECT_EQ(PrinterResponseStatus::fromMap(readyStatus()).modelName, "TSP143IIIW");
  // A status built without a map starts out offline as well, and texts that are not set print as
  // null.
  EXPECT_EQ(PrinterResponseStatus().toString(),
            "PrinterResponseStatus(offline: true, coverOpen: false, cutterError: false, receiptPaperEmpty: false, "
            "errorMessage: null, isSuccess: false, overTemp: false, infoMessage: null, modelName: null, "
            "firmwareVersion: null)");
}

}  // namespace
