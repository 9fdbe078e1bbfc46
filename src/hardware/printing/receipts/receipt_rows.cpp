/*
 * Turns a service's answer into labelled receipt rows: withRows takes a table of fields, follows
 * each key path into the answer and gives the value found there to the field's formatter. The
 * small functions before it are such formatters and differ mainly in what an absent value becomes.
 */
#include "hardware/printing/receipts/receipt_rows.h"

#include "hardware/printing/receipts/json_fields.h"
#include "hardware/printing/receipts/payment_data_parse.h"

namespace ReceiptRows {

Json asIs(const Json& value) { return value; }

Json orEmpty(const Json& value) { return value.is_null() ? Json("") : value; }

Json operationText(const Json& operation) {
  if (operation.is_string() && operation.get<std::string>() == "voidt") return "void";
  return orEmpty(operation);
}

Json operationAsIs(const Json& operation) {
  return operation.is_string() && operation.get<std::string>() == "voidt" ? Json("void") : operation;
}

Json hidden(const Json& value) { return json::utf8(PaymentDataParse::lastFour(value)); }

Json hiddenOrNull(const Json& value) { return value.is_null() ? Json() : hidden(value); }

Json terminalIdTail(const Json& value) {
  const QString id = JsonFields::text(value);
  // "12345678" prints as "***5678" and "123" stays whole; an id of exactly four characters still
  // gets the stars in front.
  return json::utf8(id.size() >= 4 ? QStringLiteral("***") + id.right(4) : id);
}

Json withRows(const Json& answer, std::span<const Field> fields, Json block) {
  for (const Field& field : fields) {
    const Json* value = &answer;
    for (const char* key : field.path) {
      // Null slots are skipped, so a path may be shorter than three keys; with no keys the
      // formatter receives the whole answer.
      if (key) value = &JsonFields::at(*value, key);
    }
    // A label already in the block is overwritten, so the later of two fields with one label wins.
    block[field.label] = field.shown(*value);
  }
  return block;
}

}  // namespace ReceiptRows
