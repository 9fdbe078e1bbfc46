#include "display/inventory/items/item_editor_fields.h"

#include <algorithm>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/validators/field_input_validator.h"
#include "ui_kit/forms/form_model.h"

namespace ItemEditorForm {

namespace {

FormFieldSpec spec(const char* key, FormField::Kind kind, const char* labelKey) {
  FormFieldSpec s;
  s.key = QLatin1String(key);
  s.kind = kind;
  s.labelKey = QLatin1String(labelKey);
  return s;
}

QString typedText(const FormModel& form, const char* key) {
  const FormField* field = form.field(QLatin1String(key));
  return field ? field->text().trimmed() : QString();
}

bool checkedOf(const FormModel& form, const char* key) {
  const FormField* field = form.field(QLatin1String(key));
  return field && field->checked();
}

QStringList chosenOf(const FormModel& form, const char* key) {
  const FormField* field = form.field(QLatin1String(key));
  return field ? field->chosenIds() : QStringList{};
}

double numberOr0(const QString& text) {
  bool number = false;
  const double value = text.toDouble(&number);
  return number ? value : 0;
}

// A stored "null" text shows as nothing.
QString shown(const QString& stored) { return stored == QLatin1String("null") ? QString() : stored; }

Json idList(const QStringList& ids) {
  Json list = Json::array();
  for (const QString& id : ids) list.push_back(json::utf8(id));
  return list;
}

QString taxLabel(const SNDSType& type) {
  return QStringLiteral("%1 (%2%)").arg(type.name, json::doubleText(std::max(type.value, 0.0)));
}

}  // namespace

bool printerOn(const ItemPrinter& printer) {
  if (printer.id && !printer.isDeleted) return printer.isActive;
  return printer.isDefault;
}

std::vector<ItemPrinter> flipped(std::vector<ItemPrinter> printers, const QStringList& onIds,
                                 const std::function<QString()>& newId) {
  for (ItemPrinter& entry : printers) {
    const bool on = onIds.contains(entry.printer.id);
    if (on == printerOn(entry)) continue;
    entry.isDeleted = false;
    if (!entry.id && newId) entry.id = newId();
    entry.isActive = on;
  }
  return printers;
}

QStringList linkedTaxIds(const QStringList& onIds, const QStringList& defaults) {
  QStringList linked;
  for (const QString& id : onIds) {
    if (!defaults.contains(id)) linked << id;
  }
  return linked;
}

std::vector<FormFieldSpec> fields(const AddUpdateItemState& state, const std::vector<SUnitMeasurement>& units,
                                  bool fixedCategory) {
  const AppLocalizations& tr = AppLocalizations::instance();
  std::vector<FormFieldSpec> table;
  FormFieldSpec name = spec("name", FormField::Kind::Text, "inventoryItemName");
  name.required = true;
  name.validator = std::make_shared<SequentialInputValidator>(FieldInputValidators{
      std::make_shared<FieldInputValidator::String::Title>(tr.text(u"reportsContentPleaseEnterName")),
      std::make_shared<FieldInputValidator::String::Unique>(state.otherNames)});
  table.push_back(std::move(name));
  FormFieldSpec category = spec("parentid", FormField::Kind::Choice, "reportsContentCategory");
  category.hintKey = QStringLiteral("itemsSelectCategory");
  category.searchHintKey = QStringLiteral("itemsSearchCategory");
  for (const SItem& c : state.categories) {
    // The hidden group of the modifiers' mirror items is no category to file an item under.
    if (c.product_type == QLatin1String("7")) continue;
    category.choices.push_back(FormChoice{c.id, c.name});
  }
  category.visible = !fixedCategory;
  table.push_back(std::move(category));
  table.push_back(spec("price", FormField::Kind::Money, "reportsContentRetailPrice"));
  table.push_back(spec(kOpenPrice, FormField::Kind::Flag, "reportsContentOpenPrice"));
  // The title bar's eye shows and flips it.
  FormFieldSpec useInMenu = spec("i_useInMenu", FormField::Kind::Flag, "visibleFieldsSettingsUseInMenu");
  useInMenu.visible = false;
  table.push_back(std::move(useInMenu));
  // Chosen in the colour dialog, never typed.
  FormFieldSpec colour = spec("color_button", FormField::Kind::Colour, "reportsContentColor");
  colour.readOnly = true;
  table.push_back(std::move(colour));
  FormFieldSpec unit = spec("measurement", FormField::Kind::Choice, "reportsContentUnit");
  for (const SUnitMeasurement& u : units) unit.choices.push_back(FormChoice{u.id, u.name});
  table.push_back(std::move(unit));
  FormFieldSpec barcode = spec("mainShtrih", FormField::Kind::Text, "reportsContentBarcode");
  barcode.actionIcon = kScannerIcon;
  barcode.validator =
      std::make_shared<FieldInputValidator::String::Unique>(state.otherBarcodes, QStringLiteral("formsBarcodeTaken"));
  table.push_back(std::move(barcode));
  table.push_back(spec("description", FormField::Kind::Text, "reportsContentDescription"));
  table.push_back(spec("stock_quantity", FormField::Kind::Text, "inventoryItemStock"));
  table.push_back(spec(kStockTracked, FormField::Kind::Flag, "inventoryItemStockTracked"));
  table.push_back(spec("cost_price", FormField::Kind::Money, "reportsContentPriceAdmission"));
  FormFieldSpec taxes = spec(kTaxes, FormField::Kind::MultiChoice, "reportsContentTaxes");
  for (const SNDSType& type : state.ndsTypes) taxes.choices.push_back(FormChoice{type.id, taxLabel(type)});
  table.push_back(std::move(taxes));
  FormFieldSpec printers = spec(kPrinters, FormField::Kind::MultiChoice, "reportsContentPrinters");
  for (const ItemPrinter& p : state.itemPrinters) printers.choices.push_back(FormChoice{p.printer.id, p.printer.name});
  table.push_back(std::move(printers));
  return table;
}

Json openingRow(const std::optional<SItem>& item, const AddUpdateItemState& state,
                const std::optional<QString>& categoryId, const std::vector<SUnitMeasurement>& units) {
  Json row = Json::object();
  QStringList taxes = state.defaultTaxesIds;
  for (const SNDSType& type : state.itemTaxes) {
    if (!taxes.contains(type.id)) taxes << type.id;
  }
  QStringList printers;
  for (const ItemPrinter& p : state.itemPrinters) {
    if (printerOn(p)) printers << p.printer.id;
  }
  row[kTaxes] = idList(taxes);
  row[kPrinters] = idList(printers);
  if (!item) {
    row["name"] = "";
    row["parentid"] = json::utf8(categoryId.value_or(QString()));
    row["price"] = json::utf8(DecimalExtension::correctDecimal(0));
    row[kOpenPrice] = "0";
    row["i_useInMenu"] = "1";
    row["measurement"] = units.empty() ? "" : json::utf8(units.front().id);
    row["stock_quantity"] = "";
    row[kStockTracked] = "0";
    row["cost_price"] = "";
    return row;
  }
  const bool open = item->price == -1;
  row["id"] = json::utf8(item->id);
  row["name"] = json::utf8(item->name);
  row["parentid"] = json::utf8(item->parentid);
  row["price"] = json::utf8(DecimalExtension::correctDecimal(open ? 0 : item->price));
  row[kOpenPrice] = open ? "1" : "0";
  row["i_useInMenu"] = json::utf8(item->i_useInMenu);
  row["color_button"] = json::utf8(shown(item->color_button.value_or(QString())));
  QString unit = item->measurement;
  if (unit.isEmpty() && !units.empty()) unit = units.front().id;
  row["measurement"] = json::utf8(unit);
  row["mainShtrih"] = json::utf8(shown(item->mainShtrih));
  row["description"] = json::utf8(shown(item->description));
  const std::optional<SStopList>& stock = state.stockData;
  row["stock_quantity"] =
      json::utf8(stock && stock->stock_quantity ? json::doubleText(*stock->stock_quantity) : QString());
  row[kStockTracked] = stock && stock->mark_deleted != QLatin1String("1") ? "1" : "0";
  row["cost_price"] = json::utf8(DecimalExtension::correctDecimal(item->cost_price.value_or(0)));
  return row;
}

ItemFormFields formFields(const FormModel& form, const AddUpdateItemState& state,
                          const std::function<QString()>& newId) {
  ItemFormFields f;
  f.name = typedText(form, "name");
  f.price = checkedOf(form, kOpenPrice) ? -1 : numberOr0(typedText(form, "price"));
  f.iUseInMenu = checkedOf(form, "i_useInMenu") ? QStringLiteral("1") : QStringLiteral("0");
  f.colorButton = typedText(form, "color_button");
  f.mainShtrih = typedText(form, "mainShtrih");
  f.description = typedText(form, "description");
  f.stockQuantity = typedText(form, "stock_quantity");
  f.isStockTracked = checkedOf(form, kStockTracked);
  f.costPrice = numberOr0(typedText(form, "cost_price"));
  const QStringList category = chosenOf(form, "parentid");
  f.parentid = category.isEmpty() || category.front().isEmpty() ? QStringLiteral("0") : category.front();
  const QStringList unit = chosenOf(form, "measurement");
  f.measurement = unit.isEmpty() ? QString() : unit.front();
  f.modifiers = state.modifiers;
  f.taxIds = linkedTaxIds(chosenOf(form, kTaxes), state.defaultTaxesIds);
  f.printers = flipped(state.itemPrinters, chosenOf(form, kPrinters), newId);
  return f;
}

QString priceAfterOpenPriceOff() { return DecimalExtension::correctDecimal(0); }

}  // namespace ItemEditorForm
