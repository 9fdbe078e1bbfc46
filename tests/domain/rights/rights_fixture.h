/*
 * Gives each test a local database with empty staff tables and a filled rights catalogue, plus
 * helpers that insert roles, employee links, grants and employees. A right's catalogue id is its
 * position in the static list plus one; set-up writes the ids that way and grants look them up the
 * same way. The tables declare no foreign keys, so the helpers may be called in any order.
 */
#pragma once

#include <QString>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "domain/rights/application_rights.h"
#include "data/db/local_db.h"
#include "support/temp_profile.h"

// A local database with the staff and rights tables and a rights catalogue
// of every right the terminal knows. Flag columns are text, as the back
// office delivers them.
class RightsFixture : public TempProfile {
 protected:
  // The registry is emptied before the services are registered, and the rights are reset because
  // they are static and would otherwise carry flags over from the test before.
  void SetUp() override {
    TempProfile::SetUp();
    ServiceRegistry::instance().resetForTests();
    registerServices();
    ApplicationRights::resetRights();
    run(LocalDB::instance().init(QStringLiteral("bistro")));
    // `add` and `delete` are quoted because they are SQL keywords.
    for (const char* sql : {
             "CREATE TABLE z_rights_category (id TEXT PRIMARY KEY, name TEXT, rightname TEXT, mark_deleted "
             "TEXT)",
             "CREATE TABLE z_rights (id TEXT PRIMARY KEY, rightid TEXT, groupid TEXT, view TEXT, edit TEXT,"
             " `add` TEXT, `delete` TEXT, print TEXT)",
             "CREATE TABLE s_role (id TEXT PRIMARY KEY, name TEXT, mark_deleted TEXT)",
             "CREATE TABLE t_employee_role (id TEXT PRIMARY KEY, employeeid TEXT, rollid TEXT, mark_deleted "
             "TEXT)",
             "CREATE TABLE s_employee (id TEXT PRIMARY KEY, fio TEXT, password TEXT, mark_deleted TEXT)",
         }) {
      sql_(sql);
    }
    Rows catalogue;
    int id = 1;
    // Ids follow the list order from "1" on. rightId() repeats this arithmetic, so the two must
    // change together.
    for (const ApplicationRightModel* right : ApplicationRights::values()) {
      Row row = Json::object();
      row["id"] = std::to_string(id++);
      row["name"] = right->rightname.toStdString();
      row["rightname"] = right->rightname.toStdString();
      row["mark_deleted"] = "0";
      catalogue.push_back(std::move(row));
    }
    run(LocalDB::instance().insertManyBatch(QStringLiteral("z_rights_category"), catalogue));
  }

  // The static rights and the registry are cleared here too, so that tests outside this fixture do
  // not inherit them.
  void TearDown() override {
    ApplicationRights::resetRights();
    ServiceRegistry::instance().resetForTests();
    TempProfile::TearDown();
  }

  // Binds the arguments to the question marks in order, each as a JSON string, which keeps ids and
  // flags as text.
  void sql_(const char* sql, const QStringList& args = {}) {
    Json bound = Json::array();
    for (const QString& a : args) bound.push_back(a.toStdString());
    run(LocalDB::instance().rawUpdate(QString::fromUtf8(sql), bound));
  }

  // The catalogue id of a right.
  static QString rightId(const ApplicationRightModel& right) {
    // Compares addresses, not names, so the argument must be one of the static rights themselves.
    // The entry at index 0 gives "1"; a copy is not found and gives an empty id.
    const auto& all = ApplicationRights::values();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] == &right) return QString::number(i + 1);
    }
    return QString();
  }

  void role(const QString& id, bool deleted = false) {
    sql_("INSERT INTO s_role (id, name, mark_deleted) VALUES (?, ?, ?)",
         {id, QStringLiteral("role ") + id, deleted ? QStringLiteral("1") : QStringLiteral("0")});
  }
  void link(const QString& employee, const QString& roleId, bool deleted = false) {
    // The counter runs on across tests in one process, so ids are unique but a test cannot count
    // on starting at 1.
    static int next = 1;
    sql_("INSERT INTO t_employee_role (id, employeeid, rollid, mark_deleted) VALUES (?, ?, ?, ?)",
         {QString::number(next++), employee, roleId, deleted ? QStringLiteral("1") : QStringLiteral("0")});
  }
  // `flags` in the order view, edit, add, delete, print.
  void grant(const QString& roleId, const ApplicationRightModel& right, const char* flags) {
    static int next = 1;
    QStringList args = {QString::number(next++), rightId(right), roleId};
    // Reads exactly five characters, so `flags` must have at least that many; "01000" binds 0, 1,
    // 0, 0, 0.
    for (int i = 0; i < 5; ++i) args << QString(QLatin1Char(flags[i]));
    sql_(
        "INSERT INTO z_rights (id, rightid, groupid, view, edit, `add`, `delete`, print)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        args);
  }
  // The password goes into the row exactly as given.
  void employee(const QString& id, const QString& password, bool deleted = false) {
    sql_("INSERT INTO s_employee (id, fio, password, mark_deleted) VALUES (?, ?, ?, ?)",
         {id, QStringLiteral("Employee ") + id, password,
          deleted ? QStringLiteral("1") : QStringLiteral("0")});
  }
};
