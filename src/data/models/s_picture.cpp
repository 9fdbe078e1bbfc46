/*
 * Builds the catalogue side records from rows, taking each column as text. Values are matched to
 * members by position, so each list must keep the order of the struct's declaration.
 */
#include "data/models/s_picture.h"

using json::text;

SPicture SPicture::fromJson(const Json& row) {
  return SPicture{text(row, "id"),     text(row, "isgroup"), text(row, "name"),        text(row, "items_id"),
                  text(row, "status"), text(row, "dtedit"),  text(row, "mark_deleted")};
}

SShtrih SShtrih::fromJson(const Json& row) {
  return SShtrih{text(row, "id"), text(row, "itemid"), text(row, "shtrih"), text(row, "price")};
}

// The recommended item comes before the recommending one, as declared; swapping them would compile
// and reverse the link.
SItemRecommended SItemRecommended::fromJson(const Json& row) {
  return SItemRecommended{text(row, "id"), text(row, "idlink"), text(row, "parentid"), text(row, "dst_s_item_id"),
                          text(row, "src_s_item_id")};
}

SUnitMeasurement SUnitMeasurement::fromJson(const Json& row) {
  return SUnitMeasurement{text(row, "id"), text(row, "idlink"), text(row, "parentid"), text(row, "name")};
}
