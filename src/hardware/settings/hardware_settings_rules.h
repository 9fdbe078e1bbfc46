#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/values/app_printer_type.h"
#include "data/models/c_base_config.h"
#include "data/models/s_printer.h"

class VenueDateTimeFormat;

// The field rules of the hardware page: its tabs, the printer editor's
// defaults, offered choices, fill and validation rules, and what the
// printers tab derives from the rows. Nothing here renders or stores.
namespace HardwareSettingsRules {

// The tabs in their order.
enum class Tab { printers = 0, payments = 1, fiscalization = 2 };

// Two tabs, three where the fiscal tab exists ("country" "kz").
int tabCount(const QString& country);
// The tab shown for the index the tab machine holds: an index the page has
// no tab for shows the first tab.
int shownTab(int held, int count);

// The size and port defaults of a printer kind, as texts.
struct PrinterDefaults {
  QString characters80;
  QString characters58;
  QString fontSize;
  QString fontRange;
  QString port;
};
PrinterDefaults defaultsOf(AppPrinterType kind);
QString defaultCharacters(AppPrinterType kind, AppPrinterPaperSize paper);
// "127.0.0.1" for the print bridge on the terminal itself, else empty.
QString defaultAddress(AppPrinterType kind);

// What the terminal runs on: some printer kinds and payment providers run
// only on their own device.
struct DeviceFacts {
  bool sunmi = false;
  bool sunmiP2 = false;
  // A Valor device: a Newland or Qualcomm model.
  bool valor = false;
  bool pax = false;
};
std::vector<AppPrinterType> offeredKinds(const DeviceFacts& device);
std::vector<AppPrintType> offeredPrintTypes(AppPrinterType kind);
std::vector<AppPrinterPaperSize> offeredPaperSizes();

// The connection fields of a kind.
enum class Connection { addressPort, vendorProduct, addressPortRefresh, addressMac, none };
Connection connectionOf(AppPrinterType kind);
// The code page, characters and font size show for text printing only; a
// Valor printer has no code page.
bool showsTextRow(AppPrintType type);
bool showsCodePage(AppPrinterType kind, AppPrintType type);

// The delete question of a device: "Are you sure you want to delete
// "<name>"?\nThis action is irreversible!"
QString deleteQuestion(const QString& name);

// A drop-down item: the name with its first letter in capitals.
QString capitalized(const QString& name);
QString kindLabel(AppPrinterType kind);
QString printTypeName(AppPrintType type);
QString paperSizeName(AppPrinterPaperSize size);

// Address and MAC take hexadecimal digits, "." and ":" only.
bool acceptsAddressText(const QString& text);

// Which connection field a save refuses, with its message key; none when
// the form is valid. `addressSeen` and `macSeen` are the state's values at
// the fields' last build: a Star printer needs one of the two.
struct FieldError {
  enum class Field { address, port, mac };
  Field field;
  QString key;
};
std::vector<FieldError> validate(Connection connection, bool needsPort, const QString& address,
                                 const QString& port, const QString& mac, const QString& addressSeen,
                                 const QString& macSeen);

// The printers tab.
struct PrinterRoles {
  bool bill = false;
  bool kitchen = false;
  bool drawer = false;
};
PrinterRoles rolesOf(const std::optional<CBaseConfig>& printersSettings, const QString& printerId);
// On without a row; otherwise exactly when "this_wp_print_queue" is "1".
bool printServerOn(const std::optional<CBaseConfig>& printQueueConfig);
// "<name> <paper_size> <type>".
QString printerTitle(const SPrinter& printer);
// Where a device is reached: "<host>:<port>", the host alone without a
// port (or port 0), ":<port>" without a host.
QString hostAndPort(const QString& host, const QString& port);
QString printerAddress(const SPrinter& printer);
// When the printer last answered, in the venue's date and time forms; a
// stored text that reads as no time is shown as it is.
std::optional<QString> lastOnline(const SPrinter& printer, const VenueDateTimeFormat& format);

// The role keys and their menu suffixes, the same in every language.
struct RoleEntry {
  QString role;
  QString suffix;
};
const std::vector<RoleEntry>& roleEntries();

}  // namespace HardwareSettingsRules
