#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "core/json/json.h"
#include "data/models/s_item.h"
#include "data/models/s_picture.h"
#include "domain/catalogue/add_update_item_bloc.h"
#include "ui_kit/forms/form_field.h"

class FormModel;

// The item editor's form: its field table, the row it opens with, and the
// machine's form fields read back from it. Columns are the item's own where
// it has one; "openPrice", "stockTracked", "taxes" and "printers" are the
// editor's.
namespace ItemEditorForm {

inline constexpr const char* kOpenPrice = "openPrice";
inline constexpr const char* kStockTracked = "stockTracked";
inline constexpr const char* kTaxes = "taxes";
inline constexpr const char* kPrinters = "printers";
// The barcode's button: the camera scanner.
inline constexpr int kScannerIcon = 0xE92E;

// `fixedCategory`: a new item opened for one category keeps it (its field is
// not shown).
std::vector<FormFieldSpec> fields(const AddUpdateItemState& state, const std::vector<SUnitMeasurement>& units,
                                  bool fixedCategory);

// Whether the printer serves the item as the editor shows its switch.
bool printerOn(const ItemPrinter& printer);

// The printer entries with every switch the operator flipped: a flipped
// entry is no longer marked deleted, takes a new link id when it had none,
// and is active as the switch now stands.
std::vector<ItemPrinter> flipped(std::vector<ItemPrinter> printers, const QStringList& onIds,
                                 const std::function<QString()>& newId);

// The taxes the item links itself: the switched-on ones less those that
// apply by default (shown on, never linked).
QStringList linkedTaxIds(const QStringList& onIds, const QStringList& defaults);

// The row the form opens with: a stored item as loaded, or a new one's
// defaults (in the menu, 0 as price, the given category, the first unit).
Json openingRow(const std::optional<SItem>& item, const AddUpdateItemState& state,
                const std::optional<QString>& categoryId, const std::vector<SUnitMeasurement>& units);

// The machine's form fields as the form holds them now.
ItemFormFields formFields(const FormModel& form, const AddUpdateItemState& state,
                          const std::function<QString()>& newId);

// The price text the switch leaves: 0 with the shown digits once the open
// price is switched off, never the former price.
QString priceAfterOpenPriceOff();

}  // namespace ItemEditorForm
