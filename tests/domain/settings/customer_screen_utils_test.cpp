#include <gtest/gtest.h>

#include <QStringList>

#include "app/registry/app_settings.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/setting_access.h"
#include "support/signed_in_terminal.h"

namespace {

// One call of the socket sender. The fields stand in the order of its parameters, because send()
// fills the struct by position.
struct SentMessage {
  QStringList data;
  QString status;
  Json details;
};

// The back office and the socket channel as the pairing sees them. A pull
// of the settings lands the rows the back office holds in the local copy,
// as the real pull does.
class PairingTest : public SignedInTerminal {
 protected:
  // Each lambda is a plain function that returns the task of a member coroutine. The coroutine
  // frame therefore holds the fixture pointer itself and does not lean on the captures of a lambda
  // that may be gone when the task resumes.
  void SetUp() override {
    SignedInTerminal::SetUp();
    SettingAccess::BackOffice services;
    services.createSetting = [this](QString key, QString value) { return create(key, value); };
    services.updateSetting = [this](CBaseConfig row) { return update(row); };
    services.pullBaseConfig = [this]() { return pull(); };
    SettingAccess::installBackOffice(services);
    utils() = CustomerScreenUtils{};
    utils().setSocketSender(
        [this](QStringList data, QString status, Json details) { return send(data, status, details); });
  }
  // The hooks capture the fixture and sit in objects reached through static functions, so both are
  // replaced here, before the fixture is destroyed. Left in place, they would point at a dead
  // test.
  void TearDown() override {
    utils() = CustomerScreenUtils{};
    SettingAccess::installBackOffice({});
    SignedInTerminal::TearDown();
  }
  static CustomerScreenUtils& utils() { return AppSettings::customerScreen(); }

  // Only records the request. Nothing is put into the local table, and pull() does not land it
  // either, so a created row stays absent from later local reads.
  QCoro::Task<> create(QString key, QString value) {
    created << QPair<QString, QString>(key, value);
    co_return;
  }
  // The row is kept here and reaches the local table only when pull() runs. Code that reads the
  // table between the two still sees the old value.
  QCoro::Task<> update(CBaseConfig row) {
    updated << row;
    co_return;
  }
  // Replays the recorded updates in order, so when one id was updated twice the later value ends
  // up in the table. With no updates it only counts.
  QCoro::Task<> pull() {
    ++pulls;
    for (const CBaseConfig& row : updated) {
      Json values = Json::object();
      values["key_value"] = json::utf8(row.keyValue);
      Json args = Json::array();
      args.push_back(json::utf8(row.id));
      co_await LocalDB::instance().update(QStringLiteral("c_base_config"), values, args);
    }
  }
  QCoro::Task<> send(QStringList data, QString status, Json details) {
    sent.push_back({data, status, details});
    co_return;
  }
  // A customer-screen row of a workplace (this terminal is workplace 12).
  void screenRow(const QString& wpid, const QString& value) {
    addSetting(QStringLiteral("interface.customer_screen"), value, QStringLiteral("7"), wpid);
  }
  // Builds a stored value: pairedWith("12", "20") gives a pos_wpid of 12, a customer_screen_wpid
  // of 20 and a drawer flag of "1". The three texts go into one arg() call, which fills all the
  // markers in a single pass.
  static QString pairedWith(const char* pos, const char* screen, const char* drawer = "1") {
    return QStringLiteral(
               R"({"connections":{"pos_wpid":"%1","customer_screen_wpid":"%2"},"show_in_drawer":"%3"})")
        .arg(QString::fromLatin1(pos), QString::fromLatin1(screen), QString::fromLatin1(drawer));
  }

  QList<QPair<QString, QString>> created;
  QList<CBaseConfig> updated;
  int pulls = 0;
  std::vector<SentMessage> sent;
};

TEST_F(PairingTest, AWorkplaceWithoutARowGetsOne) {
  run(utils().init());
  ASSERT_EQ(created.size(), 1);
  EXPECT_EQ(created[0].first, "interface.customer_screen");
  // Unpaired is written as an empty text under connections, not as an empty object or a missing
  // key.
  EXPECT_EQ(created[0].second, R"({"connections":"","show_in_drawer":"0"})");
  EXPECT_EQ(pulls, 2);
  EXPECT_EQ(utils().pairedPos(), "");
  EXPECT_EQ(utils().pairedCustomerScreen(), "");
  EXPECT_FALSE(utils().showInDrawer());
  EXPECT_TRUE(sent.empty());
}

// Rows 20 and 21 both name till 12, and 21 wins because it is read later; row 22 names till 13 and
// is passed over. The till's own row supplies only the drawer flag, since its connections are
// empty. Two displays match, yet one status question goes out.
TEST_F(PairingTest, ATillPairsWithTheDisplayReadLastAndAsksItsStatus) {
  screenRow("12", R"({"connections":"","show_in_drawer":"1"})");
  screenRow("20", pairedWith("12", "20"));
  screenRow("21", pairedWith("12", "21"));
  screenRow("22", pairedWith("13", "22"));
  run(utils().init());
  EXPECT_EQ(utils().pairedCustomerScreen(), "21");
  EXPECT_EQ(utils().pairedPos(), "");
  EXPECT_TRUE(utils().showInDrawer());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data, QStringList{"check_status"});
  EXPECT_EQ(sent[0].status, "customer_screen_work_status");
}

