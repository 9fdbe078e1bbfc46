/*
 * Builds fixed receipt data as JSON and turns it into text through the real template service. The
 * profile class points the path, preference and database singletons at a temporary folder, seeds
 * one settings row, and only then wires up the service that reads through them. Asking for the
 * lines builds the data anew and waits for the coroutine, so a benchmark timing that call also
 * times the JSON building. The singletons are process-wide: two profiles alive at once would share
 * one LocalDB, and the first to go would close it for both.
 */
#pragma once

// The 100-line payment receipt that the printing benchmarks share: its
// document data, and a real local settings table for the template service to
// look its override up in (an empty override row, so the built-in template
// applies after the read).
#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include <qcoro/qcorotask.h>

#include "core/paths.h"
#include "core/storage/preference_store.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "hardware/printer/templates.h"

// Nothing here is computed, so the amounts must be kept in step by hand: 100 items at 12.50 make
// the subtotal 1250.00, and taxes of 80 + 20 + 10 bring the total to 1360.00, which the one cash
// payment covers. Flags are the texts "true" and "false", not JSON booleans.
inline Json receipt() {
  Json items = Json::array();
  for (int i = 0; i < 100; ++i)
    items.push_back({{"title", "Item number " + std::to_string(i) + ", large"}, {"value", "$ 12.50"}});
  Json tips = Json::array();
  for (const char* name : {"15%", "18%", "20%"}) tips.push_back({{"name", name}, {"totalSum", "$ 1460.00"}});
  const Json labels = {
      {"employee", "Server"},     {"dateTitle", "Date"},           {"itemsOrdered", "Items"},
      {"itemsSum", "Sum"},        {"subtotalTitle", "Subtotal"},   {"addedTaxesTitle", "Taxes"},
      {"totalSumTitle", "Total"}, {"tipsName", "Tip suggestions"}, {"totalPaidTitle", "Total paid"},
      {"license", "Velmar"},      {"signature", "Signature"},      {"copyTitle", ""}};
  // Braced pairs that start with a text become a JSON object, so notIncludedTaxes is one object of
  // three taxes; paymentItem needs the explicit Json::array to be a list holding one payment
  // object.
  const Json content = {
      {"logoFileName", "logo.png"},
      {"companyName", "Bistro"},
      {"address", "1 Main St"},
      {"phone", "555-0100"},
      {"orderId", "#12"},
      {"note", ""},
      {"paymentLabel", ""},
      {"noteOrder", ""},
      {"employee", "Anna"},
      {"orderType", "Dine in"},
      {"customer", ""},
      {"customerPhone", ""},
      {"customerAddress", ""},
      {"tableName", "T4"},
      {"createdDate", "03/05/2025"},
      {"createdTime", "02:07 PM"},
      {"isCenterItems", "false"},
      {"items", items},
      {"showSubtotal", "true"},
      {"subtotal", "$ 1250.00"},
      {"showDiscountSum", "false"},
      {"showCashDiscount", "false"},
      {"serviceSum", ""},
      {"showTaxExempt", "false"},
      {"isNotIncludedTaxes", "true"},
      {"notIncludedTaxes", {{"State tax", "$ 80.00"}, {"City tax", "$ 20.00"}, {"Liquor tax", "$ 10.00"}}},
      {"isIncludedTaxes", "false"},
      {"feeSum", ""},
      {"totalSum", "$ 1360.00"},
      {"showsvc", ""},
      {"totalSumSecondCurrency", ""},
      {"totalSumCard", ""},
      {"totalSumCash", ""},
      {"paymentItem", Json::array({{{"name", "Cash"}, {"sum", "$ 1360.00"}}})},
      {"showTendedSum", "false"},
      {"showChangeSum", "false"},
      {"isTotalPaid", "true"},
      {"isFullyPaid", ""},
      {"isRemainingBalance", ""},
      {"showTipsSum", ""},
      {"totalPaid", "$ 1360.00"},
      {"paymentDataTerminal", Json::object()},
      {"isPaymentDataTerminal", ""},
      {"paymentDataFiscal", Json::object()},
      {"isFiscal", ""},
      {"isPaymentDataFiscal", ""},
      {"isTipsSuggestions", "true"},
      {"tipsSuggestions", tips},
      {"isSignature", "true"},
      {"lastBuild", "1.4.2"}};
  return Json{{"labels", labels}, {"content", content}};
}

// The temporary profile with the settings table; closed when it goes.
class ReceiptTemplateProfile {
 public:
  ReceiptTemplateProfile() {
    // The overrides come before any store is opened, so that a default path asked for below
    // already points into the temporary folder.
    Paths::setDocumentsDirOverride(dir_.path());
    Paths::setAppDataDirOverride(dir_.path() + QStringLiteral("/app"));
    QDir().mkpath(dir_.path() + QStringLiteral("/app"));
    PreferenceStore::instance().open(PreferenceStore::defaultPath());
    // These two ids must equal ap_id and wp_id of the row inserted below, both '1'.
    PreferenceStore::instance().set("apid", "1");
    PreferenceStore::instance().set("wpid", "1");
    LocalDB& db = LocalDB::instance();
    db.closeForTests();
    QCoro::waitFor(db.init(QStringLiteral("bench")));
    QCoro::waitFor(
        db.rawUpdate(QStringLiteral("CREATE TABLE c_base_config (id TEXT PRIMARY KEY, key_name TEXT, key_value "
                                    "TEXT, ap_id TEXT, wp_id TEXT, "
                                    "dtedit TEXT, input_type TEXT, name TEXT, mark_deleted TEXT)")));
    // No column list is given: the nine values follow the order of the CREATE TABLE above, so a
    // column added there needs a value here.
    QCoro::waitFor(db.rawUpdate(
        QStringLiteral("INSERT INTO c_base_config VALUES ('1', 'printouts.payment_receipt_text', '', '1', '1', "
                       "'2026-01-01 10:00:00', 'text', 'printouts.payment_receipt_text', '0')")));
    SharedDB::instance().resetForTests();
    QCoro::waitFor(SharedDB::instance().init());

    // Held by pointer because a plain member would be built before the constructor's body had
    // opened the databases.
    templates_ = std::make_unique<Templates>(std::make_shared<GetLocalSettings>(
        std::make_shared<LocalSettingsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr)));
  }
  // The body runs before the members are destroyed, so the database is closed before dir_ deletes
  // its folder.
  ~ReceiptTemplateProfile() { LocalDB::instance().closeForTests(); }

  Templates& templates() { return *templates_; }
  // The receipt as printed lines at 45 columns.
  QStringList lines() {
    return QCoro::waitFor(templates_->receiptText(receipt(), std::nullopt, TemplateType::paymentReceipt, 45));
  }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Templates> templates_;
};
