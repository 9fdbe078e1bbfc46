#include <gtest/gtest.h>

#include "domain/rights/pin_encoding.h"
#include "server/local_server_fixture.h"

namespace {

// The waiter (employee 5) holds no rights; the manager (employee 8, PIN
// "55") holds the edit right of every staff, rights, workplace and settings
// editor through one role.
class WriteRightsTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    Json manager = Json::object();
    manager["id"] = "8";
    manager["name"] = "Manager";
    manager["isuser"] = "1";
    manager["mark_deleted"] = "0";
    manager["password"] = json::utf8(PinEncoding::encodePin(QStringLiteral("55")));
    insert(QStringLiteral("s_employee"), Json::array({manager}));
    grantRights(QStringLiteral("8"),
                {"s_employee", "s_role", "s_automated_point", "pos.interface.settings"});
    waiterToken = token;
    managerToken = signIn("manager.cafe", "55");
  }

  QString signIn(const char* login, const char* password) {
    Json body = Json::object();
    body["login"] = login;
    body["password"] = password;
    const Answer answer = call("POST", QStringLiteral("/api/v1.9/getToken"), json::dump(body).toUtf8(), {});
    return json::text(answer.json(), "token");
  }
  // A change goes with the version it was read at, as the terminals send it.
  Json write(const QString& as, const QByteArray& method, const char* path, const Json& body) {
    token = as;
    return send(method, QLatin1String(path), qstrcmp(path, "/update") == 0 ? asRead(body) : body).json();
  }
  qint64 rowsWithId(const QString& table, const char* id) {
    Json args = Json::array();
    args.push_back(id);
    return query(QStringLiteral("SELECT count(*) AS n FROM ") + table + QStringLiteral(" WHERE id = ?"), args)
        .front()
        .value("n", 0);
  }

  QString waiterToken;
  QString managerToken;
  static constexpr const char* kWorkplaceToken =
      "zz3vEjRWeJCrze8SNFZ4kAq83vEjRWeJCrze8SNFZ4k=|ZmVkY2JhOTg3NjU0MzIxMA==";
};

TEST_F(WriteRightsTest, StaffRightsWorkplaceAndSettingsWritesNeedTheEditorsRight) {
  const std::pair<const char*, const char*> cases[] = {
      {"s_employee", R"({"id":"e9","name":"Mallory","isuser":"1"})"},
      {"s_role", R"({"id":"r9","name":"everything"})"},
      {"s_position", R"({"id":"p9","name":"boss"})"},
      {"t_employee_role", R"({"id":"l9","employeeid":"7","rollid":"role-8","mark_deleted":"0"})"},
      {"t_workplace", R"({"id":"w9","login":"till"})"},
      {"s_automated_point", R"({"id":"a9","name":"bar"})"},
  };
  for (const auto& [table, row] : cases) {
    SCOPED_TRACE(table);
    const QString name = QLatin1String(table);
    const Json data = Json::parse(row);
    const Json created = Json{{"table", table}, {"data", data}};
    const Json changed = Json{{"table", table}, {"data", Json{{"id", data["id"]}, {"name", "changed"}}}};
    const Json deleted = Json{{"table", table}, {"id", data["id"]}};
    const std::string refusal = "Bad Request no right to change " + std::string(table);

    EXPECT_EQ(write(waiterToken, "POST", "/create", created)["message"], refusal);
    EXPECT_EQ(rowsWithId(name, data["id"].get_ref<const std::string&>().c_str()), 0);
    EXPECT_EQ(write(managerToken, "POST", "/create", created)["message"], "success");
    EXPECT_EQ(write(waiterToken, "PUT", "/update", changed)["message"], refusal);
    EXPECT_EQ(write(managerToken, "PUT", "/update", changed)["message"], "success");
    EXPECT_EQ(write(waiterToken, "PUT", "/delete", deleted)["message"], refusal);
    EXPECT_EQ(write(managerToken, "PUT", "/delete", deleted)["message"], "success");
  }
  // The order tables stay open to every employee.
  EXPECT_EQ(write(waiterToken, "POST", "/create", Json::parse(R"({"table":"s_clients","data":{"id":"c1"}})"))["message"],
            "success");
}