TEST_F(PairingTest, ADisplayPairsOnlyWhenItNamesItself) {
  // The row belongs to workplace 12 and names 12 as its display, so the other end, 5, becomes the
  // paired till.
  screenRow("12", pairedWith("5", "12", "0"));
  run(utils().init());
  EXPECT_EQ(utils().pairedPos(), "5");
  EXPECT_FALSE(utils().showInDrawer());
  EXPECT_TRUE(sent.empty());

  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  // The same object still holds till 5 from the first init. The row now names display 30, so a
  // second init has to clear the old pairing and not merely skip setting a new one.
  screenRow("12", pairedWith("5", "30"));
  run(utils().init());
  EXPECT_EQ(utils().pairedPos(), "");

  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  // A null value reads as unpaired with the drawer flag off, and init does not throw on it.
  screenRow("12", QString());
  run(utils().init());
  EXPECT_EQ(utils().pairedPos(), "");
  EXPECT_FALSE(utils().showInDrawer());
}

// Here the terminal is the display. It passes the till's id and writes its own id, 12, as the
// other end. No init comes first, so the connect finds the row by itself, and the drawer flag of
// the stored text is carried over.
TEST_F(PairingTest, ConnectAndUnpair) {
  screenRow("12", R"({"connections":"","show_in_drawer":"1"})");
  run(utils().connectWorkplaceToCustomerScreen(QStringLiteral("5")));
  ASSERT_EQ(updated.size(), 1);
  EXPECT_EQ(updated[0].keyName, "interface.customer_screen");
  EXPECT_EQ(updated[0].keyValue,
            R"({"connections":{"pos_wpid":"5","customer_screen_wpid":"12"},"show_in_drawer":"1"})");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data, QStringList{"customer_screen_settings_updated"});
  EXPECT_EQ(sent[0].status, "customer_screen_update");
  EXPECT_EQ(sent[0].details, Json::object());
  EXPECT_EQ(utils().pairedPos(), "5");

  // The id "-1" asks for no till: connections goes back to the empty text while the drawer flag
  // keeps its "1".
  run(utils().connectWorkplaceToCustomerScreen(QStringLiteral("-1")));
  EXPECT_EQ(updated.back().keyValue, R"({"connections":"","show_in_drawer":"1"})");
  EXPECT_EQ(utils().pairedPos(), "");
  EXPECT_TRUE(utils().showInDrawer());
}

TEST_F(PairingTest, ConnectNeedsTheRowAndTheSocket) {
  // Caught by hand because the message is compared too, which EXPECT_THROW alone cannot do.
  try {
    run(utils().connectWorkplaceToCustomerScreen(QStringLiteral("5")));
    ADD_FAILURE() << "connected without a row";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Customer screen config not found");
  }
  screenRow("20", pairedWith("12", "20"));
  screenRow("12", R"({"connections":""})");
  // Without a sender, init fails when it comes to ask the display for its status. The pairing with
  // 20 is already set by then and outlives the exception.
  utils().setSocketSender(nullptr);
  EXPECT_THROW(run(utils().init()), std::runtime_error);
  EXPECT_EQ(utils().pairedCustomerScreen(), "20");

  // Stored, but the till could not be told: the stored pairing holds.
  EXPECT_THROW(run(utils().connectWorkplaceToCustomerScreen(QStringLiteral("5"))), std::runtime_error);
  // The stored text had no show_in_drawer, and the rewrite does not add one.
  EXPECT_EQ(updated.back().keyValue, R"({"connections":{"pos_wpid":"5","customer_screen_wpid":"12"}})");
  EXPECT_EQ(utils().pairedPos(), "5");
}

}  // namespace

// The own row may take any text. A foreign row may be rewritten only when its stored pairing names
// this till, and the new text must either unpair it or keep the same till. So 12 to unpaired
// passes on row 20, while 13 to unpaired, 12 to 13 and unpaired to 12 are refused.
TEST(PairingRewriteTest, ATillCutsOnlyItsOwnDisplayAndNobodyTakesOverAnotherWorkplacesPairing) {
  const QString pairedWithTill12 = R"({"connections":{"pos_wpid":"12","customer_screen_wpid":"20"},"show_in_drawer":"1"})";
  const QString pairedWithTill13 = R"({"connections":{"pos_wpid":"13","customer_screen_wpid":"20"},"show_in_drawer":"1"})";
  const QString unpaired = R"({"connections":"","show_in_drawer":"1"})";
  struct Case {
    const char* name;
    const char* rowWpid;
    QString stored;
    QString written;
    bool allowed;
  };
  const Case cases[] = {
      {"its own row, any pairing", "12", unpaired, pairedWithTill13, true},
      {"its display's row, unpaired", "20", pairedWithTill12, unpaired, true},
      {"its display's row, only the drawer flag", "20", pairedWithTill12,
       R"({"connections":{"pos_wpid":"12","customer_screen_wpid":"20"},"show_in_drawer":"0"})", true},
      {"another till's display, unpaired", "20", pairedWithTill13, unpaired, false},
      {"another till's display, taken over", "20", pairedWithTill13, pairedWithTill12, false},
      {"its display's row, handed to another till", "20", pairedWithTill12, pairedWithTill13, false},
      {"an unpaired display, paired from here", "20", unpaired, pairedWithTill12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CustomerScreenUtils::mayRewritePairing(QStringLiteral("12"), QString::fromLatin1(c.rowWpid), c.stored,
                                                     c.written),
              c.allowed);
  }
  // Both ids are empty and therefore equal, so a bare comparison would take the row for the
  // terminal's own. An empty own id has to be refused before that.
  EXPECT_FALSE(CustomerScreenUtils::mayRewritePairing(QString(), QString(), pairedWithTill12, unpaired))
      << "a terminal that knows no workplace of its own cuts nothing";
}
