/*
 * Pins the kiosk's setup rules and its window handling. The KioskSetup rules are called without an
 * object on plain values, so their tests mostly walk a table of inputs and expected answers. The
 * window test works on real windows: it asks the KioskWindow layer to take one full screen and to
 * give it back, and waits briefly after each change before it reads the window's state. It
 * therefore needs a running Qt GUI application.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "display/kiosk/engine/kiosk_setup.h"
#include "platform/window_mode/kiosk_window.h"

namespace {

SItem kioskSetupItem(const char* id, const char* name, const char* mainCode, QStringList codes = {}) {
  SItem item;
  item.id = QLatin1String(id);
  item.name = QLatin1String(name);
  item.mainShtrih = QLatin1String(mainCode);
  item.shtrih = std::move(codes);
  return item;
}

// Keeps the order of the hits, so a test compares both what was found and in which order, and a
// failure prints ids instead of pointers.
QStringList kioskSetupIds(const std::vector<const SItem*>& items) {
  QStringList ids;
  for (const SItem* item : items) ids << item->id;
  return ids;
}

TEST(KioskProductSearch, AMainBarcodeThenAFurtherOneThenTheName) {
  // Items 1 and 2 share one code apart from its case, as main and as further barcode, so finding
  // only "1" for "abc123" proves which is looked at first. Item 4 holds "abc" in its name alone.
  const std::vector<SItem> menu = {kioskSetupItem("1", "Green tea", "ABC123"),
                                   kioskSetupItem("2", "Black tea", "XYZ", {QStringLiteral("abc123")}),
                                   kioskSetupItem("3", "Tea cake", "T-1", {QStringLiteral("CAKE")}),
                                   kioskSetupItem("4", "Lemonade abc", "L-1")};
  const struct {
    const char* text;
    QStringList ids;
  } cases[] = {
      {"abc123", {"1"}},         // the main barcode wins, whatever the case
      {"cake", {"3"}},           // a further barcode before the names
      {"TEA", {"1", "2", "3"}},  // no barcode: the names holding it
      {"abc", {"4"}},            // a part of a code is no barcode: the name
      {"", {}},                  // an empty text finds nothing
      {"nothing", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kioskSetupIds(KioskSetup::searchProducts(menu, QLatin1String(c.text))), c.ids) << c.text;
}

TEST(KioskStockLimit, OnlyALiveStopListRowLimitsTheQuantity) {
  const struct {
    // Three values mean that there is no stop list row: no value, an empty string and the text
    // "null". With an id of "7", the mark decides, and only "1" lifts the limit here.
    std::optional<QString> stopId;
    const char* mark;
    bool limited;
  } cases[] = {{QStringLiteral("7"), "0", true},
               {QStringLiteral("7"), "", true},
               {QStringLiteral("7"), "null", true},
               {QStringLiteral("7"), "1", false},
               {QStringLiteral("null"), "0", false},
               {QString(), "0", false},
               {std::nullopt, "0", false}};
  for (const auto& c : cases) {
    SItem item = kioskSetupItem("1", "Soup", "S");
    item.s_stop_list_id = c.stopId;
    item.s_stop_list_mark_deleted = QLatin1String(c.mark);
    EXPECT_EQ(KioskSetup::isStockLimited(item), c.limited)
        << c.stopId.value_or("none").toStdString() << c.mark;
  }
  // The quantity passed is the one before the raise: with a stock of 2, going from 1 to 2 is
  // allowed and from 2 to 3 is not.
  SItem two = kioskSetupItem("1", "Soup", "S");
  two.s_stop_list_id = QStringLiteral("7");
  two.stock_quantity = 2;
  EXPECT_TRUE(KioskSetup::mayRaise(two, 1));
  EXPECT_FALSE(KioskSetup::mayRaise(two, 2)) << "raised to its stock of 2 and no further";
  two.stock_quantity.reset();
  EXPECT_FALSE(KioskSetup::mayRaise(two, 0)) << "no stock counts as none";
  // Without a stop list row the stock is not looked at, so 40 may be raised although the stock is
  // still empty.
  two.s_stop_list_id = QStringLiteral("null");
  EXPECT_TRUE(KioskSetup::mayRaise(two, 40));
}

TEST(KioskDeviceChoice, OnlyTwoOrMoreDevicesAreOffered) {
  EXPECT_FALSE(KioskSetup::mustChooseDevice({}));
  EXPECT_FALSE(KioskSetup::mustChooseDevice({SPaymentDevice{}}));
  EXPECT_TRUE(KioskSetup::mustChooseDevice({SPaymentDevice{}, SPaymentDevice{}}));
}

// The whole address is checked, not a beginning that looks like one.
TEST(KioskEmailCheck, TheWholeAddressWithADottedDomain) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {{"a@my-shop.kz", true}, {"ann.lee+kiosk@mail.example.com", true},
               {"a@b.kz!!", false},    {"a@b", false},
               {"a@-shop.kz", false},  {"a@shop-.kz", false},
               {"@b.kz", false},       {"a b@c.kz", false},
               {"a@b.k2", false},      {"", false}};
  for (const auto& c : cases) EXPECT_EQ(KioskSetup::isEmailValid(QLatin1String(c.text)), c.valid) << c.text;
}

// The name found in a note is trimmed, so a stored client matches it.
TEST(KioskNoteName, TheNameIsTrimmedOfBlanksAndLineBreaks) {
  // The name ends at its line break, so the phone on the next line is not taken along. A note
  // without a name gives an empty string.
  EXPECT_EQ(KioskSetup::nameFromNote(QStringLiteral("a; Dine In, \nName: Ann \nPhone: 555 ")),
            QStringLiteral("Ann"));
  EXPECT_EQ(KioskSetup::nameFromNote(QStringLiteral("Dine In, \nName:   Ann Lee  ")),
            QStringLiteral("Ann Lee"));
  EXPECT_EQ(KioskSetup::nameFromNote(QStringLiteral("Take Out, \nPhone: 555 ")), QString());
}

TEST(KioskWindowLayer, FullScreenOnceAndAnOrdinaryWindowAgainOnLeaving) {
  QWindow window;
  window.resize(640, 480);
  window.show();
  // The window system applies a change of state through the event loop, so the checks wait for it
  // to run.
  QTest::qWait(20);
  KioskWindow& layer = KioskWindow::platform();
  EXPECT_TRUE(layer.enter(&window));
  QTest::qWait(20);
  EXPECT_EQ(window.visibility(), QWindow::FullScreen);
  EXPECT_TRUE(window.flags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(window.flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(layer.enter(&window)) << "a window already full screen is left as it is";
  layer.leave(&window);
  QTest::qWait(20);
  EXPECT_NE(window.visibility(), QWindow::FullScreen);
  EXPECT_FALSE(window.flags().testFlag(Qt::FramelessWindowHint));
  // The layer takes a plain QObject, so one that is no window must be turned down with false.
  QObject notAWindow;
  EXPECT_FALSE(layer.enter(&notAWindow));
  // Staff leaving a kiosk whose window is not full screen keep it as it is.
  QWindow framed;
  // This flag is set by the test and not by enter(), so leave() may not strip it.
  framed.setFlags(framed.flags() | Qt::WindowStaysOnTopHint);
  framed.resize(320, 240);
  framed.show();
  QTest::qWait(20);
  layer.leave(&framed);
  QTest::qWait(20);
  EXPECT_TRUE(framed.flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(framed.isVisible());
}

}  // namespace
