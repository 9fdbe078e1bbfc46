#include <gtest/gtest.h>

#include "core/fake_clock.h"
#include "core/status/bottom_status_bar_stream.h"
#include "hardware/printer/printer_status.h"

TEST(PrinterStatusTest, StatusesWithoutDetailShowTheirMessageAlone) {
  struct Case {
    PrinterStatusType type;
    const char* detail;
    const char* text;
  };
  const Case cases[] = {
      {PrinterStatusType::timeout, "Bar printer 10.0.0.5", "Connection timeout Bar printer 10.0.0.5"},
      {PrinterStatusType::offline, "Bar printer", "Printer is offline"},
      {PrinterStatusType::incorrectType, "Bar printer",
       "Incorrect print type selected. Printing is not possible"},
      {PrinterStatusType::imageEmpty, "x", "data image is empty"},
      {PrinterStatusType::success, "", "Printing is done "},
      {PrinterStatusType::openCashDrawer, "Drawer", "Open cash drawer Drawer"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((PrinterStatus{c.type, QString::fromUtf8(c.detail)}.text()), QString::fromUtf8(c.text))
        << c.text;
  }
  EXPECT_EQ(printerStatusTypeText(PrinterStatusType::timeout), "PrinterStatusType.timeout");
  const BottomStatus entry = PrinterStatus{PrinterStatusType::error, "jammed"}.toBottomStatus(5000);
  EXPECT_TRUE(entry.type.print);
  EXPECT_EQ(entry.type.text, "Error jammed");
  EXPECT_EQ(entry.displayTimeMs, 5000);
}

TEST(PrinterStatusTest, PostedStatusIsThePrintEntryOfTheBottomBar) {
  // The status hides after its time on this clock, which lets that timer
  // finish when it goes at the end of the test.
  auto hideClock = std::make_shared<FakeClock>();
  Clock::install(hideClock);
  BottomStatusBarStream& stream = BottomStatusBarStream::instance();
  stream.resetForTests();
  stream.open();
  postPrinterStatus(stream, PrinterStatus{PrinterStatusType::timeout, "Bar"}, 5000);
  EXPECT_EQ(stream.text(), "Connection timeout Bar");
  EXPECT_TRUE(stream.print());
  stream.resetForTests();
  Clock::install(nullptr);
}

TEST(PrinterStatusTest, OnlyFailuresShowOnTheBottomBarTheRestAreForwarded) {
  const PrinterStatusType routine[] = {PrinterStatusType::success, PrinterStatusType::printing,
                                       PrinterStatusType::connect, PrinterStatusType::addedPrintQueue,
                                       PrinterStatusType::addingPrintQueue};
  const PrinterStatusType failures[] = {PrinterStatusType::offline, PrinterStatusType::timeout,
                                        PrinterStatusType::error, PrinterStatusType::incorrectType,
                                        PrinterStatusType::imageEmpty};
  for (PrinterStatusType type : routine) {
    const PrinterStatus status{type, "Bar"};
    const BottomStatusType shown = status.toBottomStatus(std::nullopt).type;
    EXPECT_FALSE(shown.display) << printerStatusTypeText(type).toStdString();
    EXPECT_TRUE(shown.forwardToInfo);
  }
  for (PrinterStatusType type : failures) {
    const PrinterStatus status{type, "Bar"};
    EXPECT_TRUE(status.toBottomStatus(std::nullopt).type.display)
        << printerStatusTypeText(type).toStdString();
  }
}

// A failure is drawn red; a retry of a failed connection shows at once, in
// the panel's own colour, so the failure is not told only after the wait.
TEST(PrinterStatusTest, FailuresAreRedAndARetryShowsAtOnce) {
  const PrinterStatus failure{PrinterStatusType::timeout, "Bar"};
  EXPECT_EQ(failure.toBottomStatus(5000).color, QStringLiteral("red"));
  const PrinterStatus retry{.statusType = PrinterStatusType::connect,
                            .detail = printerRetryText("10.0.0.5: 9100"),
                            .retrying = true};
  const BottomStatus shown = retry.toBottomStatus();
  EXPECT_TRUE(shown.type.display);
  EXPECT_FALSE(shown.color.has_value());
  EXPECT_EQ(shown.type.text, "Connect attempt 2 10.0.0.5: 9100");
  const PrinterStatus routine{PrinterStatusType::connect, "Bar"};
  EXPECT_FALSE(routine.toBottomStatus().type.display);
}
