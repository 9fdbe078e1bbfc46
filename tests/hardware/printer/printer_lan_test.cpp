/*
 * Checks the bytes an ESC/POS job puts on the wire and the way the network driver gets its
 * connection. The socket tests run connectLan, hand the connection to printLan, wait until it
 * closes and then compare what the fake printer received; the encoder tests call EscPosStream and
 * AppPrinterFunctions without a socket. Retry pauses run on a fake clock, and the notices shown to
 * the user are gathered from the status stream's signal.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/errors/exceptions.h"
#include "core/fake_clock.h"
#include "core/status/bottom_status_bar_stream.h"
#include "golden_bytes.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/esc_pos_stream.h"
#include "hardware/printer/printer_lan.h"
#include "support/fake_network_printer.h"
#include "support/temp_profile.h"

namespace {

class PrinterLanTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    // The stream is one instance for the whole process, so it is reset before and after a test;
    // otherwise notices of one test could reach the next.
    BottomStatusBarStream::instance().resetForTests();
    BottomStatusBarStream::instance().open();
    // Using context as the receiver ties the connection to the fixture: the stream outlives it and
    // must not call a lambda whose this is gone.
    QObject::connect(&BottomStatusBarStream::instance(), &BottomStatusBarStream::statusAdded, &context,
                     [this](const BottomStatus& status) { shown << status.type.text; });
  }
  void TearDown() override {
    BottomStatusBarStream::instance().resetForTests();
    TempProfile::TearDown();
  }

  // The printed date is fixed, so a line holding the #0000-00-0000:00:00 placeholder gives the
  // same bytes on each run and can be compared with a stored file.
  PrinterLan lan() {
    return PrinterLan(BottomStatusBarStream::instance(), {.clock = clock, .printedDateTime = [] {
                                                            return QStringLiteral("15.01.2026 12:00:00");
                                                          }});
  }

  QObject context;
  QStringList shown;
  // Shared with the driver, so a test can see that the driver sleeps and can end the pause itself.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  FakeNetworkPrinter printer;
};

TEST_F(PrinterLanTest, TextJobReachesThePrinterAsTheGoldenStream) {
  PrinterLan driver = lan();
  LanConnection connection = run(driver.connectLan(QStringLiteral("127.0.0.1"), printer.port()));
  ASSERT_TRUE(connection);
  const QStringList lines{"#hTOTAL", "Tea %b2.00", QStringLiteral("Привет"), "#0000-00-0000:00:00",
                          "&qrText x"};
  EXPECT_TRUE(run(driver.printLan(21, std::nullopt, lines, "3", AppPrinterPaperSize::mm80, connection)));
  // The test does not close the connection itself, so this also checks that printLan does. Reading
  // received before the close could catch half a job.
  ASSERT_TRUE(printer.waitForClosedConnections(1));
  EXPECT_EQ(decimal(printer.received(0)), decimal(goldenBytes("text_job.txt")));
}

TEST_F(PrinterLanTest, SizeAndCodeTableCommands) {
  struct Case {
    QString fontSize;
    int n;
  };
  // The last byte of GS ! n packs two factors, width in the high half and height in the low half:
  // size "3" gives 18, which is 0x12, and "10" gives 85, which is 0x55. Empty and non-numeric
  // sizes fall back to 1, while "0", "11" and "-1" give 0.
  for (const Case& c : {Case{"3", 18}, Case{"", 1}, Case{"x", 1}, Case{"11", 0}, Case{"0", 0}, Case{"10", 85},
                        Case{"-1", 0}}) {
    EXPECT_EQ(AppPrinterFunctions::fontSizeToEsc(c.fontSize), QByteArray("\x1d\x21", 2) + char(c.n))
        << c.fontSize.toStdString();
  }
  for (auto [codePage, sent] : {std::pair{7, 7}, {21, 21}, {0, 0}, {-4, 7}}) {
    EscPosStream::TextJob job;
    job.codePage = codePage;
    const QByteArray bytes = EscPosStream::textJob(job);
    // The first two bytes are the ESC @ reset, so the table command sits at offset 2. A negative
    // code page goes out as 7.
    EXPECT_EQ(bytes.mid(2, 3), QByteArray("\x1b\x74", 2) + char(sent)) << codePage;
  }
}

// The text is in the table that ESC t selects; a character the table lacks
// prints as "?" and the rest of the job still prints.
TEST_F(PrinterLanTest, TextIsEncodedInTheTableTheCodePageSelects) {
  struct Case {
    int codePage;
    const char* table;
    QByteArray sample;  // "é Ж €"
  };
  const std::vector<Case> cases = {
      {0, "PC437", QByteArray("\x82 ? ?")},
      {2, "PC850", QByteArray("\x82 ? ?")},
      {16, "Windows-1252", QByteArray("\xe9 ? \x80")},
      {17, "PC866", QByteArray("? \x86 ?")},
      {18, "PC852", QByteArray("\x82 ? ?")},
      {19, "PC858", QByteArray("\x82 ? \xd5")},
      {40, "ISO-8859-15", QByteArray("\xe9 ? \xa4")},
      {46, "Windows-1251", QByteArray("? \xc6 \x88")},
      {7, "the default, PC866", QByteArray("? \x86 ?")},
      {99, "a number without a table, PC866", QByteArray("? \x86 ?")},
      {-4, "a negative number, sent as 7", QByteArray("? \x86 ?")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    EscPosStream::TextJob job;
    job.codePage = c.codePage;
    // None of the tables above holds all three letters, so each row proves both an encoded
    // character and a "?". The second line shows that the job goes on after a character that could
    // not be encoded.
    job.lines = {QStringLiteral("é Ж €"), QStringLiteral("Tea ✓")};
    QByteArray bytes;
    ASSERT_NO_THROW(bytes = EscPosStream::textJob(job));
    EXPECT_TRUE(bytes.contains(c.sample + '\n' + QByteArray("Tea ?\n"))) << decimal(bytes);
  }
}

TEST_F(PrinterLanTest, PictureThatDoesNotDecodeSendsOnlyTheCut) {
  PrinterLan driver = lan();
  LanConnection connection = run(driver.connectLan(QStringLiteral("127.0.0.1"), printer.port()));
  ASSERT_TRUE(connection);
  EXPECT_TRUE(run(
      driver.printLan(7, QByteArray("not a png"), {"ignored"}, "1", AppPrinterPaperSize::mm58, connection)));
  ASSERT_TRUE(printer.waitForClosedConnections(1));
  // Five line feeds and the cut, GS V 48. Once a picture is given the text lines are left out,
  // even if the picture cannot be decoded, and the job still counts as printed.
  EXPECT_EQ(decimal(printer.received(0)), "10 10 10 10 10 29 86 48 ");
}

// The retry is told as the first connection fails, not after the pause
// before the second one.
TEST_F(PrinterLanTest, PrinterThatAnswersOnlyTheSecondConnectIsUsedAndTheRetryIsToldAtOnce) {
  printer.setMode(FakeNetworkPrinter::Mode::refuse);
  PrinterLan driver = lan();
  LanConnection connection;
  bool done = false;
  // The closure must outlive the coroutine, which reaches the captures through it.
  auto connect = [&]() -> QCoro::Task<> {
    connection = co_await driver.connectLan(QStringLiteral("127.0.0.1"), printer.port());
    done = true;
  };
  // The coroutine starts running at this call and returns here at its first suspension. The loop
  // then turns the event loop until the driver sleeps on the fake clock or has finished.
  auto connecting = connect();
  while (clock->sleepers() == 0 && !done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Tells the loop's two ways out apart: done here would mean that the driver gave up or connected
  // without a pause.
  ASSERT_FALSE(done);
  const QStringList retry{"Connect attempt 2 127.0.0.1: " + QString::number(printer.port())};
  EXPECT_EQ(shown, retry) << "told during the 3 s pause";
  printer.setMode(FakeNetworkPrinter::Mode::accept);
  // The printer must accept before time moves on, because the second attempt starts as soon as the
  // pause ends.
  clock->advance(3000);
  run(std::move(connecting));
  ASSERT_TRUE(connection);
  EXPECT_EQ(shown, retry);
}

TEST_F(PrinterLanTest, ProbeWithoutRetryAnswersNoneAtOnce) {
  printer.setMode(FakeNetworkPrinter::Mode::refuse);
  EXPECT_FALSE(run(lan().connectLan(QStringLiteral("127.0.0.1"), printer.port(), false)));
  // No sleeper means that the probe did not enter the retry pause; a false third argument to
  // connectLan also keeps the notice away.
  EXPECT_EQ(clock->sleepers(), 0);
  EXPECT_TRUE(shown.isEmpty());
}

// Plain lines go out as they stand; a line with a marker, a character
// outside ASCII or a character the code page lacks takes the full path.
TEST(EscPosTextLines, EachLineGoesOutAsItsMarkersAndTheCodePageSay) {
  struct Case {
    QString line;
    QByteArray sent;
  };
  const Case cases[] = {
      {QStringLiteral("Tea 2.00"), "Tea 2.00\n"},
      {QString(), "\n"},
      {QStringLiteral("50% off"), "50% off\n"},
      {QStringLiteral("A&B"), "A&B\n"},
      {QStringLiteral("#12 table"), "#12 table\n"},
      {QStringLiteral("\ttab\x7f"), "\ttab\x7f\n"},
      {QStringLiteral("Caf\u00e9"), "Caf?\n"},
      {QStringLiteral("Чай 1"), QByteArray("\x97\xa0\xa9 1\n")},
      {QStringLiteral("100%b"), QByteArray("100\x1b\x45\x01\x1b\x45\x00\n", 10)},
      {QStringLiteral("&qrText hidden"), "\n"},
      {QStringLiteral("at #0000-00-0000:00:00"), "at 15.01.2026 12:00:00\n"},
  };
  // Reset, code table 17, print mode 0, character size 1. The length is given because the zero
  // byte would otherwise end the literal early.
  const QByteArray head = QByteArray("\x1b\x40\x1b\x74\x11\x1b\x21\x00\x1d\x21\x01", 11);
  QStringList lines;
  // Grows into the expected joint job: the head once, each line's bytes in order, and the cut
  // added once at the end.
  QByteArray all = head;
  for (const Case& c : cases) {
    const QByteArray one = EscPosStream::textJob({.codePage = 17,
                                                  .lines = {c.line},
                                                  .fontSize = QStringLiteral("1"),
                                                  .printedDateTime = [] { return QStringLiteral("15.01.2026 12:00:00"); }});
    EXPECT_EQ(one, head + c.sent + EscPosStream::kCut) << c.line.toStdString();
    lines << c.line;
    all += c.sent;
  }
  // Together, each line as it went out alone.
  EXPECT_EQ(EscPosStream::textJob({.codePage = 17,
                                   .lines = lines,
                                   .fontSize = QStringLiteral("1"),
                                   .printedDateTime = [] { return QStringLiteral("15.01.2026 12:00:00"); }}),
            all + EscPosStream::kCut);
}

}  // namespace
