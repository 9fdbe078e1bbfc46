/*
 * Checks the pure rules behind the hardware settings page with tables of input and expected
 * result: defaults for each printer kind, the choices offered on a device, the checks on
 * connection fields, the reading of stored rows and the texts shown for addresses and times. No
 * page, database or event loop is needed, so each case is a direct call. Where a list is compared
 * whole, its order is part of the rule.
 */
#include <gtest/gtest.h>

#include "core/formats/venue_date_time_format.h"
#include "hardware/settings/hardware_settings_rules.h"

namespace {

using namespace HardwareSettingsRules;
using K = AppPrinterType;

TEST(HardwareSettingsRulesTest, EachKindHasItsSizeAndPortDefaults) {
  struct Case {
    K kind;
    const char* on80;
    const char* on58;
    const char* font;
    const char* range;
    const char* port;
  };
  // The kinds do not follow one pattern, so each has its own row. A starMatrix takes fewer
  // characters on 80 mm paper (21) than on 58 mm (30), and a ValorPrinter takes 64 on both. An
  // empty port means that the kind has no default port.
  for (const Case& c : std::vector<Case>{{K::lan, "45", "30", "0", "0..10", "9100"},
                                         {K::bluetooth, "45", "30", "0", "0..10", "9100"},
                                         {K::uSB, "45", "30", "0", "0..10", ""},
                                         {K::windows, "45", "30", "0", "0..10", "36502"},
                                         {K::star, "28", "20", "34", "12..64", ""},
                                         {K::starUsb, "28", "20", "34", "12..64", ""},
                                         {K::starCloud, "45", "30", "0", "0..10", ""},
                                         {K::starMatrix, "21", "30", "4", "0..5", "9100"},
                                         {K::sunmiPrinter, "48", "30", "0", "0..10", ""},
                                         {K::OstrevanPrinter, "38", "30", "0", "0..10", ""},
                                         {K::PaxPrinter, "45", "30", "0", "0..10", ""},
                                         {K::ValorPrinter, "64", "64", "23", "12..64", ""},
                                         {K::Landi, "45", "30", "0", "0..10", ""}}) {
    SCOPED_TRACE(printerTypeName(c.kind).toStdString());
    const PrinterDefaults d = defaultsOf(c.kind);
    EXPECT_EQ(defaultCharacters(c.kind, AppPrinterPaperSize::mm80), c.on80);
    EXPECT_EQ(defaultCharacters(c.kind, AppPrinterPaperSize::mm58), c.on58);
    EXPECT_EQ(d.fontSize, c.font);
    EXPECT_EQ(d.fontRange, c.range);
    EXPECT_EQ(d.port, c.port);
    // Only the windows kind starts with an address, the local machine; the others start empty.
    EXPECT_EQ(defaultAddress(c.kind), c.kind == K::windows ? "127.0.0.1" : "");
  }
}

TEST(HardwareSettingsRulesTest, TheOfferedChoicesFollowTheDeviceAndTheKind) {
  // With no facts about the device the list ends in ValorPrinter and Landi. On a sunmi device
  // sunmiPrinter stands in place of those two, and sunmiP2 adds OstrevanPrinter after it.
  EXPECT_EQ(offeredKinds({}), (std::vector<K>{K::lan, K::bluetooth, K::uSB, K::windows, K::star, K::starUsb,
                                              K::starCloud, K::starMatrix, K::ValorPrinter, K::Landi}));
  DeviceFacts sunmi;
  sunmi.sunmi = true;
  EXPECT_EQ(offeredKinds(sunmi), (std::vector<K>{K::lan, K::bluetooth, K::uSB, K::windows, K::star,
                                                 K::starUsb, K::starCloud, K::starMatrix, K::sunmiPrinter}));
  // The same facts object is extended, so sunmi is still set here.
  sunmi.sunmiP2 = true;
  EXPECT_EQ(offeredKinds(sunmi).back(), K::OstrevanPrinter);
  DeviceFacts pax;
  pax.pax = true;
  EXPECT_EQ(offeredKinds(pax).back(), K::Landi);
  EXPECT_NE(std::find(offeredKinds(pax).begin(), offeredKinds(pax).end(), K::PaxPrinter),
            offeredKinds(pax).end());

  // A starMatrix offers text alone, while a lan printer has two print types to choose from.
  EXPECT_EQ(offeredPrintTypes(K::starMatrix), std::vector<AppPrintType>{AppPrintType::text});
  EXPECT_EQ(offeredPrintTypes(K::lan).size(), 2u);
  EXPECT_EQ(kindLabel(K::uSB), "USB");
  EXPECT_EQ(capitalized(paperSizeName(AppPrinterPaperSize::mm58)), "Mm58");

  // Image printing hides the text row; a Valor printer has no code page.
  EXPECT_FALSE(showsTextRow(AppPrintType::image));
  EXPECT_FALSE(showsCodePage(K::lan, AppPrintType::image));
  EXPECT_FALSE(showsCodePage(K::ValorPrinter, AppPrintType::text));
  // Both conditions have to hold for the code page: text printing, and a kind other than
  // ValorPrinter.
  EXPECT_TRUE(showsCodePage(K::star, AppPrintType::text));
  for (K kind : {K::starCloud, K::sunmiPrinter, K::OstrevanPrinter, K::PaxPrinter, K::ValorPrinter, K::Landi})
    EXPECT_EQ(connectionOf(kind), Connection::none);
  EXPECT_EQ(connectionOf(K::starMatrix), Connection::addressPort);
  EXPECT_EQ(connectionOf(K::windows), Connection::addressPortRefresh);
}

TEST(HardwareSettingsRulesTest, TheConnectionFieldsRefuseWhatTheKindNeeds) {
  using F = FieldError::Field;
  struct Case {
    const char* name;
    Connection connection;
    bool needsPort;
    const char* address;
    const char* port;
    const char* mac;
    std::vector<F> refused;
  };
  // An addressMac connection is content with either value and reports both fields, address first,
  // when neither is given; its empty port is not refused even with needsPort set. With needsPort
  // false, an addressPort connection passes with nothing filled in.
  for (const Case& c : std::vector<Case>{
           {"lan without an address", Connection::addressPort, true, "", "9100", "", {F::address}},
           {"lan without a port", Connection::addressPort, true, "10.0.0.2", "", "", {F::port}},
           {"lan complete", Connection::addressPort, true, "10.0.0.2", "9100", "", {}},
           {"star with a MAC only", Connection::addressMac, true, "", "", "00:11:22", {}},
           {"star with an address only", Connection::addressMac, true, "10.0.0.3", "", "", {}},
           {"star with neither", Connection::addressMac, true, "", "", "", {F::address, F::mac}},
           {"a built-in printer needs nothing", Connection::addressPort, false, "", "", "", {}},
           {"usb ids are never required", Connection::vendorProduct, true, "", "", "", {}}}) {
    SCOPED_TRACE(c.name);
    std::vector<F> refused;
    // Address and MAC are each passed twice with the same text, so these cases do not cover a
    // difference between the two.
    for (const FieldError& e :
         validate(c.connection, c.needsPort, c.address, c.port, c.mac, c.address, c.mac))
      refused.push_back(e.field);
    EXPECT_EQ(refused, c.refused);
  }
  // The error carries the key of a localized text, not the text itself. The port is filled, so the
  // address error is the first one.
  EXPECT_EQ(validate(Connection::addressPort, true, "", "1", "", "", "").front().key,
            "settingsHardwareSettingsIpAddressEmpty");
  // The accepted texts hold only hex digits, dots and colons, which covers IPv4, IPv6 and MAC.
  // Empty text passes here because a missing address is the concern of validate().
  for (const char* accepted : {"", "192.168.0.1", "AA:bb:09", "fe80::1"})
    EXPECT_TRUE(acceptsAddressText(accepted));
  // The first of these is a good address but for its trailing space, which is refused and not
  // trimmed.
  for (const char* refused : {"10.0.0.1 ", "host", "1,2", "g"}) EXPECT_FALSE(acceptsAddressText(refused));
}

TEST(HardwareSettingsRulesTest, BadgesServerSwitchAndTabsReadTheirRows) {
  CBaseConfig roles;
  // Ids appear both as text ("P1") and as a number (7), and a printer may stand anywhere in a
  // list: P1 is second among the kitchen printers.
  roles.keyValue = R"({"bill_printers":[{"id":"P1"}],"kitchen_printers":[{"id":7},{"id":"P1"}],
                       "cash_drawer_printers":[{"id":"P1"}]})";
  const PrinterRoles all = rolesOf(roles, "P1");
  EXPECT_TRUE(all.bill && all.kitchen && all.drawer);
  // The id asked for is text, and it still has to match the number 7 in the row.
  const PrinterRoles numeric = rolesOf(roles, "7");
  EXPECT_TRUE(numeric.kitchen && !numeric.bill && !numeric.drawer);
  CBaseConfig empty;
  // A row without a value and no row at all both mean no roles.
  const PrinterRoles none = rolesOf(empty, "P1");
  EXPECT_FALSE(none.bill || none.kitchen || none.drawer);
  EXPECT_FALSE(rolesOf(std::nullopt, "P1").bill);

  // The print server counts as on until a row says "0", so a terminal without the row has it on.
  EXPECT_TRUE(printServerOn(std::nullopt));
  CBaseConfig queue;
  queue.keyValue = R"({"this_wp_print_queue":"0","other":"x"})";
  EXPECT_FALSE(printServerOn(queue));
  queue.keyValue = R"({"this_wp_print_queue":"1"})";
  EXPECT_TRUE(printServerOn(queue));

  EXPECT_EQ(tabCount("kz"), 3);
  EXPECT_EQ(tabCount("us"), 2);
  // Any index outside the range, above or below, falls back to the first tab: 2 of two tabs and -1
  // of three both give 0.
  EXPECT_EQ(shownTab(2, 2), 0);
  EXPECT_EQ(shownTab(-1, 3), 0);
  EXPECT_EQ(shownTab(1, 2), 1);

  // The order of the entries is checked with their texts, and each suffix begins with a space.
  QStringList suffixes;
  for (const RoleEntry& entry : roleEntries()) suffixes << entry.suffix;
  EXPECT_EQ(suffixes, (QStringList{" bill", " kitchen", " cashDrawer"}));
}

