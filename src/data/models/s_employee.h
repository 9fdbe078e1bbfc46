#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/json/json.h"

// One employee of `s_employee`. `fio` is the name shown on screens, receipts
// and reports; `password` holds the encoded PIN.
struct SEmployee {
  QString id;
  QString guid;
  QString idout;
  QString idlink;
  QString parentid;
  QString isgroup;
  QString mark_deleted;
  QString name;
  QString fio;
  std::optional<QString> isuser;
  QString password;
  std::optional<QString> ident;
  std::optional<QString> position;
  QString percentservice;
  QString isonline;
  QString last_action;
  QString cookie_key;
  QString front2company;
  QString grafic_id;
  double e_servicepercent = 0;
  double e_itempercent = 0;
  double e_itemservicepercent = 0;
  std::optional<QString> helps;
  std::optional<QString> phone;
  std::optional<QString> email;
  QString id_depart;
  QString id_location;
  std::optional<QString> dt_access;
  QString send_popup;
  std::optional<QString> telegram_user_id;
  double sum_kpi_change = 0;
  std::optional<QString> firebase_token;
  std::optional<QString> avatar_image_url;
  // Only in the rows of the employees-with-links read.
  std::optional<QStringList> employee_roles;
  std::optional<QStringList> employee_workplaces;

  static constexpr const char* table = "s_employee";

  static SEmployee fromJson(const Json& row);
  // The 33 stored columns from id to avatar_image_url; no dtedit, no lists.
  Json toJson() const;

  // List entries: receipts of an order without an employee, and the
  // no-filter entry of employee filters (names in the interface language).
  static SEmployee noEmployee();
  static SEmployee allEmployees();

  bool operator==(const SEmployee&) const = default;
};

// A link of an employee to a workplace; live while mark_deleted is "0".
struct TEmployeeWorkplace {
  QString id, idlink, parentid, name, wpid, mark_deleted;

  static constexpr const char* table = "t_employee_workplace";
  static TEmployeeWorkplace fromJson(const Json& row);
  bool operator==(const TEmployeeWorkplace&) const = default;
};

// A link of an employee to an access role; live while mark_deleted is "0".
struct TEmployeeRole {
  QString id, idlink, parentid, name, rollid, mark_deleted;

  static constexpr const char* table = "t_employee_role";
  static TEmployeeRole fromJson(const Json& row);
  bool operator==(const TEmployeeRole&) const = default;
};

// An access role.
struct SRole {
  QString id;
  QString name;
  std::optional<QString> idout;
  std::optional<QString> idlink;
  std::optional<QString> parentid;
  std::optional<QString> isgroup;
  std::optional<QString> mark_deleted;
  std::optional<QString> dtedit;

  static constexpr const char* table = "s_role";
  static SRole fromJson(const Json& row);
  // dtedit is always "now()", so that the back office stamps the time.
  Json toJson() const;
  SRole copyWith(std::optional<QString> markDeleted, std::optional<QString> newName) const;
  bool operator==(const SRole&) const = default;
};

// One right of a role: the flags grant when they hold 1.
struct TRight {
  QString id, rightid, groupid, view, edit, add, delete_, print, dtedit;

  static TRight fromJson(const Json& row);
  bool operator==(const TRight&) const = default;
};

// One right definition of the fixed catalogue.
struct TRightCategory {
  QString id, name, rightname, idlink, parentid;

  static TRightCategory fromJson(const Json& row);
  // The right's label in the interface language.
  QString localize() const;
  bool operator==(const TRightCategory&) const = default;
};

struct SPosition {
  QString id, idlink, parentid, name;

  static SPosition fromJson(const Json& row);
  bool operator==(const SPosition&) const = default;
};

// The report subscriptions of one employee.
struct TEmployeePopup {
  QString id;
  QString dtedit;
  QString employee_id;
  bool u_changeOpen = false;
  bool u_changeClose = false;
  bool u_Return = false;
  bool u_unBlock = false;
  bool u_critRemains = false;
  bool u_Receipt = false;
  bool u_refusing = false;
  bool u_PriceChanged = false;
  bool u_CloseSales = false;
  bool u_Discount = false;
  bool u_ItemDelete = false;
  bool u_OtherEmployeesReport = false;

  static TEmployeePopup fromJson(const Json& row);
  bool operator==(const TEmployeePopup&) const = default;
};
struct TEmployeePopups {
  std::vector<TEmployeePopup> list;
};
