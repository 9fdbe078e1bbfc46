/*
 * Feeds a listener synthetic key events and checks the strings it hands over through its scanned
 * signal. Each table row pairs a run of keys with the strings expected in order, and each row gets
 * a new listener, so text buffered by one row cannot reach the next.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>

#include "display/order/physical_barcode_scanner_listener.h"

namespace {

// One key as a scanner or a keyboard sends it.
struct ScannerKey {
  Qt::Key key;
  QString text;
  bool repeat = false;
};

// sendEvent delivers at once, so the listener has handled each press and its release when this
// returns, and the spy can be read without spinning the event loop.
void pressScannerKeys(PhysicalBarcodeScannerListener& listener, const std::vector<ScannerKey>& keys) {
  for (const ScannerKey& k : keys) {
    QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text, k.repeat);
    QCoreApplication::sendEvent(&listener, &press);
    QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text, k.repeat);
    QCoreApplication::sendEvent(&listener, &release);
  }
}

// Qt's letter key codes are the upper-case characters: 'a' becomes Key_A with the text "a", while
// a digit such as '1' is unchanged by the upper-casing.
ScannerKey scannerChar(char c) { return {static_cast<Qt::Key>(QChar::fromLatin1(c).toUpper().unicode()), QString(QChar::fromLatin1(c))}; }
const ScannerKey kScannerEnter{Qt::Key_Return, QStringLiteral("\r")};
const ScannerKey kScannerBackspace{Qt::Key_Backspace, QStringLiteral("\b")};

}  // namespace

TEST(PhysicalBarcodeScannerListenerTest, HandsOverWhatWasTypedWhenEnterArrives) {
  struct Case {
    const char* name;
    std::vector<ScannerKey> keys;
    QStringList handedOver;
  };
  const Case cases[] = {
      {"typed with a correction", {scannerChar('1'), scannerChar('2'), scannerChar('3'), kScannerBackspace, scannerChar('4'), kScannerEnter},
       {"124"}},
      {"enter alone", {kScannerEnter}, {""}},
      {"held key", {scannerChar('7'), {Qt::Key_7, QStringLiteral("7"), true}, {Qt::Key_7, QStringLiteral("7"), true}, kScannerEnter},
       {"7"}},
      {"backspace on empty", {kScannerBackspace, scannerChar('5'), kScannerEnter}, {"5"}},
      {"keys without characters and line feeds",
       {{Qt::Key_Shift, QString()}, scannerChar('9'), {Qt::Key_Left, QString()}, {Qt::Key_J, QStringLiteral("\n")},
        {Qt::Key_Enter, QStringLiteral("\r")}},
       {"9"}},
      {"two scans", {scannerChar('a'), kScannerEnter, scannerChar('b'), {Qt::Key_Enter, QStringLiteral("\r")}}, {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicalBarcodeScannerListener listener;
    QSignalSpy spy(&listener, &PhysicalBarcodeScannerListener::scanned);
    pressScannerKeys(listener, c.keys);
    QStringList got;
    for (const QList<QVariant>& args : spy) got << args.at(0).toString();
    EXPECT_EQ(got, c.handedOver);
    // Each row ends with an Enter, and handing over must leave nothing that would be put before
    // the next scan.
    EXPECT_TRUE(listener.buffer().isEmpty());
  }
}
