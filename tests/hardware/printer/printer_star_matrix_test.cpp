/*
 * Checks the byte stream of the dot-matrix driver, both as sent to a fake network printer and as
 * built directly by textJob. The socket tests connect, print, wait for the close and compare the
 * received bytes. Problems the driver reports land in a recorder that is installed as the error
 * sink.
 */
#include <gtest/gtest.h>

#include "core/errors/exception_utils.h"
#include "core/fake_clock.h"
#include "core/status/bottom_status_bar_stream.h"
#include "golden_bytes.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/printer_star_matrix.h"
#include "support/fake_network_printer.h"
#include "support/registered_terminal.h"
#include "support/temp_profile.h"

namespace {

class PrinterStarMatrixTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    ExceptionUtils::setSink(log);
  }

  std::shared_ptr<ReportRecorder> log = std::make_shared<ReportRecorder>();
  FakeNetworkPrinter printer;
  PrinterStarMatrix matrix{BottomStatusBarStream::instance(), options()};

  // Static because it runs in the initializer of matrix, while the fixture is still being built.
  // No test keeps a handle on this clock, so none can advance it.
  static PrinterLan::Options options() {
    PrinterLan::Options options;
    options.clock = std::make_shared<FakeClock>();
    return options;
  }
};

TEST_F(PrinterStarMatrixTest, AccentedLetterPrintsAsQuestionMarkAndFailsTheJob) {
  LanConnection connection = run(matrix.connect(QStringLiteral("127.0.0.1"), printer.port()));
  ASSERT_TRUE(connection);
  const QStringList lines{"#hKITCHEN", "#u+x#u-", QStringLiteral("2 Café"), "&qrData iVBORw0KGgo=", "&qrText a"};
  // A false result does not mean that nothing was printed: the whole stream still arrives, with a
  // "?" for the accented letter, and a single report names that letter.
  EXPECT_FALSE(run(matrix.printStar(std::nullopt, lines, "4", AppPrinterPaperSize::mm80, connection)));
  ASSERT_TRUE(printer.waitForClosedConnections(1));
  EXPECT_EQ(decimal(printer.received(0)), decimal(goldenBytes("matrix_job.txt")));
  ASSERT_EQ(log->reports.size(), 1);
  EXPECT_TRUE(log->reports[0].contains(QStringLiteral("Unsupported ASCII characters [é]"))) << log->reports[0].toStdString();
}

TEST_F(PrinterStarMatrixTest, StartOfJobSizeCommands) {
  struct Case {
    QString fontSize;
    QByteArray bytes;
  };
  for (const Case& c : {Case{"4", QByteArray("\x1b\x57\x01", 3)}, Case{"5", QByteArray("\x1b\x57\x01", 3)},
                        Case{"7", QByteArray()}, Case{"", QByteArray("\x1d\x21", 2)},
                        Case{"2", QByteArray("\x1b\x4d", 2)}, Case{"0", QByteArray()}}) {
    const QByteArray job = PrinterStarMatrix::textJob({"a"}, c.fontSize, {}, nullptr);
    // Cuts the job down to its size command: 3 opening bytes go in front, and 13 behind, which are
    // the line "a" with its line feed and the 11-byte end of job. For size "7" nothing is left.
    EXPECT_EQ(decimal(job.mid(3, job.size() - 3 - 13)), decimal(c.bytes)) << c.fontSize.toStdString();
  }
}

TEST_F(PrinterStarMatrixTest, JobWithoutLinesSendsOnlyTheEndOfJob) {
  LanConnection connection = run(matrix.connect(QStringLiteral("127.0.0.1"), printer.port()));
  ASSERT_TRUE(connection);
  EXPECT_TRUE(run(matrix.printStar(std::nullopt, {}, "1", AppPrinterPaperSize::mm80, connection)));
  ASSERT_TRUE(printer.waitForClosedConnections(1));
  // Eight line feeds and the cut ESC d 1, which makes 11 bytes. The opening bytes that a job with
  // text carries are absent.
  EXPECT_EQ(decimal(printer.received(0)), "10 10 10 10 10 10 10 10 27 100 1 ");
  EXPECT_TRUE(log->reports.isEmpty());
}

}  // namespace
