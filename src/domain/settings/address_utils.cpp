/*
 * Loads the address template and the sales point's address row, then formats the one with the
 * other. init() has to finish before the getters give the account's values; until then they hold
 * the default template and empty parts.
 */
#include "domain/settings/address_utils.h"

#include "domain/settings/setting_access.h"

namespace {

// An empty column counts as missing, so the formatter gets one form of "no value".
std::optional<QString> part(const Json& row, const char* column) {
  const std::optional<QString> value = json::optText(row, column);
  if (!value || value->isEmpty()) return std::nullopt;
  return value;
}

// The order of the values must match the three placeholders of the query in init(): table name,
// row id, deleted flag.
Json newestArgs(const QString& salesPoint) {
  Json args = Json::array();
  args.push_back("s_automated_point");
  args.push_back(json::utf8(salesPoint));
  args.push_back("0");
  return args;
}

}  // namespace

AddressParts AddressUtils::partsOf(const Json& a) {
  // The values are matched to the fields of AddressParts by position, so both orders must change
  // together.
  return AddressParts{part(a, "building"),        part(a, "street"),  part(a, "unit"),
                      part(a, "entry_code"),      part(a, "city"),    part(a, "state"),
                      part(a, "postal_zip_code"), part(a, "country"), part(a, "floor")};
}

QString AddressUtils::formatAddress(const std::optional<Json>& address) {
  return AddressFormat::formatAddressFields(address ? partsOf(*address) : AddressParts{});
}

QCoro::Task<> AddressUtils::init() {
  const QString key = QStringLiteral("address_format");
  const auto row = co_await SettingAccess::workplace(key);
  if (row) {
    template_ = row->keyValue;
  } else {
    template_ = AddressFormat::defaultTemplate();
    co_await SettingAccess::createSetting(key, template_);
  }
  const std::vector<Json> addresses = co_await SettingAccess::localTable(
      QStringLiteral("s_addresses"),
      QStringLiteral("table_name = ? AND table_row_id = ? AND mark_deleted = ?"),
      QStringLiteral("dtedit DESC"), newestArgs(SettingAccess::preference(QStringLiteral("apid"))));
  // Rows come newest first, so the front one is the address in force.
  parts_ = addresses.empty() ? AddressParts{} : partsOf(addresses.front());
  formatted_ = AddressFormat::formatAddressFields(parts_, template_);
}
