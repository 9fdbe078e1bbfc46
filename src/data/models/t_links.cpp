#include "data/models/t_links.h"

namespace {

struct LinksColumn {
  const char* key;
  std::optional<QString> TItemPrinter::*field;
};

const LinksColumn kItemPrinterColumns[] = {
    {"id", &TItemPrinter::id},
    {"guid", &TItemPrinter::guid},
    {"idout", &TItemPrinter::idout},
    {"idlink", &TItemPrinter::idlink},
    {"parentid", &TItemPrinter::parentid},
    {"isgroup", &TItemPrinter::isgroup},
    {"name", &TItemPrinter::name},
    {"s_items_id", &TItemPrinter::sItemsId},
    {"s_printers_id", &TItemPrinter::sPrintersId},
    {"dtedit", &TItemPrinter::dtedit},
    {"mark_deleted", &TItemPrinter::markDeleted},
    {"is_active", &TItemPrinter::isActive},
};

}  // namespace

TItemPrinter TItemPrinter::fromJson(const Json& row) {
  TItemPrinter link;
  for (const LinksColumn& c : kItemPrinterColumns) link.*c.field = json::optText(row, c.key);
  return link;
}

Json TItemPrinter::toJson() const {
  Json j = Json::object();
  for (const LinksColumn& c : kItemPrinterColumns) {
    const auto& value = this->*c.field;
    if (value) j[c.key] = json::utf8(*value);
  }
  return j;
}

TTaxRelations TTaxRelations::fromJson(const Json& row) {
  TTaxRelations r;
  r.id = json::text(row, "id");
  r.srcTaxFeeId = json::text(row, "src_tax_fee_id");
  r.appliedTaxId = json::text(row, "applied_tax_id");
  r.dtedit = json::text(row, "dtedit");
  r.markDeleted = json::text(row, "mark_deleted");
  return r;
}

Json TTaxRelations::toJson() const {
  Json j = Json::object();
  j["id"] = json::utf8(id);
  j["src_tax_fee_id"] = json::utf8(srcTaxFeeId);
  j["applied_tax_id"] = json::utf8(appliedTaxId);
  j["dtedit"] = "now()";
  if (markDeleted) j["mark_deleted"] = json::utf8(*markDeleted);
  return j;
}
