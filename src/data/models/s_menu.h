#pragma once

#include <QString>

#include <vector>

#include "core/json/json.h"

// A menu joined with one schedule window (the window comes from the time price).
struct SMenu {
  QString id;
  QString parentid;
  QString name;
  QString mark_deleted;
  QString timestart;  // "HH:mm:ss"
  QString timeend;
  QString datebegin;  // "yyyy-MM-dd HH:mm:ss"; containing "1970-01-01" means no limit
  QString dateend;

  static SMenu fromJson(const Json& row);
  bool operator==(const SMenu&) const = default;
};
struct SMenus {
  std::vector<SMenu> list;
};

// An item on a menu with its menu price.
struct TMenuItem {
  QString id;
  QString parentid;
  QString name;
  QString price;

  static TMenuItem fromJson(const Json& row);
  bool operator==(const TMenuItem&) const = default;
};

// A time price used as a menu's schedule.
struct TMenuShedule {
  QString id;
  QString s_time_price_id;
  QString parentid;

  static TMenuShedule fromJson(const Json& row);
  bool operator==(const TMenuShedule&) const = default;
};
struct TMenuShedules {
  std::vector<TMenuShedule> list;
};

// A named time window with weekday flags, Monday first: one = Monday ... seven = Sunday.
struct STimePrice {
  QString id;
  QString idout;
  QString idlink;
  QString parentid;
  QString isgroup;
  QString name;
  QString timestart;
  QString timeend;
  QString datebegin;
  QString mark_deleted;
  QString dateend;
  QString one;
  QString two;
  QString three;
  QString four;
  QString five;
  QString six;
  QString seven;
  QString dtedit;

  static STimePrice fromJson(const Json& row);
  Json toJson() const;
  bool operator==(const STimePrice&) const = default;
};
struct STimePrices {
  std::vector<STimePrice> list;
};

// A time price assigned to a sales point.
struct TTimePriceAp {
  QString id;
  QString parentid;
  QString name;
  QString idautomatedpoint;

  static TTimePriceAp fromJson(const Json& row);
  bool operator==(const TTimePriceAp&) const = default;
};
struct TTimePriceAps {
  std::vector<TTimePriceAp> list;
};
