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
  Json write(const QString& as, const QByteArray& method, const char* path, const Json& body) {
    token = as;
    return send(method, QLatin1String(path), body).json();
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

// A terminal's synchronisation creates the settings it misses under its own
// token, a workplace's or any employee's; changing a setting the server
// holds needs the settings right.
TEST_F(WriteRightsTest, AnyCallerCreatesAMissingSettingButOnlyTheSettingsRightChangesOne) {
  const char* workplaceToken = "zz3vEjRWeJCrze8SNFZ4kAq83vEjRWeJCrze8SNFZ4k=|ZmVkY2JhOTg3NjU0MzIxMA==";
  insert(QStringLiteral("t_workplace"),
         Json::array({Json{{"id", "3"}, {"login", "bar"}, {"cookie_key", workplaceToken}, {"mark_deleted", "0"}}}));
  const QString till = QLatin1String(workplaceToken);
  const Json version = Json::parse(
      R"({"table":"c_base_config","data":{"id":"v1","key_name":"version","key_value":"7","ap_id":"0","wp_id":"3"}})");
  EXPECT_EQ(write(till, "POST", "/create", version)["message"], "success");
  EXPECT_EQ(write(waiterToken, "POST", "/create",
                  Json::parse(R"({"table":"c_base_config","data":{"id":"v2","key_name":"version","key_value":"7"}})"))
                ["message"],
            "success");
  const std::string refusal = "Bad Request no right to change c_base_config";
  struct Case {
    const char* name;
    QByteArray method;
    const char* path;
    const char* body;
  };
  const Case cases[] = {
      {"the same key again", "POST", "/create",
       R"({"table":"c_base_config","data":{"id":"v3","key_name":"version","key_value":"8","ap_id":"0","wp_id":"3"}})"},
      {"the same id again", "POST", "/create",
       R"({"table":"c_base_config","data":{"id":"v1","key_name":"other","key_value":"8"}})"},
      {"a change", "PUT", "/update", R"({"table":"c_base_config","data":{"id":"v1","key_value":"8"}})"},
      {"a deletion", "PUT", "/delete", R"({"table":"c_base_config","id":"v1"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(write(waiterToken, c.method, c.path, Json::parse(c.body))["message"], refusal);
    EXPECT_EQ(write(till, c.method, c.path, Json::parse(c.body))["message"], refusal);
  }
  EXPECT_EQ(json::text(query(QStringLiteral("SELECT key_value FROM c_base_config WHERE id = 'v1'")).front(), "key_value"),
            QStringLiteral("7"));
  EXPECT_EQ(write(managerToken, "PUT", "/update", Json::parse(cases[2].body))["message"], "success");
  // Staff stays closed to a workplace's token.
  EXPECT_EQ(write(till, "POST", "/create", Json::parse(R"({"table":"s_employee","data":{"id":"e9","name":"M"}})"))
                ["message"],
            "Bad Request no right to change s_employee");
  EXPECT_EQ(rowsWithId(QStringLiteral("s_employee"), "e9"), 0);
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

}  // namespace
