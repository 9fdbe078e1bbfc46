/*
 * Calls the kiosk bloc's screen-opening methods directly, with no QML, and checks what each one
 * clears, returns and sends. A test first fills `bloc` with leftovers, calls the opening method,
 * then reads the resulting states through last<E>() or the sent events through postedLast<E>().
 * The tips test also writes devices and payment settings to the database first, since the number
 * of devices serving the card payment type decides whether a device is asked for.
 */
#include <gtest/gtest.h>

#include "kiosk_engine_fixture.h"

namespace {

Row kioskOpeningDevice(const char* id) {
  return Json{{"id", id},
              {"guid", ""},
              {"idout", ""},
              {"idlink", ""},
              {"parentid", "0"},
              {"isgroup", "0"},
              {"name", id},
              {"dtedit", "2026-01-10 09:00:00"},
              {"mark_deleted", "0"},
              {"ip", "127.0.0.1"},
              {"mac", ""},
              {"type_provider", "neteviaPinPad"},
              {"type_of_payment_device", ""},
              {"port", "1"},
              {"extra", ""}};
}

}  // namespace

// What the kiosk screens ask of the machine as they open.
class KioskOpeningTest : public KioskEngineTest {
 protected:
  // The card payment type "1" served by `count` devices.
  void cardDevices(int count) {
    // Devices and settings are both replaced, so exactly `count` devices serve the type, whatever
    // the case before had stored.
    sql("DELETE FROM s_payment_devices");
    Json entries = Json::array();
    Rows devices;
    for (int i = 1; i <= count; ++i) {
      // Ids run d1, d2 and so on. With a count of 2 the settings list d1 and d2, and the last
      // device offered is d2.
      const std::string id = "d" + std::to_string(i);
      devices.push_back(kioskOpeningDevice(id.c_str()));
      entries.push_back(Json{{"type_of_payment_id", "1"}, {"payment_device_id", id}});
    }
    // With a count of 0 no device is put, but the settings row is still written, with an empty
    // list.
    if (!devices.empty()) put("s_payment_devices", devices);
    sql("DELETE FROM c_base_config WHERE key_name = 'payment.settings'");
    put("c_base_config", {Json{{"id", "ps"},
                               {"key_name", "payment.settings"},
                               {"key_value", json::dump(Json{{"paymentSettings", entries}}).toStdString()},
                               {"ap_id", "1"},
                               {"wp_id", "1"},
                               {"dtedit", "2026-01-01 10:00:00"},
                               {"input_type", "text"},
                               {"name", "payment.settings"},
                               {"mark_deleted", "0"}}});
  }
  // Searches from the newest event back, so an older event of the same type cannot hide the latest
  // one. Null means none was posted. The pointer leads into `posted`, so read it before that list
  // is cleared.
  template <typename E>
  const E* postedLast() const {
    for (auto it = posted.rbegin(); it != posted.rend(); ++it) {
      if (const E* e = std::get_if<E>(&*it)) return e;
    }
    return nullptr;
  }
};

// The start screen discards everything of the last customer, whenever it
// opens.
TEST_F(KioskOpeningTest, TheStartScreenEndsTheLastSessionAndLoadsTheOptions) {
  kioskOptions(Json{{"primary_color", "#112233"}});
  // Every field that is checked at the end gets a value first, otherwise the checks would pass
  // without any reset.
  bloc->customerName = QStringLiteral("Ann");
  bloc->phone = QStringLiteral("+15550199");
  bloc->locale = QStringLiteral("es");
  bloc->client = SClient{};
  bloc->startScreenOpened();
  // The options arrive after startScreenOpened() has returned, so the test waits for their state
  // before it checks anything.
  spinUntil([&] { return last<KioskSettingsLoadedState>() != nullptr; });
  ASSERT_TRUE(last<KioskMenuInitialState>());
  EXPECT_TRUE(last<KioskSettingsLoadedState>());
  EXPECT_EQ(bloc->customerName, QString());
  EXPECT_EQ(bloc->phone, QString());
  EXPECT_EQ(bloc->locale, std::nullopt);
  EXPECT_FALSE(bloc->client.has_value());
}

TEST_F(KioskOpeningTest, TheMenuAndTheSummaryStartTheTimerAndAskTheMachine) {
  bloc->tOrders = {TOrder{}};
  bloc->isOrderOpen = true;
  // Emptied first, so a timer found afterwards can only have been started by the opening call.
  bloc->sessionTimer.reset();
  bloc->menuScreenOpened();
  EXPECT_TRUE(bloc->tOrders.empty());
  EXPECT_FALSE(bloc->isOrderOpen);
  EXPECT_TRUE(bloc->sessionTimer);
  const auto* load = postedLast<KioskMenuLoadEvent>();
  ASSERT_TRUE(load);
  EXPECT_TRUE(load->isInit);

  bloc->orderNote = QStringLiteral("No onions");
  bloc->sessionTimer.reset();
  // The call hands the stored note back to the screen and also posts the order for pricing, with a
  // tip of 0.
  EXPECT_EQ(bloc->checkoutScreenOpened(), QStringLiteral("No onions"));
  EXPECT_TRUE(bloc->sessionTimer);
  const auto* priced = postedLast<KioskOrderSubmittedEvent>();
  ASSERT_TRUE(priced);
  EXPECT_EQ(priced->type, OrderSubmitType::checkout);
  EXPECT_TRUE(priced->showProgress);
  EXPECT_EQ(priced->tip, 0);
}

// The tips screen asks for a tip first only when tips are used and
// defined; the card device is asked for only among two or more, and the
// choice cannot be skipped.
TEST_F(KioskOpeningTest, TheTipsScreenPaysByCardOnTheChosenDevice) {
  struct Case {
    const char* name;
    bool tipUse;
    bool tipsDefined;
    int devices;
    OrderSubmitType sent;
    bool asked;
    const char* device;  // "" none
  };
  // Only the first case has tips both used and defined, so it submits as checkout and asks for no
  // device in spite of having two. The others go straight to payCard, and just the one with two
  // devices runs the chooser.
  const Case cases[] = {
      {"tips first", true, true, 2, OrderSubmitType::checkout, false, ""},
      {"tips used, none defined", true, false, 1, OrderSubmitType::payCard, false, ""},
      {"one device", false, true, 1, OrderSubmitType::payCard, false, ""},
      {"no device", false, false, 0, OrderSubmitType::payCard, false, ""},
      {"two devices", false, false, 2, OrderSubmitType::payCard, true, "d2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cardDevices(c.devices);
    bloc->tips = c.tipsDefined ? std::vector<STip>{STip{}} : std::vector<STip>{};
    // Without this, postedLast() could return the event of the case before and hide that nothing
    // was sent.
    posted.clear();
    int asked = 0;
    // Picks the last device on purpose: d2 in the event shows that the answer was used, not merely
    // the first device. The counter is captured by reference and read after run() has finished the
    // coroutine.
    KioskMenuSelectedBloc::DeviceChooser choose =
        [&](std::vector<SPaymentDevice> devices) -> QCoro::Task<std::optional<SPaymentDevice>> {
      ++asked;
      co_return devices.back();
    };
    run(bloc->tipsScreenOpened({}, AOrder{}, c.tipUse, choose));
    const auto* sent = postedLast<KioskOrderSubmittedEvent>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->type, c.sent);
    EXPECT_EQ(asked > 0, c.asked);
    // A missing device is turned into an empty string, which is how the table writes "none".
    EXPECT_EQ(sent->paymentDevice ? sent->paymentDevice->id : QString(), QLatin1String(c.device));
  }
}