// A printer's address and the time it last answered read as the venue
// writes addresses and times, not as they are stored.
TEST(HardwareSettingsRulesTest, AddressesAndLastOnlineReadAsTheVenueShowsThem) {
  struct Address {
    const char* host;
    const char* port;
    const char* shown;
  };
  // Spaces around host and port are trimmed. A port of "0" counts as none, just like an empty one,
  // and leaves the host without a colon.
  for (const Address& a : std::vector<Address>{{"127.0.0.1", "36513", "127.0.0.1:36513"},
                                               {" 10.0.0.5 ", " 9100 ", "10.0.0.5:9100"},
                                               {"10.0.0.5", "0", "10.0.0.5"},
                                               {"10.0.0.5", "", "10.0.0.5"},
                                               {"", "", ""}}) {
    EXPECT_EQ(hostAndPort(a.host, a.port), a.shown) << a.host << "/" << a.port;
  }
  struct Seen {
    std::optional<QString> stored;
    const char* date;
    const char* time;
    std::optional<QString> shown;
  };
  // Fractions of a second may have three digits, six or none, and are not shown. Empty formats
  // give the month first and a twelve-hour clock, so 00:38 reads 12:38 AM. A text that is no time
  // is shown as stored, and a missing one stays null and does not become an empty text.
  const std::vector<Seen> seen = {
      {"2026-12-31 00:38:19.194", "", "", "12/31/2026 12:38 AM"},
      {"2026-12-31 00:38:19.194123", "", "", "12/31/2026 12:38 AM"},
      {"2026-12-31 14:05:00", "dd.MM.yyyy", "HH:mm", "31.12.2026 14:05"},
      {"yesterday", "", "", "yesterday"},
      {std::nullopt, "", "", std::nullopt},
  };
  for (const Seen& c : seen) {
    SPrinter printer;
    printer.lastDtOnline = c.stored;
    EXPECT_EQ(lastOnline(printer, VenueDateTimeFormat(c.date, c.time)), c.shown) << c.stored.value_or("none").toStdString();
  }
}

}  // namespace
