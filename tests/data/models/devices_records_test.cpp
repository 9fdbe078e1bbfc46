/*
 * Pins how stored rows of printers, payment devices, tax types and tips become models and are
 * written back as JSON, and how masking hides secrets in JSON and in plain text. Most tests build
 * a small Json row, pass it to a static fromJson and compare the fields or the toJson output,
 * where the difference between absent, null, empty and numeric values matters. The lookup tests
 * turn stored names into enum values, some of them back again. The printer's online state depends
 * on the globally installed Clock, so that test swaps in a fake one and ends its use afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/clock.h"
#include "core/fake_clock.h"
#include "core/money/decimal_extension.h"
#include "core/utils/masking.h"
#include "data/models/s_nds_type.h"
#include "data/models/s_payment_device.h"
#include "data/models/s_printer.h"
#include "data/models/s_tip.h"

namespace {

// The text size is a Json value rather than a text, so that a case can pass null, a number or a
// text through the same row.
Json printerRow(const char* paper, Json textSize) {
  Json row = Json::object();
  row["id"] = "7";
  row["name"] = "Kitchen";
  row["paper_size"] = paper;
  row["text_size"] = std::move(textSize);
  return row;
}

}  // namespace

// A usable text size wins over the paper. An empty or null one falls back to 30 for mm58 and to 45
// for mm80 and for an unknown paper. A text that is no number is not treated as empty: "abc" on
// mm58 gives 12, not 30.
TEST(SPrinterLineWidth, FollowsPaperAndTextSize) {
  struct Case {
    const char* paper;
    Json textSize;
    int width;
  };
  const Case cases[] = {
      {"mm58", "", 30},     {"mm58", Json(), 30}, {"mm58", "abc", 12}, {"mm58", "32", 32},
      {"mm80", "", 45},     {"mm80", "48", 48},   {"other", "", 45},  {"mm80", 42, 42},
  };
  for (const Case& c : cases) {
    // printerRow takes its own copy of the text size, so the case still holds the value that the
    // failure message dumps.
    EXPECT_EQ(SPrinter::fromJson(printerRow(c.paper, c.textSize)).lineWidth, c.width)
        << c.paper << " " << c.textSize.dump();
  }
}

// The text that narrow paper turns into width 12 is an error on mm80. Any exception derived from
// std::exception satisfies the check.
TEST(SPrinterLineWidth, UnparsableTextSizeFailsOnWidePaper) {
  EXPECT_THROW(SPrinter::fromJson(printerRow("mm80", "abc")), std::exception);
}

// The limit of 300 seconds is inclusive. The difference is not taken as an absolute value: an
// answer ten minutes ahead of the clock still counts as online, although it is 600 seconds away.
TEST(SPrinterOnline, AnswerWithinFiveMinutesIsOnline) {
  // Time stands at noon, so the age of each text below is known to the second.
  auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 1, 15), QTime(12, 0, 0)));
  Clock::install(clock);
  struct Case {
    Json last;
    bool online;
  };
  const Case cases[] = {
      {"2026-01-15 11:55:00", true},   // exactly 300 s
      {"2026-01-15 11:54:59", false},  // 301 s
      {"2026-01-15 12:10:00", true},   // ahead of this clock
      {"not a time", false},
      {Json(), false},
  };
  for (const Case& c : cases) {
    // The empty text size avoids the exception that an unparsable one raises on mm80, which leaves
    // last_dt_online as the only thing under test.
    Json row = printerRow("mm80", "");
    row["last_dt_online"] = c.last;
    EXPECT_EQ(SPrinter::fromJson(row).isOnline, c.online) << c.last.dump();
  }
  // A value of the wrong JSON type is an error, whereas null and unreadable text merely mean
  // offline.
  Json row = printerRow("mm80", "");
  row["last_dt_online"] = 5;
  EXPECT_THROW(SPrinter::fromJson(row), std::exception);
  // The clock is shared by the whole process; without this line later tests would still read the
  // frozen noon.
  Clock::install(nullptr);
}

// The row has no idout or parentid. Once read, such fields are written as the four-letter text
// "null", not as JSON null, while a printer made in code writes "" and "0". Code that compares
// these fields has to expect both forms.
TEST(SPrinterJson, ReadRowKeepsNullTextsWhileANewPrinterWritesDefaults) {
  const Json read = SPrinter::fromJson(printerRow("mm58", "")).toJson();
  EXPECT_EQ(read["idout"], "null");
  EXPECT_EQ(read["parentid"], "null");
  EXPECT_FALSE(read.contains("dtedit"));

  SPrinter fresh;
  fresh.name = QStringLiteral("Bar");
  const Json written = fresh.toJson();
  EXPECT_EQ(written["idout"], "");
  EXPECT_EQ(written["parentid"], "0");
  EXPECT_EQ(written["isgroup"], "0");
  EXPECT_EQ(written["mark_deleted"], "0");
  // A printer that was never given an online time writes a real JSON null here, unlike the text
  // fields above.
  EXPECT_TRUE(written["last_dt_online"].is_null());
  EXPECT_EQ(fresh.toLastDtJson().size(), 2u);
}

// An empty extra is held as no value and written as an empty text again, so a round trip does not
// turn it into null.
TEST(SPaymentDeviceJson, EmptyCredentialsReadAbsentAndWriteEmpty) {
  Json row = {{"id", "3"}, {"name", "Front"}, {"type_provider", "kaspi"}, {"extra", ""}, {"mark_deleted", 0}};
  SPaymentDevice device = SPaymentDevice::fromJson(row);
  EXPECT_FALSE(device.extra.has_value());
  EXPECT_EQ(device.toJson()["extra"], "");
  // The row holds the number 0; the model keeps it as text.
  EXPECT_EQ(device.markDeleted, "0");
  EXPECT_FALSE(device.provider.has_value());  // resolved only by the device reads

  // A non-empty extra passes through reading and writing unchanged. A number in its place is
  // refused, although mark_deleted accepts one.
  row["extra"] = "U2FsdGVkX1+ciphertext";
  EXPECT_EQ(SPaymentDevice::fromJson(row).toJson()["extra"], "U2FsdGVkX1+ciphertext");
  row["extra"] = 12;
  EXPECT_THROW(SPaymentDevice::fromJson(row), std::exception);
}

// Letter case counts, so "Kaspi" finds nothing. The stored name need not equal the enumerator:
// virtualTerminal is stored as "virtual", and renaming one must not change the other.
TEST(SPaymentDeviceProvider, MatchesTheExactName) {
  EXPECT_EQ(terminalProviderByName("kaspi"), AppTerminalTypeProvider::kaspi);
  EXPECT_EQ(terminalProviderByName("virtual"), AppTerminalTypeProvider::virtualTerminal);
  EXPECT_EQ(terminalProviderByName("noDevice"), AppTerminalTypeProvider::noDevice);
  EXPECT_FALSE(terminalProviderByName("Kaspi").has_value());
}

TEST(SPaymentDeviceModel, MatchesTheExactName) {
  const struct {
    const char* stored;
    std::optional<AppTerminalType> model;
  } cases[] = {
      {"none", AppTerminalType::none},     {"ingenico", AppTerminalType::ingenico}, {"winPDC", AppTerminalType::winPDC},
      {"pax", AppTerminalType::pax},       {"dejavoo", AppTerminalType::dejavoo},   {"m6Plus", AppTerminalType::m6Plus},
      {"PAX", std::nullopt},               {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminalTypeByName(QString::fromLatin1(c.stored)), c.model) << c.stored;
    // Only a known model has a name to read back; dereferencing the empty optional of "PAX" or ""
    // would be undefined behaviour.
    if (c.model) {
      EXPECT_EQ(terminalTypeName(*c.model), QString::fromLatin1(c.stored));
    }
  }
}

// Letter case is ignored here, unlike in the payment device lookups, but the whole name must still
// match. The empty text and the text "null", which absent printer fields can turn into, give no
// kind.
TEST(SPrinterKind, StoredNameMatchesWithoutRegardToCase) {
  const struct {
    const char* stored;
    std::optional<AppPrinterType> kind;
  } cases[] = {
      {"lan", AppPrinterType::lan},
      {"LAN", AppPrinterType::lan},
      {"uSB", AppPrinterType::uSB},
      {"usb", AppPrinterType::uSB},
      {"starCloud", AppPrinterType::starCloud},
      {"STARMATRIX", AppPrinterType::starMatrix},
      {"OstrevanPrinter", AppPrinterType::OstrevanPrinter},
      {"valorprinter", AppPrinterType::ValorPrinter},
      {"Landi", AppPrinterType::Landi},
      {"star usb", std::nullopt},
      {"", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(printerTypeByName(QString::fromLatin1(c.stored)), c.kind) << c.stored;
  // Every kind reads back from the name it is stored under.
  for (int i = 0; i <= static_cast<int>(AppPrinterType::Landi); ++i) {
    // The cast relies on the kinds being numbered from 0 without gaps and on Landi being the last.
    // A kind added after Landi is not covered until the loop's bound moves with it.
    const auto kind = static_cast<AppPrinterType>(i);
    EXPECT_EQ(printerTypeByName(printerTypeName(kind)), kind) << i;
  }
  // The loop above would accept any letter case, because the lookup ignores it, so the exact
  // spelling that gets stored is pinned separately.
  EXPECT_EQ(printerTypeName(AppPrinterType::sunmiPrinter), "sunmiPrinter");
  EXPECT_EQ(printerTypeName(AppPrinterType::windows), "windows");
}

TEST(SNDSTypeJson, KindValueAndWrittenKeys) {
  struct Case {
    Json type;
    NdsType kind;
  };
  // Null and zero, as text or number, mean tax. "2" is a fee just like "1", so the test is not for
  // one single fee code.
  const Case cases[] = {{Json(), NdsType::tax}, {"0", NdsType::tax}, {0, NdsType::tax},
                        {"1", NdsType::fee},    {"2", NdsType::fee}, {"fee", NdsType::fee}};
  for (const Case& c : cases) {
    Json row = {{"id", "1"}, {"type", c.type}};
    EXPECT_EQ(SNDSType::fromJson(row).type, c.kind) << c.type.dump();
  }
  // A value that is no number becomes 0 instead of raising an error.
  EXPECT_EQ(SNDSType::fromJson({{"value", "abc"}}).value, 0);
  const SNDSType t = SNDSType::fromJson({{"id", "4"}, {"name", "VAT"}, {"value", "7.5"}, {"type", "1"}, {"extra", nullptr}});
  // The types change on the way out: the text "7.5" becomes a number, the kind goes back to the
  // text "1", and a null extra becomes an empty text. The dtedit field carries the literal text
  // now(), not a time worked out here.
  const Json j = t.toJson();
  EXPECT_EQ(j["value"], 7.5);
  EXPECT_EQ(j["type"], "1");
  EXPECT_EQ(j["extra"], "");
  EXPECT_TRUE(j["NumInFR"].is_null());
  EXPECT_EQ(j["dtedit"], "now()");
  EXPECT_FALSE(j.contains("guid"));
}

// The percent "10" is written as the text "10.0" for storage but as a number for printing. Without
// a total sum the printed sum is a row of six underscores.
TEST(STipJson, PercentTextAndPrintSum) {
  STip tip = STip::fromJson({{"id", "1"}, {"name", "Ten"}, {"percent", "10"}});
  EXPECT_EQ(tip.toJson()["percent"], "10.0");
  Json print = tip.toJsonForPrint(10);
  EXPECT_EQ(print["percent"], 10.0);
  EXPECT_EQ(print["sum"], "______");

  // With a total sum of 2.5 the argument 10 is added to it, giving 12.5.
  tip.totalSum = QStringLiteral("2.5");
  print = tip.toJsonForPrint(10);
  EXPECT_EQ(print["totalSum"], "2.5");
  const QString sum = json::qs(print["sum"].get<std::string>());
  // The expected text comes from the same formatter, so the next check makes sure that the digits
  // themselves are there.
  EXPECT_EQ(sum, DecimalExtension::correctWithMark(12.5));
  EXPECT_TRUE(sum.contains(QStringLiteral("12.5"))) << sum.toStdString();
}

// Values are hidden by their key, also inside nested objects and arrays. The note has a harmless
// key, so only the card number within its text is masked: its 16 digits become twelve stars and
// the last four digits, and the blanks between the groups disappear.
TEST(Masking, HidesSecretsAtAnyDepth) {
  const Json request = {{"amount", 1200},
                        {"cardNumber", "4111111111111111"},
                        {"auth", {{"access_token", "abc"}, {"merchantKey", "k-1"}, {"password", "p"}}},
                        {"extra", "U2FsdGVkX1"},
                        {"items", Json::array({{{"pin", "1234"}}})},
                        {"note", "paid by 5500 0000 0000 0004"}};
  const Json masked = Masking::maskJson(request);
  EXPECT_EQ(masked["amount"], 1200);
  EXPECT_EQ(masked["cardNumber"], Masking::hidden);
  EXPECT_EQ(masked["auth"]["access_token"], Masking::hidden);
  EXPECT_EQ(masked["auth"]["merchantKey"], Masking::hidden);
  EXPECT_EQ(masked["auth"]["password"], Masking::hidden);
  EXPECT_EQ(masked["extra"], Masking::hidden);
  EXPECT_EQ(masked["items"][0]["pin"], Masking::hidden);
  EXPECT_EQ(masked["note"], "paid by ************0004");
}

// Text that parses as JSON is masked by key, and its other members keep their order and values. In
// other text a bearer token is replaced whole, while a card number keeps its last four digits.
TEST(Masking, StoredTextIsMaskedAsJsonOrAsPlainText) {
  EXPECT_EQ(Masking::maskText(R"({"token":"t","status":"ok"})"), R"({"token":"***","status":"ok"})");
  EXPECT_EQ(Masking::maskText("Authorization: Bearer eyJhbGci.x.y"), "Authorization: Bearer ***");
  EXPECT_EQ(Masking::maskText("card 4111111111111111 approved"), "card ************1111 approved");
  // Order ids and amounts are shorter than any card number.
  EXPECT_EQ(Masking::maskText("order 170000000012 total 12.50"), "order 170000000012 total 12.50");
  EXPECT_EQ(Masking::maskText("{}"), "{}");
}
