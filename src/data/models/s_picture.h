/*
 * Declares the records that accompany catalogue items, each filled from one row by its fromJson,
 * with list wrappers for pictures and recommendations. All values stay text, so numbers must be
 * converted where they are used.
 */
#pragma once

#include <QString>

#include <vector>

#include "core/json/json.h"

// Catalogue side rows: pictures, barcodes, recommendations, units.
struct SPicture {
  // The order of the members is part of the contract with fromJson, which fills them by position.
  QString id;
  QString isgroup;
  QString name;  // file name
  QString items_id;
  QString status;  // "1" active
  QString dtedit;
  QString mark_deleted;

  static SPicture fromJson(const Json& row);
  // Compares every member, dtedit included, so the same picture with another edit time is not
  // equal.
  bool operator==(const SPicture&) const = default;
};
struct SPictures {
  std::vector<SPicture> list;
};

struct SShtrih {
  QString id;
  QString itemid;
  QString shtrih;
  // Kept as text, unconverted.
  QString price;

  static SShtrih fromJson(const Json& row);
  bool operator==(const SShtrih&) const = default;
};

struct SItemRecommended {
  QString id;
  QString idlink;
  QString parentid;
  QString dst_s_item_id;  // the recommended item
  QString src_s_item_id;  // the item that recommends it

  static SItemRecommended fromJson(const Json& row);
  bool operator==(const SItemRecommended&) const = default;
};
struct SItemsRecommended {
  std::vector<SItemRecommended> list;
};

struct SUnitMeasurement {
  QString id;
  QString idlink;
  QString parentid;
  QString name;

  static SUnitMeasurement fromJson(const Json& row);
  bool operator==(const SUnitMeasurement&) const = default;
};
