#include "hardware/printer/printer_extra.h"

namespace {

QString textOfPrinterExtra(const Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || object[key].is_null()) return {};
  return json::textForm(object[key]);
}

}  // namespace

PrinterExtra PrinterExtra::fromJson(const Json& extra) {
  return {.technicalName = textOfPrinterExtra(extra, "technical_name"),
          .vendorId = textOfPrinterExtra(extra, "vendor_id"),
          .productId = textOfPrinterExtra(extra, "product_id")};
}

PrinterExtra PrinterExtra::of(const SPrinter& printer, AppPrinterType kind) {
  PrinterExtra extra = fromJson(json::parseOrNull(printer.extra));
  extra.address = printer.ip;
  extra.kind = kind;
  return extra;
}

Json PrinterExtra::toJson() const {
  Json out = Json::object();
  if (!technicalName.isEmpty()) out["technical_name"] = json::utf8(technicalName);
  if (!vendorId.isEmpty()) out["vendor_id"] = json::utf8(vendorId);
  if (!productId.isEmpty()) out["product_id"] = json::utf8(productId);
  return out;
}

ThermalPrinterDevice PrinterExtra::device() const {
  return {.address = address,
          .name = technicalName,
          .connection = kind == AppPrinterType::uSB ? ThermalPrinterDevice::Connection::usb
                                                    : ThermalPrinterDevice::Connection::bluetoothLe,
          .vendorId = vendorId,
          .productId = productId};
}
