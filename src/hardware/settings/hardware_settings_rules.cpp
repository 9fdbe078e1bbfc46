/*
 * Maps printer kinds, device flags, form texts and stored rows to what the hardware page offers,
 * shows and refuses. The functions change none of their inputs and keep no state between calls,
 * apart from two constants built on first use: the address pattern and the role list. defaultsOf
 * and connectionOf are the tables keyed by printer kind; validate takes the connection a kind maps
 * to and decides which fields must be filled. Stored JSON is read through rulesObjectOf, so a
 * missing or unreadable row behaves like an empty object and does not raise an error.
 */
#include "hardware/settings/hardware_settings_rules.h"

#include <QRegularExpression>

#include <algorithm>

#include "core/formats/venue_date_time_format.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"

namespace HardwareSettingsRules {

// The match is exact and case-sensitive: "kz" gives 3, while "KZ" or an empty country gives 2.
int tabCount(const QString& country) {
  return country == QLatin1String("kz") ? 3 : 2;
}

// The range is half-open: with a count of 2, a held index of 1 stays 1, while 2 and -1 both become
// 0. The held value itself is not changed, so a held 2 shows its own tab again once the count is
// 3.
int shownTab(int held, int count) {
  return held >= 0 && held < count ? held : 0;
}

// The initialisers are positional, in the order of the struct: characters on 80 mm, characters on
// 58 mm, font size, font range, port. Swapping two of them still compiles, since each is a text.
// An empty port means the kind has no default port.
PrinterDefaults defaultsOf(AppPrinterType kind) {
  const PrinterDefaults common{"45", "30", "0", "0..10", QString()};
  const PrinterDefaults star{"28", "20", "34", "12..64", QString()};
  switch (kind) {
    case AppPrinterType::lan:
    case AppPrinterType::bluetooth:
      return {"45", "30", "0", "0..10", "9100"};
    case AppPrinterType::windows:
      return {"45", "30", "0", "0..10", "36502"};
    case AppPrinterType::star:
    case AppPrinterType::starUsb:
      return star;
    case AppPrinterType::starMatrix:
      return {"21", "30", "4", "0..5", "9100"};
    case AppPrinterType::sunmiPrinter:
      return {"48", "30", "0", "0..10", QString()};
    case AppPrinterType::OstrevanPrinter:
      return {"38", "30", "0", "0..10", QString()};
    case AppPrinterType::ValorPrinter:
      return {"64", "64", "23", "12..64", QString()};
    case AppPrinterType::uSB:
    case AppPrinterType::starCloud:
    case AppPrinterType::PaxPrinter:
    case AppPrinterType::Landi:
      return common;
  }
  // Reached only by a value that is none of the listed kinds, such as a number cast to the enum.
  // The switch has no default branch, so a compiler that warns about unhandled enumerators can
  // point out a kind added later.
  return common;
}

// Any paper other than mm58 takes the 80 mm figure: a lan printer gives "30" on mm58 and "45" on
// mm80.
QString defaultCharacters(AppPrinterType kind, AppPrinterPaperSize paper) {
  const PrinterDefaults d = defaultsOf(kind);
  return paper == AppPrinterPaperSize::mm58 ? d.characters58 : d.characters80;
}

QString defaultAddress(AppPrinterType kind) {
  return kind == AppPrinterType::windows ? QStringLiteral("127.0.0.1") : QString();
}

// Starts from the full list of kinds and only ever removes, so a kind dropped by one rule cannot
// come back through a later one. With all flags false, the Sunmi, Ostrevan and Pax kinds go, while
// Landi and ValorPrinter stay.
std::vector<AppPrinterType> offeredKinds(const DeviceFacts& device) {
  using K = AppPrinterType;
  std::vector<K> kinds;
  // Walks the numeric values from 0 up to Landi. A kind declared after Landi would not be offered
  // until this bound moves, and a gap in the numbering would put a nameless value in the list.
  for (int i = 0; i <= static_cast<int>(K::Landi); ++i) kinds.push_back(static_cast<K>(i));
  // Erase-remove keeps the order of the kinds that remain. Dropping a kind that is already gone
  // does nothing, so the rules below may overlap.
  const auto drop = [&kinds](std::initializer_list<K> gone) {
    kinds.erase(std::remove_if(kinds.begin(), kinds.end(),
                               [&](K k) { return std::find(gone.begin(), gone.end(), k) != gone.end(); }),
                kinds.end());
  };
  if (!device.sunmi) {
    drop({K::sunmiPrinter, K::OstrevanPrinter});
  } else {
    // OstrevanPrinter needs both flags: a Sunmi device that is not a P2 keeps sunmiPrinter but
    // loses this one.
    if (!device.sunmiP2) drop({K::OstrevanPrinter});
    drop({K::Landi, K::ValorPrinter});
  }
  if (device.valor) drop({K::Landi, K::sunmiPrinter, K::OstrevanPrinter, K::PaxPrinter});
  // Runs for Valor devices too; there PaxPrinter is already gone, even when the pax flag is set.
  if (!device.pax) drop({K::PaxPrinter});
  return kinds;
}

std::vector<AppPrintType> offeredPrintTypes(AppPrinterType kind) {
  if (kind == AppPrinterType::starMatrix) return {AppPrintType::text};
  return {AppPrintType::text, AppPrintType::image};
}

std::vector<AppPrinterPaperSize> offeredPaperSizes() {
  return {AppPrinterPaperSize::mm80, AppPrinterPaperSize::mm58};
}

// Decides which fields validate looks at. The kinds under default, among them sunmiPrinter and
// starCloud, have no connection fields, so validate finds no error for them.
Connection connectionOf(AppPrinterType kind) {
  switch (kind) {
    case AppPrinterType::lan:
    case AppPrinterType::starMatrix:
      return Connection::addressPort;
    case AppPrinterType::bluetooth:
    case AppPrinterType::uSB:
      return Connection::vendorProduct;
    case AppPrinterType::windows:
      return Connection::addressPortRefresh;
    case AppPrinterType::star:
    case AppPrinterType::starUsb:
      return Connection::addressMac;
    default:
      return Connection::none;
  }
}

bool showsTextRow(AppPrintType type) {
  return type == AppPrintType::text;
}

bool showsCodePage(AppPrinterType kind, AppPrintType type) {
  return showsTextRow(type) && kind != AppPrinterType::ValorPrinter;
}

QString deleteQuestion(const QString& name) {
  const AppLocalizations& l10n = AppLocalizations::instance();
  return l10n.text(u"settingsHardwareSettingsContentDeleteDevice") + QStringLiteral(" \"") + name +
         QStringLiteral("\"?\n") + l10n.text(u"settingsHardwareSettingsContentIrreversible") + QLatin1Char('!');
}

// Changes the first character only and keeps inner capitals: "starUsb" becomes "StarUsb".
QString capitalized(const QString& name) {
  if (name.isEmpty()) return name;
  return name.left(1).toUpper() + name.mid(1);
}

QString kindLabel(AppPrinterType kind) {
  return capitalized(printerTypeName(kind));
}

QString printTypeName(AppPrintType type) {
  return type == AppPrintType::image ? QStringLiteral("image") : QStringLiteral("text");
}

QString paperSizeName(AppPrinterPaperSize size) {
  return size == AppPrinterPaperSize::mm58 ? QStringLiteral("mm58") : QStringLiteral("mm80");
}

// Judges the characters and not the form, so an incomplete address such as "1:f." passes while it
// is being typed. Empty text passes as well, which lets the field be cleared; whether it may stay
// empty is up to validate.
bool acceptsAddressText(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[0-9a-fA-F:.]*$"));
  return pattern.match(text).hasMatch();
}

std::vector<FieldError> validate(Connection connection, bool needsPort, const QString& address,
                                 const QString& port, const QString& mac, const QString& addressSeen,
                                 const QString& macSeen) {
  std::vector<FieldError> errors;
  // needsPort switches off all the checks, those of address and MAC included, not just that of the
  // port.
  if (!needsPort) return errors;
  const bool hasAddress = connection == Connection::addressPort ||
                          connection == Connection::addressPortRefresh ||
                          connection == Connection::addressMac;
  const bool hasPort = connection == Connection::addressPort || connection == Connection::addressPortRefresh;
  const bool hasMac = connection == Connection::addressMac;
  // For addressMac, this test and the MAC test below cross over: each field may be empty when the
  // other one's seen value is filled. With both fields and both seen values empty, two errors come
  // back, the address first.
  if (hasAddress && address.isEmpty() && macSeen.isEmpty())
    errors.push_back({FieldError::Field::address, QStringLiteral("settingsHardwareSettingsIpAddressEmpty")});
  if (hasPort && port.isEmpty())
    errors.push_back({FieldError::Field::port, QStringLiteral("settingsHardwareSettingsPortEmpty")});
  if (hasMac && mac.isEmpty() && addressSeen.isEmpty())
    errors.push_back({FieldError::Field::mac, QStringLiteral("settingsHardwareSettingsMacAddressEmpty")});
  return errors;
}

namespace {

// Parsing runs with exceptions turned off, so broken text yields a discarded value. That is no
// object, and it ends as an empty object just like an array or a bare number.
Json rulesObjectOf(const std::optional<CBaseConfig>& row) {
  if (!row || row->keyValue.trimmed().isEmpty()) return Json::object();
  const Json value = Json::parse(json::utf8(row->keyValue), nullptr, false);
  return value.is_object() ? value : Json::object();
}

// A missing role, or one that is not an array, holds no printer. Entries that are not objects or
// have no "id" are skipped, and the search goes on.
bool rulesRoleHolds(const Json& settings, const char* role, const QString& id) {
  const auto found = settings.find(role);
  if (found == settings.end() || !found->is_array()) return false;
  for (const Json& entry : *found) {
    // The contains test must come before entry["id"]: on a const object, nlohmann's operator[]
    // requires the key to exist.
    if (!entry.is_object() || !entry.contains("id")) continue;
    const Json& value = entry["id"];
    // Ids may be stored as text or as numbers. A number is compared by its JSON text, so both 7
    // and "7" match the printer id "7".
    const QString text = value.is_string() ? json::qs(value.get<std::string>()) : json::qs(value.dump());
    if (text == id) return true;
  }
  return false;
}

}  // namespace

// The results fill PrinterRoles by position: bill, kitchen, drawer. The roles are independent, so
// one printer may hold several or none.
PrinterRoles rolesOf(const std::optional<CBaseConfig>& printersSettings, const QString& printerId) {
  const Json settings = rulesObjectOf(printersSettings);
  return {rulesRoleHolds(settings, "bill_printers", printerId),
          rulesRoleHolds(settings, "kitchen_printers", printerId),
          rulesRoleHolds(settings, "cash_drawer_printers", printerId)};
}

bool printServerOn(const std::optional<CBaseConfig>& printQueueConfig) {
  // A missing row and an empty one differ: no row means on, while a row with blank or unreadable
  // text has no key to find and means off. The number 1 is also off, because only the text "1"
  // counts.
  if (!printQueueConfig) return true;
  const Json value = rulesObjectOf(printQueueConfig);
  const auto found = value.find("this_wp_print_queue");
  return found != value.end() && found->is_string() && found->get<std::string>() == "1";
}

QString printerTitle(const SPrinter& printer) {
  return printer.name + QLatin1Char(' ') + printer.paperSize + QLatin1Char(' ') + printer.type;
}

QString hostAndPort(const QString& host, const QString& port) {
  const QString h = host.trimmed();
  const QString p = port.trimmed();
  // Compared after trimming, so " 0 " also counts as no port.
  if (p.isEmpty() || p == QLatin1String("0")) return h;
  return h + QLatin1Char(':') + p;
}

QString printerAddress(const SPrinter& printer) { return hostAndPort(printer.ip, printer.port); }

// Gives no value only when the printer has no stored time; a stored but empty text comes back as
// an empty text.
std::optional<QString> lastOnline(const SPrinter& printer, const VenueDateTimeFormat& format) {
  if (!printer.lastDtOnline) return std::nullopt;
  const QString& stored = *printer.lastDtOnline;
  // Stamped with milliseconds, and microseconds when there are any: those
  // past the seconds say nothing to the reader.
  const QDateTime at = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!at.isValid()) return stored;
  return format.dateTime(at);
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The role keys are the ones rolesOf reads and must stay the same in both places. Each
// suffix begins with a space so that it can follow another text directly.
const std::vector<RoleEntry>& roleEntries() {
  static const std::vector<RoleEntry> entries = {
      {QStringLiteral("bill_printers"), QStringLiteral(" bill")},
      {QStringLiteral("kitchen_printers"), QStringLiteral(" kitchen")},
      {QStringLiteral("cash_drawer_printers"), QStringLiteral(" cashDrawer")},
  };
  return entries;
}

}  // namespace HardwareSettingsRules
