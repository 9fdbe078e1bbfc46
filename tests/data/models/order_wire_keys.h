#pragma once

#include <string>
#include <vector>

#include "core/json/json.h"

// The keys of the order records' wire forms, in the order they are written.
namespace {

std::vector<std::string> keysOf(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

const std::vector<std::string> kHeaderKeys = {
    "id",       "guid",        "idout",        "idlink",      "parentid",        "clientid",
    "employeeid", "idautomated_point", "wpid", "objectid",    "paymentid",       "servicepercent",
    "servicesum", "discountpercent",   "discountsum", "changeid", "guestcount",   "creationdt",
    "dtclose",  "closed",      "note",         "totalsum",    "subtotal",        "discountid",
    "printed",  "conducted",   "order_type",   "last_action_dt", "discountamount", "mark_deleted"};

const std::vector<std::string> kLineKeys = {
    "idlink",     "name",          "orderid",        "note",           "itemid",
    "price",      "quantity",      "label",          "dt",             "printed",
    "printerid",  "t_order_tax",   "parentid",       "sum",            "salesum",
    "servicesum", "servicepercent", "isgroup",       "cooking_priority", "print_priority",
    "t_order_cookingtime", "t_order_discount", "mark_deleted", "employeeid", "unit_quantity",
    "discountpercent", "discountamount", "discountsum", "discountid",  "measure_id",
    "refuse_id"};

const std::vector<std::string> kPendingTaxKeys = {"id", "df_request_id", "tf_request_id", "tax_id", "tax_amount",
                                                  "tax_percent", "included", "mark_deleted", "fee_amount",
                                                  "fee_percent", "src_tax_fee_id", "dt"};
const std::vector<std::string> kStoredTaxKeys = {"id", "d_order_id", "t_order_id", "tax_id", "tax_amount",
                                                 "tax_percent", "included", "mark_deleted", "fee_amount",
                                                 "fee_percent", "src_tax_fee_id", "dt"};

}  // namespace