// Settings are written only behind the settings right, whatever the kind of
// token; a setting that points the terminal elsewhere is never written from
// the venue network, not even by a manager.
TEST_F(WriteRightsTest, SettingsNeedTheSettingsRightAndRedirectingSettingsNeverChange) {
  insert(QStringLiteral("t_workplace"),
         Json::array(
             {Json{{"id", "3"}, {"login", "bar"}, {"cookie_key", kWorkplaceToken}, {"mark_deleted", "0"}}}));
  insert(QStringLiteral("c_base_config"),
         Json::array(
             {Json{{"id", "u1"}, {"key_name", "api.url"}, {"key_value", "https://office"}, {"ap_id", "0"}}}));
  const QString till = QLatin1String(kWorkplaceToken);
  const std::string refusal = "Bad Request no right to change c_base_config";
  struct Case {
    const char* name;
    QByteArray method;
    const char* path;
    const char* body;
  };
  const Case cases[] = {
      {"a new setting of the venue", "POST", "/create",
       R"({"table":"c_base_config","data":{"id":"v3","key_name":"version","key_value":"8","ap_id":"0"}})"},
      {"a change", "PUT", "/update", R"({"table":"c_base_config","data":{"id":"v1","key_value":"8"}})"},
      {"a deletion", "PUT", "/delete", R"({"table":"c_base_config","id":"v1"})"},
  };
  insert(QStringLiteral("c_base_config"),
         Json::array({Json{{"id", "v1"}, {"key_name", "version"}, {"key_value", "7"}}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(write(waiterToken, c.method, c.path, Json::parse(c.body))["message"], refusal);
    EXPECT_EQ(write(till, c.method, c.path, Json::parse(c.body))["message"], refusal);
  }
  EXPECT_EQ(json::text(query(QStringLiteral("SELECT key_value FROM c_base_config WHERE id = 'v1'")).front(), "key_value"),
            QStringLiteral("7"));
  EXPECT_TRUE(query(QStringLiteral("SELECT 1 FROM c_base_config WHERE id = 'v3'")).empty());

  // A till creates the keys its own workplace lacks (its build, a feature's
  // defaults), and nothing more.
  insert(QStringLiteral("c_base_config"),
         Json::array({Json{{"id", "t1"}, {"key_name", "tip_use"}, {"key_value", "1"}, {"wp_id", "3"}}}));
  const char* tillCreates[][2] = {
      {R"({"table":"c_base_config","data":{"id":"w1","key_name":"app.notifications","key_value":"0","wp_id":"3"}})",
       "success"},
      {R"({"table":"c_base_config","data":{"id":"w2","key_name":"tip_use","key_value":"0","wp_id":"3"}})",
       "Bad Request no right to change c_base_config"},
      {R"({"table":"c_base_config","data":{"id":"t1","key_name":"other","key_value":"0","wp_id":"3"}})",
       "Bad Request no right to change c_base_config"},
      {R"({"table":"c_base_config","data":{"id":"w3","key_name":"app.notifications","key_value":"0","wp_id":"4"}})",
       "Bad Request no right to change c_base_config"},
      {R"({"table":"c_base_config","data":{"id":"w4","key_name":"app.notifications","key_value":"0"}})",
       "Bad Request no right to change c_base_config"},
      {R"({"table":"c_base_config","data":{"id":"w5","key_name":"socket_host","key_value":"10.0.0.66","wp_id":"3"}})",
       "Bad Request the setting socket_host comes only from the back office"},
  };
  for (const auto& c : tillCreates) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(write(till, "POST", "/create", Json::parse(c[0]))["message"], c[1]);
    EXPECT_EQ(write(waiterToken, "POST", "/create", Json::parse(c[0]))["message"],
              "Bad Request no right to change c_base_config");
  }
  EXPECT_EQ(json::text(query(QStringLiteral("SELECT key_value FROM c_base_config WHERE id = 't1'")).front(), "key_value"),
            QStringLiteral("1"));
  const auto created = query(QStringLiteral("SELECT id FROM c_base_config WHERE id LIKE 'w%'"));
  ASSERT_EQ(created.size(), 1u) << json::text(created[1], "id").toStdString();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(write(managerToken, c.method, c.path, Json::parse(c.body))["message"], "success");
  }

  const char* redirects[] = {
      R"({"table":"c_base_config","data":{"id":"u2","key_name":"api.url","key_value":"http://10.0.0.66","ap_id":"0"}})",
      R"({"table":"c_base_config","data":{"id":"u3","key_name":"socket_host","key_value":"10.0.0.66"}})",
  };
  for (const char* body : redirects) {
    SCOPED_TRACE(body);
    EXPECT_NE(write(managerToken, "POST", "/create", Json::parse(body))["message"], "success");
  }
  // A change that sends only the value of the stored address is refused too.
  EXPECT_NE(
      write(managerToken, "PUT", "/update",
            Json::parse(
                R"({"table":"c_base_config","data":{"id":"u1","key_value":"http://10.0.0.66"}})"))["message"],
      "success");
  EXPECT_NE(
      write(managerToken, "PUT", "/delete", Json::parse(R"({"table":"c_base_config","id":"u1"})"))["message"],
      "success");
  EXPECT_EQ(json::text(query(QStringLiteral("SELECT key_value FROM c_base_config WHERE id = 'u1'")).front(),
                       "key_value"),
            QStringLiteral("https://office"));
  // The redirecting keys stayed as they were: the office's address and the
  // till's two own keys are all there is beside the versions.
  EXPECT_EQ(query(QStringLiteral("SELECT count(*) AS n FROM c_base_config WHERE key_name <> 'version'"))
                .front()["n"],
            3);
}

// Every table against every kind of caller: a table the server does not list
// is closed to all, reference data needs its editor's right, the daily work
// of a terminal is open to employees and workplaces, logs are only added.
TEST_F(WriteRightsTest, EveryTableIsWrittenOnlyByTheCallersItsRuleAllows) {
  insert(QStringLiteral("t_workplace"),
         Json::array(
             {Json{{"id", "3"}, {"login", "bar"}, {"cookie_key", kWorkplaceToken}, {"mark_deleted", "0"}}}));
  grantRights(QStringLiteral("8"),
              {"s_employee", "s_role", "s_automated_point", "pos.interface.settings", "s_items", "s_tips",
               "s_types_of_payment", "s_nds_type", "pos.order.stop_list"});
  insert(QStringLiteral("d_order"), Json::array({Json{{"id", "o1"}, {"closed", "0"}}}));
  const QString till = QLatin1String(kWorkplaceToken);
  // Who may create: waiter (no rights), workplace, manager (the editors'
  // rights); and whether a change and a deletion follow the same rule.
  struct Case {
    const char* table;
    bool waiter;
    bool workplace;
    bool manager;
    bool changes;
    bool deletes;
    const char* columns = "{}";  // what the row needs besides its id
  };
  const Case cases[] = {
      {"s_items", false, false, true, true, true},
      {"s_tips", false, false, true, true, true},
      {"t_tax", false, false, true, true, true},
      {"s_types_of_payment", false, false, true, true, true},
      {"s_printers", false, false, true, true, true},
      {"s_payment_devices", false, false, true, true, true},
      {"s_objects", false, false, true, true, true},
      {"s_nds_type", false, false, true, true, true},
      {"s_discount", false, false, false, false, false},
      {"apps", false, false, false, false, false},
      {"s_notifications", false, false, false, false, false},
      {"s_clients", true, true, true, true, true},
      {"t_order_discount", true, true, true, true, true, R"({"d_order_id":"o1"})"},
      {"r_table_details", true, true, true, true, false},
      {"z_logs", true, true, true, false, false},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const struct {
      const QString* token;
      bool may;
    } callers[] = {{&waiterToken, c.waiter}, {&till, c.workplace}, {&managerToken, c.manager}};
    for (const auto& caller : callers) {
      const std::string id = "w" + std::to_string(++row);
      const QString table = QLatin1String(c.table);
      Json row = Json::parse(c.columns);
      row["id"] = id;
      const Json created = write(*caller.token, "POST", "/create", Json{{"table", c.table}, {"data", row}});
      EXPECT_EQ(created["message"] == "success", caller.may) << created;
      EXPECT_EQ(rowsWithId(table, id.c_str()), caller.may ? 1 : 0);
      if (!caller.may) insert(table, Json::array({row}));
      const Json changed = write(*caller.token, "PUT", "/update",
                                 Json{{"table", c.table}, {"data", Json{{"id", id}, {"mark_deleted", "0"}}}});
      EXPECT_EQ(changed["message"] == "success", caller.may && c.changes) << changed;
      const Json deleted = write(*caller.token, "PUT", "/delete", Json{{"table", c.table}, {"id", id}});
      EXPECT_EQ(deleted["message"] == "success", caller.may && c.deletes) << deleted;
    }
  }
}

// Every table the terminal holds, against the tokens that need no right: a
// waiter's and a workplace's may create rows of the daily work alone, and
// nothing in any other table.
TEST_F(WriteRightsTest, NoTableOutsideTheDailyWorkTakesARowFromATokenWithoutRights) {
  insert(QStringLiteral("t_workplace"),
         Json::array(
             {Json{{"id", "3"}, {"login", "bar"}, {"cookie_key", kWorkplaceToken}, {"mark_deleted", "0"}}}));
  const QStringList dailyWork = {"d_order",
                                 "t_order",
                                 "t_order_tax",
                                 "t_order_cookingtime",
                                 "t_order_price_type",
                                 "t_order_discount",
                                 "d_order_delivery",
                                 "s_clients",
                                 "s_addresses",
                                 "d_changes",
                                 "d_urv_transactions",
                                 "r_table_details",
                                 "print_queue",
                                 "z_logs",
                                 "api_request"};
  const Rows tables = query(QStringLiteral(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
  ASSERT_GT(tables.size(), 20u);
  for (const QString& caller : {waiterToken, QString::fromLatin1(kWorkplaceToken)}) {
    for (const Row& named : tables) {
      const QString table = json::text(named, "name");
      if (dailyWork.contains(table)) continue;
      SCOPED_TRACE(table.toStdString());
      const std::string id = "sweep-" + table.toStdString();
      const Json created =
          write(caller, "POST", "/create", Json{{"table", json::utf8(table)}, {"data", Json{{"id", id}}}});
      EXPECT_NE(created["message"], "success") << created;
      const Json changed =
          write(caller, "PUT", "/update",
                Json{{"table", json::utf8(table)}, {"data", Json{{"id", id}, {"dtedit", "x"}}}});
      EXPECT_NE(changed["message"], "success") << changed;
      EXPECT_NE(write(caller, "PUT", "/delete", Json{{"table", json::utf8(table)}, {"id", id}})["message"],
                "success");
    }
  }
}

// A client terminal's print run stamps the printer that answered, under
// the token of whoever sent the job: that time is taken from every
// terminal, and nothing else of the printer changes without the right.
TEST_F(WriteRightsTest, APrinterThatAnsweredIsStampedByEveryTerminalAndNothingElseOfIt) {
  insert(QStringLiteral("t_workplace"),
         Json::array(
             {Json{{"id", "3"}, {"login", "bar"}, {"cookie_key", kWorkplaceToken}, {"mark_deleted", "0"}}}));
  insert(QStringLiteral("s_printers"),
         Json::array({Json{{"id", "pk"}, {"name", "Kitchen"}, {"ip", "10.0.0.20"}, {"mark_deleted", "0"}}}));
  const std::string refusal = "Bad Request no right to change s_printers";
  const auto stamp = [](const char* at) {
    return Json{{"table", "s_printers"}, {"data", Json{{"id", "pk"}, {"last_dt_online", at}}}};
  };
  EXPECT_EQ(write(waiterToken, "PUT", "/update", stamp("2026-12-28 12:00:00.000"))["message"], "success");
  EXPECT_EQ(write(QLatin1String(kWorkplaceToken), "PUT", "/update", stamp("2026-12-28 12:05:00.000"))["message"],
            "success");
  EXPECT_EQ(json::text(query(QStringLiteral("SELECT last_dt_online FROM s_printers WHERE id = 'pk'")).front(),
                       "last_dt_online"),
            QStringLiteral("2026-12-28 12:05:00.000"));

  const Json moved = Json{{"table", "s_printers"},
                          {"data", Json{{"id", "pk"}, {"last_dt_online", "2026-12-28 12:06:00.000"}, {"ip", "10.6.6.6"}}}};
  const Json several = Json{{"table", "s_printers"},
                            {"data", Json::array({Json{{"id", "pk"}, {"last_dt_online", "x"}},
                                                  Json{{"id", "pk"}, {"name", "Bar"}}})}};
  for (const Json& edit : {moved, several}) {
    EXPECT_EQ(write(waiterToken, "PUT", "/update", edit)["message"], refusal) << edit;
  }
  EXPECT_EQ(write(waiterToken, "POST", "/create", Json{{"table", "s_printers"}, {"data", Json{{"id", "p2"}, {"last_dt_online", "x"}}}})["message"],
            refusal);
  EXPECT_EQ(write(waiterToken, "PUT", "/delete", Json{{"table", "s_printers"}, {"id", "pk"}})["message"], refusal);
  const Row kept = query(QStringLiteral("SELECT ip, name FROM s_printers WHERE id = 'pk'")).front();
  EXPECT_EQ(json::text(kept, "ip"), QStringLiteral("10.0.0.20"));
  EXPECT_EQ(json::text(kept, "name"), QStringLiteral("Kitchen"));
  // Whoever holds no token of this server stamps nothing.
  EXPECT_NE(write(QStringLiteral("not-a-token"), "PUT", "/update", stamp("2026-12-28 13:00:00.000"))["message"],
            "success");
}

TEST_F(WriteRightsTest, ANewPasswordEndsTheTokenIssuedWithTheOldOne) {
  const QString pin = PinEncoding::encodePin(QStringLiteral("4321"));
  // Saving the same password again keeps the token.
  const Json same = Json{{"table", "s_employee"},
                         {"data", Json{{"id", "5"}, {"password", PinEncoding::encodePin(QStringLiteral("1234")).toStdString()}}}};
  EXPECT_EQ(write(managerToken, "PUT", "/update", same)["message"], "success");
  EXPECT_EQ(write(waiterToken, "POST", "/getSyncListByDate", Json::object()), Json::array());
  const Json changed = Json{{"table", "s_employee"}, {"data", Json{{"id", "5"}, {"password", pin.toStdString()}}}};
  EXPECT_EQ(write(managerToken, "PUT", "/update", changed)["message"], "success");
  EXPECT_EQ(write(waiterToken, "POST", "/getSyncListByDate", Json::object())["error"], "102");
  EXPECT_FALSE(signIn("waiter.cafe", "4321").isEmpty());
}

// Deleting an employee or taking away the sign-in ends the token for good:
// restoring the employee does not bring it back.
TEST_F(WriteRightsTest, ADeletedOrNoLongerSigningInEmployeesTokenIsClearedForGood) {
  const struct {
    const char* name;
    QByteArray method;
    const char* path;
    Json body;
  } cases[] = {
      {"deleted", "PUT", "/delete", Json{{"table", "s_employee"}, {"id", "5"}}},
      {"marked deleted", "PUT", "/update", Json{{"table", "s_employee"}, {"data", Json{{"id", "5"}, {"mark_deleted", "1"}}}}},
      {"no longer a user", "PUT", "/update", Json{{"table", "s_employee"}, {"data", Json{{"id", "5"}, {"isuser", "0"}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(QStringLiteral("UPDATE s_employee SET mark_deleted = '0', isuser = '1', cookie_key = '") + waiterToken +
         QStringLiteral("' WHERE id = '5'"));
    ASSERT_EQ(write(waiterToken, "POST", "/getSyncListByDate", Json::object()), Json::array());
    EXPECT_EQ(write(managerToken, c.method, c.path, c.body)["message"], "success");
    const Json restored = Json{{"table", "s_employee"}, {"data", Json{{"id", "5"}, {"mark_deleted", "0"}, {"isuser", "1"}}}};
    EXPECT_EQ(write(managerToken, "PUT", "/update", restored)["message"], "success");
    EXPECT_EQ(write(waiterToken, "POST", "/getSyncListByDate", Json::object())["error"], "102");
  }
}

}  // namespace
