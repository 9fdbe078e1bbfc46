/*
 * Checks the display rules of the order panel on plain values: a line, seat labels or typed text
 * go in, and texts, a shade or a change of seats come out. The tests build no order engine and no
 * window; what they share is the English translation that the fixture loads, since expected texts
 * such as "Seat 2" and "Dine in" come from it. Several tests walk a table of cases and trace the
 * failing one. The last two cover the number pad, first its key rule alone and then the dialog
 * that applies it.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/order/vantor/data/vantor_calculator_dialog.h"
#include "display/order/vantor/data/vantor_order_data_rules.h"

namespace {

namespace VDR = VantorOrderDataRules;

// Handed to the rules as their price formatter. The fixed two decimals keep the expected texts
// free of any currency setting: 3 becomes "$3.00". The "- " before a discount is added by the
// rule, not here.
QString vantorRulesPrice(double amount) {
  return QStringLiteral("$") + QString::number(amount, 'f', 2);
}

// By default the line is neither sent nor disabled; a nonzero `printed` makes it count as sent.
// The id and name are the same for each line made here, so a test that must tell lines apart
// overwrites them.
TOrder vantorRulesLine(double quantity, double price, qint64 printed = 0, bool disabled = false) {
  TOrder line;
  line.id = QStringLiteral("L");
  line.name = QStringLiteral("Pasta");
  line.quantity = quantity;
  line.price = price;
  line.printed = printed;
  line.isDisabled = disabled;
  return line;
}

class VantorOrderDataRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

// The badge, the void and the amounts by quantity: a part of a unit is
// neither rounded down in the badge nor left out of the total.
TEST_F(VantorOrderDataRulesTest, TheLineHeaderFollowsTheWholeQuantity) {
  struct Case {
    double quantity;
    double price;
    VDR::LineHeader header;
  };
  // At zero or less both flags are set and the badge and amounts stay empty. The unit price
  // appears just when it differs from the total: 1 at 4 shows "$4.00" alone, while 2.5 at 2 shows
  // "$2.00" and "$5.00".
  const Case cases[] = {
      {0, 4, {QString(), true, true, QString(), QString()}},
      {-1, 4, {QString(), true, true, QString(), QString()}},
      {1, 4, {QStringLiteral("1"), false, false, QString(), QStringLiteral("$4.00")}},
      {3, 2, {QStringLiteral("3"), false, false, QStringLiteral("$2.00"), QStringLiteral("$6.00")}},
      {2.5, 2, {QStringLiteral("2.5"), false, false, QStringLiteral("$2.00"), QStringLiteral("$5.00")}},
      {0.25, 8, {QStringLiteral("0.25"), false, false, QStringLiteral("$8.00"), QStringLiteral("$2.00")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    EXPECT_EQ(VDR::lineHeader(vantorRulesLine(c.quantity, c.price), vantorRulesPrice), c.header);
  }
}

TEST_F(VantorOrderDataRulesTest, ALineShowsItsModifiersDiscountAndSentTime) {
  TOrder line = vantorRulesLine(1, 10, 1);
  TOrder cheese = vantorRulesLine(2, 1.5);
  cheese.name = QStringLiteral("Cheese");
  line.modifiers = {cheese};
  // A modifier costs its price for every unit of it.
  EXPECT_EQ(VDR::modifierRows(line, vantorRulesPrice),
            (std::vector<VDR::ModifierRow>{{QStringLiteral("2x Cheese"), QStringLiteral("$3.00")}}));

  struct Discount {
    double sum;
    const char* text;
  };
  // A zero discount gives an empty text instead of "- $0.00".
  for (const Discount d : {Discount{1.8, "- $1.80"}, Discount{3, "- $3.00"}, Discount{0, ""}}) {
    line.discountsum = d.sum;
    EXPECT_EQ(VDR::discountText(line, vantorRulesPrice), QLatin1String(d.text)) << d.sum;
  }

  struct Sent {
    const char* dt;
    qint64 printed;
    const char* text;
  };
  // The time needs both the sent mark and a readable date text. "2026-12-19 18:42:07" is cut to
  // "18:42"; the damaged "2026-12-19 :07" has no hour and minute, so nothing is shown rather than
  // a fragment.
  for (const Sent s : {Sent{"2026-12-19 18:42:07", 1, "Sent 18:42"}, Sent{"2026-12-19 18:42:07", 0, ""},
                       Sent{"", 1, ""}, Sent{"2026-12-19 :07", 1, ""}}) {
    line.dt = QLatin1String(s.dt);
    line.printed = s.printed;
    EXPECT_EQ(VDR::sentText(line), QLatin1String(s.text)) << s.dt << " " << s.printed;
  }
}

TEST_F(VantorOrderDataRulesTest, TheShadeShowsTheSelectionFirstThenSentThenDisabled) {
  // The first line is selected and also sent, the second sent and also disabled, so these cases
  // fix the order of the checks and not just the single outcomes.
  EXPECT_EQ(VDR::lineShade(vantorRulesLine(1, 1, 1), true), VDR::LineShade::selected);
  EXPECT_EQ(VDR::lineShade(vantorRulesLine(1, 1, 1, true), false), VDR::LineShade::sent);
  EXPECT_EQ(VDR::lineShade(vantorRulesLine(1, 1, 0, true), false), VDR::LineShade::disabled);
  EXPECT_EQ(VDR::lineShade(vantorRulesLine(1, 1), false), VDR::LineShade::plain);
  EXPECT_EQ(VDR::seatHead(QStringLiteral("center")), QStringLiteral("Share"));
  EXPECT_EQ(VDR::seatHead(QStringLiteral("2")), QStringLiteral("Seat 2"));
}

TEST_F(VantorOrderDataRulesTest, TheGuestsPadAddsSeatsOrRemovesEmptyOnesHighestFirst) {
  const QStringList two{QStringLiteral("center"), QStringLiteral("1"), QStringLiteral("2")};
  const QStringList three{QStringLiteral("center"), QStringLiteral("1"), QStringLiteral("2"),
                          QStringLiteral("3")};
  // The key is the position in the label list: 0 is the shared seat and 3 is seat "3". Lines on
  // the shared seat and on seat 1 must not hinder the removal of seats 2 and 3.
  const std::map<int, std::vector<TOrder>> emptySeats{
      {0, {vantorRulesLine(1, 1)}}, {1, {vantorRulesLine(1, 1)}}, {2, {}}, {3, {}}};
  std::map<int, std::vector<TOrder>> seatTwoTaken = emptySeats;
  seatTwoTaken[2] = {vantorRulesLine(1, 1)};
  struct Case {
    const char* name;
    QStringList labels;
    std::map<int, std::vector<TOrder>> tabs;
    const char* entered;
    VDR::GuestsChange change;
  };
  // An expected change reads as seats to add, positions to remove, and whether the request is
  // refused. From two guests "4" adds 2. From three, "1" removes 3 and then 2, so taking one out
  // does not shift the next. With seat 2 taken just one of the two needed seats is empty, so none
  // is removed. Empty text changes nothing.
  const Case cases[] = {
      {"more guests", two, emptySeats, "4", {2, {}, false}},
      {"fewer, seats empty", three, emptySeats, "1", {0, {3, 2}, false}},
      {"fewer, seat 2 taken", three, seatTwoTaken, "1", {0, {}, true}},
      {"as many", two, emptySeats, "2", {}},
      {"nothing typed", two, emptySeats, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VDR::guestsChange(c.labels, c.tabs, QLatin1String(c.entered)), c.change);
  }
  EXPECT_EQ(VDR::guestCount(two), 2);
  // The shared seat is not a guest, yet an order with that seat alone still counts one, the same
  // as an order with seat "1" beside it.
  EXPECT_EQ(VDR::guestCount({QStringLiteral("center")}), 1);
  EXPECT_EQ(VDR::guestCount({QStringLiteral("center"), QStringLiteral("1")}), 1);
}

TEST_F(VantorOrderDataRulesTest, TheHeaderNamesTheDiningOptionAndOnlyAKnownWaiter) {
  EXPECT_EQ(VDR::diningOption(DOrderType::tableService), QStringLiteral("Dine in"));
  EXPECT_EQ(VDR::diningOption(DOrderType::pickUp), QStringLiteral("Pick up"));
  SEmployee anna;
  anna.id = QStringLiteral("7");
  anna.fio = QStringLiteral("Anna");
  EXPECT_EQ(VDR::waiterName({anna}, QStringLiteral("7")), QStringLiteral("Anna"));
  // An unknown id gives no value at all, which a caller can tell from an employee whose name is
  // empty.
  EXPECT_EQ(VDR::waiterName({anna}, QStringLiteral("8")), std::nullopt);
  EXPECT_EQ(VDR::phoneDigits(QStringLiteral("+1 (555) abc-12")), QStringLiteral("+155512"));
}

TEST_F(VantorOrderDataRulesTest, LeavingAsksOnlyForLinesNeitherSentNorDisabled) {
  const std::map<int, std::vector<TOrder>> kept{
      {0, {vantorRulesLine(1, 1, 1), vantorRulesLine(1, 1, 0, true)}}};
  EXPECT_FALSE(VDR::hasUnsavedLines(kept));
  std::map<int, std::vector<TOrder>> fresh = kept;
  // One unsent, enabled line on another seat is enough, so the check has to look through all the
  // tabs and not just the shared one.
  fresh[1] = {vantorRulesLine(1, 1)};
  EXPECT_TRUE(VDR::hasUnsavedLines(fresh));
  EXPECT_EQ(VDR::leaveTo(3), VDR::LeaveTo::vantorMenu);
  EXPECT_EQ(VDR::leaveTo(4), VDR::LeaveTo::back);
}

// The tables' side panel shows an order's flat lines as the page does: the
// seats in seat order (a line without a seat on the shared one), a deleted
// line nowhere, a modifier under its line, nothing framed, no "+ Add Seat".
TEST_F(VantorOrderDataRulesTest, AnOrdersFlatLinesShowAsThePagesSeats) {
  // The id doubles as the name, so a row title tells which line it came from. A parent of "0"
  // stands for a line of its own; another value is the id of the line it modifies.
  const auto lineOn = [](const char* id, const char* label, const char* parent = "0", qint64 deleted = 0) {
    TOrder line = vantorRulesLine(1, 3);
    line.id = QLatin1String(id);
    line.name = QLatin1String(id);
    line.label = QLatin1String(label);
    line.parentid = QLatin1String(parent);
    line.mark_deleted = deleted;
    return line;
  };
  // "gone" is the one line on seat 3, so that seat vanishes with it. "tea" has no label and lands
  // on the shared seat, which comes first although its line is third. Seat 10 follows seat 2,
  // where sorting as text would put it before.
  const std::vector<TOrder> lines = {lineOn("soup", "2"), lineOn("gone", "3", "0", 1), lineOn("tea", ""),
                                     lineOn("cheese", "2", "soup"), lineOn("wine", "10")};
  const auto [labels, tabs] = VDR::seatsOfLines(lines);
  EXPECT_EQ(labels, (QStringList{"center", "2", "10"}));

  struct Shown {
    int kind;
    QString title;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shown;
  bool framed = false;
  for (const VantorOrderPanelRow& row : VDR::panelRows(labels, tabs, -1, nullptr, vantorRulesPrice, false)) {
    shown.push_back({row.kind, row.title});
    framed = framed || row.framed;
  }
  const std::vector<Shown> expected = {
      {VantorOrderPanelRow::head, "Share"},   {VantorOrderPanelRow::line, "tea"},
      {VantorOrderPanelRow::head, "Seat 2"},  {VantorOrderPanelRow::line, "soup"},
      {VantorOrderPanelRow::head, "Seat 10"}, {VantorOrderPanelRow::line, "wine"}};
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(framed);
}

TEST_F(VantorOrderDataRulesTest, TheNumberPadAppendsDigitsWithoutALeadingZero) {
  struct Case {
    const char* start;
    QStringList keys;
    const char* text;
  };
  // A point on empty text brings its own zero, so ".", "2", "5" gives "0.25", and a second point
  // is ignored. Erasing empty text and pressing a blank key change nothing.
  const Case cases[] = {
      {"", {"0", "0", "7"}, "7"},
      {"", {"7", "0"}, "70"},
      {"70", {"⌫"}, "7"},
      {"", {"⌫"}, ""},
      {"12", {"C"}, ""},
      {"4", {""}, "4"},
      {"", {".", "2", "5"}, "0.25"},
      {"1", {".", ".", "5"}, "1.5"},
      {"", {"0", ".", "0", "5"}, "0.05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QString text = QString::fromUtf8(c.start);
    for (const QString& key : c.keys) text = VantorCalculatorKeys::press(text, key);
    EXPECT_EQ(text, QString::fromUtf8(c.text));
  }
  EXPECT_EQ(VantorCalculatorKeys::labels().size(), 16);
}

TEST_F(VantorOrderDataRulesTest, DoneHandsTheTextOnAndTheCloseIconNothing) {
  QStringList done;
  // The callback records the text and does not close the dialog, which is why the pad is still
  // open after the first Done.
  VantorCalculatorDialog pad(
      QStringLiteral("Number of guests"), [&](VantorCalculatorDialog& dialog) { done << dialog.text(); },
      false, QStringLiteral("3"));
  pad.press(QStringLiteral("C"));
  pad.press(VantorCalculatorKeys::kDone);
  // The list holds one empty text, not nothing: Done after C still reports, and the caller has to
  // cope with an empty entry.
  EXPECT_EQ(done, QStringList{QString()});
  EXPECT_TRUE(pad.isOpen());
  pad.press(QStringLiteral("5"));
  pad.close();
  // Once closed, the pad no longer reports: the list keeps its single entry although the text has
  // become "5".
  pad.press(VantorCalculatorKeys::kDone);
  EXPECT_EQ(done, QStringList{QString()});
  EXPECT_EQ(pad.text(), QStringLiteral("5"));
}

}  // namespace
