/*
 * Feeds "customer_screen_work_status" messages through the socket dispatcher and checks which
 * senders can move the customerDisplayOpened flag of the device settings. The fixture hands the
 * dispatcher the same screen and device objects that the assertions read, so the effect of a
 * dispatched text shows up there. The pairing is read from c_base_config rows by init(), so a test
 * that needs a paired display stores the rows and runs init() before it dispatches.
 */
#include <gtest/gtest.h>

#include "app/registry/app_settings.h"
#include "app/registry/settings_back_office.h"
#include "app/socket/socket_data.h"
#include "data/sources/socket/socket_failures.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/setting_access.h"
#include "support/registered_terminal.h"

namespace {

Json screenRowCustomerScreenStatus(const char* id, const char* wpid, const char* value) {
  return Json{
      {"id", id},      {"key_name", "interface.customer_screen"}, {"key_value", value}, {"ap_id", "1"},
      {"wp_id", wpid}, {"name", "interface.customer_screen"},     {"mark_deleted", "0"}};
}

// The item lands in the JSON text unescaped, so it must be a plain word: "opened" gives
// "data":["opened"].
std::string statusMessage(const char* wpid, const char* item) {
  return std::string(R"({"accid":"1","apid":"1","wpid":")") + wpid + R"(","data":[")" + item +
         R"("],"details":{},"status":"customer_screen_work_status"})";
}

// This till is workplace 1; the customer display paired with it is workplace
// 2, as the pairing settings of the back office say.
class CustomerScreenStatusTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    SettingsBackOffice::install();
    SocketFailures::resetForTests();
    SocketData::instance().resetForTests();
    SocketData::instance().setHolders(screens(), AppSettings::device());
    screens() = CustomerScreenUtils{};
    // Records each send as "status:item,item" and sends nothing. It is set after the fresh value
    // is assigned above, since that assignment replaces the whole content of the object.
    screens().setSocketSender([this](QStringList data, QString status, Json) -> QCoro::Task<> {
      sent << status + QLatin1Char(':') + data.join(QLatin1Char(','));
      co_return;
    });
    AppSettings::device().customerDisplayOpened = false;
  }
  void TearDown() override {
    AppSettings::device().customerDisplayOpened = false;
    // The screens object outlives the fixture while its sender captures `this`, so a fresh value
    // has to drop that sender here.
    screens() = CustomerScreenUtils{};
    SocketData::instance().resetForTests();
    SettingAccess::installBackOffice({});
    SocketFailures::resetForTests();
    RegisteredTerminal::TearDown();
  }
  static CustomerScreenUtils& screens() { return AppSettings::customerScreen(); }

  // Row 300 of workplace 2 names till 1 and display 2; row 301 of workplace 1 names no connection.
  // The ASSERT leaves only this helper on failure, not the test that called it.
  void pairWithDisplay2() {
    account->putRows(
        QStringLiteral("c_base_config"),
        Json::array(
            {screenRowCustomerScreenStatus("300", "2",
                       R"({"connections":{"pos_wpid":"1","customer_screen_wpid":"2"},"show_in_drawer":"0"})"),
             screenRowCustomerScreenStatus("301", "1", R"({"connections":"","show_in_drawer":"0"})")}));
    run(screens().init());
    ASSERT_EQ(screens().pairedCustomerScreen(), "2");
  }

  void dispatch(const std::string& text) {
    run(SocketData::instance().onDataSocket(QString::fromStdString(text),
                                            QStringLiteral("wss://ws.velmarpos.com/ws")));
  }

  QStringList sent;
};

TEST_F(CustomerScreenStatusTest, OnlyThePairedDisplayOpensAndClosesTheFlag) {
  pairWithDisplay2();
  // Pairing alone has already sent one question to the display, before any message came in.
  EXPECT_EQ(sent, QStringList({"customer_screen_work_status:check_status"}));
  struct Step {
    const char* wpid;
    const char* item;
    bool open;  // the flag afterwards
  };
  const Step steps[] = {
      {"3", "opened", false},                               // another workplace
      {"2", "check_status", false},                         // neither word
      {"2", "opened", true},        {"3", "closed", true},  // another workplace cannot close it
      {"1", "closed", true},                                // nor this till itself
      {"2", "opened", true},        {"2", "closed", false},
  };
  // The flag carries over from step to step, so the order matters: the first "closed" from
  // workplace 3 expects true only because workplace 2 opened the flag just before.
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.wpid) + " " + s.item);
    dispatch(statusMessage(s.wpid, s.item));
    EXPECT_EQ(AppSettings::device().customerDisplayOpened, s.open);
    EXPECT_EQ(SocketFailures::current(), 0);  // each handled to its end
  }
}

TEST_F(CustomerScreenStatusTest, WithoutAPairedDisplayNoWorkplaceChangesTheFlag) {
  ASSERT_EQ(screens().pairedCustomerScreen(), "");
  // The empty wpid is the telling case: it equals the empty paired id, so a bare comparison of the
  // two would take it for the paired display.
  for (const char* wpid : {"", "2", "3"}) {
    dispatch(statusMessage(wpid, "opened"));
    EXPECT_FALSE(AppSettings::device().customerDisplayOpened) << wpid;
  }
}

}  // namespace
