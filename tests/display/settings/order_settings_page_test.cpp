#include <QQuickItem>
#include <QtTest/qtestkeyboard.h>

#include "../app_settings/app_settings_screens_fixture.h"
#include "../screen_window.h"
#include "asked_pin.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/settings_repository.h"
#include "display/app_settings/app_settings_screens.h"
#include "display/settings/order_settings_controller.h"
#include "display/settings/settings_screen_controller.h"
#include "general_settings_fixture.h"

namespace {

constexpr const char* kOrderFrameQml = "qrc:/qt/qml/Velmar/Display/Settings/SettingsScreen.qml";
constexpr const char* kOrderPageQml = "qrc:/qt/qml/Velmar/Display/Settings/SettingsAppearanceOrder.qml";

// The order section in the settings frame of the demo terminal (sales point
// 1, workplace 1), its rows over the layered settings store of the
// registry and the simulated back office.
class OrderSettingsPageTest : public GeneralSettingsFixture {
 protected:
  void SetUp() override {
    GeneralSettingsFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    installed = std::make_unique<InstalledAppSettings>(
        []() -> std::shared_ptr<SettingsRepository> { return sl<SettingsRepository>(); },
        AppSettingsScope::OrderSettingsSink{});
  }
  void TearDown() override {
    window.reset();
    frame.reset();
    installed.reset();
    GeneralSettingsFixture::TearDown();
  }

  SettingsScreenServices frameServices(bool fromLogin) {
    SettingsScreenServices s;
    s.appearance = appearance;
    s.hardwareTabs = std::make_shared<HardwareTabsBloc>();
    s.search = [] { return std::make_shared<SettingsSearchTable>(); };
    s.fromLogin = fromLogin;
    s.wpid = QStringLiteral("1");
    s.workplace = [](QString id) -> QCoro::Task<std::optional<TWorkplace>> {
      TWorkplace own;
      own.id = id;
      own.apid = QStringLiteral("1");
      own.name = QStringLiteral("Bar");
      co_return own;
    };
    s.pages.push_back({AppearanceSettings::order, QUrl(QString::fromLatin1(kOrderPageQml)), [this, fromLogin] {
                         OrderSettingsScreenServices o;
                         o.general = bloc;
                         o.accessPin = pin;
                         o.fromLogin = fromLogin;
                         o.settingsOf = appSettingsInView;
                         return std::unique_ptr<QObject>(std::make_unique<OrderSettingsController>(o));
                       }});
    return s;
  }

  // The frame on the order section, once every row shows its entry.
  OrderSettingsController& open(bool fromLogin = false) {
    appearance->add(AppearanceSettingsLoad{AppearanceSettings::order});
    frame = std::make_unique<SettingsScreenController>(frameServices(fromLogin));
    window = std::make_unique<ScreenWindow>(kOrderFrameQml, frame.get(), QSize(1024, 1200));
    EXPECT_TRUE(window->loaded());
    auto* page = qobject_cast<OrderSettingsController*>(frame->pageController());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          page = qobject_cast<OrderSettingsController*>(frame->pageController());
          return page && allLoaded(*page);
        },
        10'000));
    return *page;
  }

  static bool allLoaded(OrderSettingsController& page) {
    for (SettingsEntryTile* tile : {page.tipAsk(), page.tipAskSignature(), page.printTipsSuggestion(),
                                    page.merchantCopy(), page.customerCopy()}) {
      if (tile->status() != SettingsEntryTile::Status::Loaded) return false;
    }
    return true;
  }

  static bool shows(SettingsEntryTile& tile, int value, const char* level) {
    return QTest::qWaitFor(
        [&] {
          return tile.status() == SettingsEntryTile::Status::Loaded && tile.value() == value &&
                 tile.levelLabel() == QLatin1String(level);
        },
        10'000);
  }

  std::shared_ptr<AppearanceSettingsBloc> appearance = std::make_shared<AppearanceSettingsBloc>();
  std::shared_ptr<AskedPin> pin = std::make_shared<AskedPin>();
  std::unique_ptr<InstalledAppSettings> installed;
  std::unique_ptr<SettingsScreenController> frame;
  std::unique_ptr<ScreenWindow> window;
};

TEST_F(OrderSettingsPageTest, TheRowsStandInTheirOrderWithTheValueAndLevelThatHoldThem) {
  seed("901", "print.merchant_copy", "1", "1", "0");
  seed("902", "tip_ask", "1", "1", "1");
  seed("903", "tip_use", "1", "1", "0");
  OrderSettingsController& page = open();
  EXPECT_TRUE(window->shows(QStringLiteral("appearance_order_list_view_key")));

  const QStringList order{"SettingsAppearanceOrderTipUseSwitch", "SettingsOrderTipAskSwitch",
                          "SettingsOrderTipAskSignature",        "SettingsOrderPrintTipsSuggestion",
                          "settingsOrderGroupPrint",             "SettingsOrderPrintMerchant",
                          "SettingsOrderPrintCustomerCopy"};
  double last = -1;
  for (const QString& name : order) {
    SCOPED_TRACE(name.toStdString());
    QQuickItem* row = window->item(name);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    EXPECT_GT(row->height(), 0);
    EXPECT_GT(row->y(), last);
    last = row->y();
  }
  EXPECT_EQ(window->text(QStringLiteral("settingsOrderGroupPrint")), "Print");

  // The page's own switch reads the general settings of the sales point.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.tipUse(); }, 10'000));
  EXPECT_TRUE(window->item(QStringLiteral("SettingsAppearanceOrderTipUseSwitch"))->property("value").toBool());

  EXPECT_EQ(page.tipAsk()->value(), 1);
  EXPECT_EQ(window->text(QStringLiteral("SettingsOrderTipAskSwitchLevel")), "WORKPLACE");
  EXPECT_TRUE(window->item(QStringLiteral("SettingsOrderTipAskSwitchToggle"))->property("value").toBool());
  EXPECT_EQ(window->text(QStringLiteral("SettingsOrderPrintMerchantLevel")), "SALES POINT");
  EXPECT_EQ(window->item(QStringLiteral("SettingsOrderPrintMerchantPickerBox"))->property("displayText").toString(),
            "Always print");
  // Stored nowhere: the default, now held by a new account row.
  EXPECT_EQ(window->text(QStringLiteral("SettingsOrderPrintCustomerCopyLevel")), "ACCOUNT");
  EXPECT_EQ(
      window->item(QStringLiteral("SettingsOrderPrintCustomerCopyPickerBox"))->property("displayText").toString(),
      "Do not print");
  const Json created = backOfficeRows("print.customer_copy");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(json::text(created[0], "key_value"), "0");
  EXPECT_EQ(json::text(created[0], "ap_id"), "0");
  EXPECT_EQ(json::text(created[0], "wp_id"), "0");
  EXPECT_EQ(page.tipAsk()->levelNames(), (QStringList{"Account", "Sales Point", "Workplace"}));
  EXPECT_TRUE(pin->asked.isEmpty());
}

TEST_F(OrderSettingsPageTest, EachRowWritesItsKeyAtTheLevelItShows) {
  struct Case {
    const char* key;
    SettingsEntryTile* (OrderSettingsController::*tile)();
    int chosen;
    const char* stored;
    const char* ap;  // the level the row showed, and where the value lands
    const char* wp;
    const char* level;
    const char* shown;  // the picker's text afterwards (receipt rows)
  };
  const std::vector<Case> cases{
      {"tip_ask", &OrderSettingsController::tipAsk, 1, "1", "1", "1", "WORKPLACE", nullptr},
      {"tip_ask_signature", &OrderSettingsController::tipAskSignature, 1, "1", "1", "0", "SALES POINT", nullptr},
      {"print_tips_suggestion", &OrderSettingsController::printTipsSuggestion, 1, "1", "0", "0", "ACCOUNT", nullptr},
      {"print.merchant_copy", &OrderSettingsController::merchantCopy, 2, "2", "1", "0", "SALES POINT",
       "Always ask"},
      {"print.customer_copy", &OrderSettingsController::customerCopy, 0, "0", "1", "1", "WORKPLACE",
       "Do not print"},
  };
  seed("911", "tip_ask", "0", "1", "1");
  seed("912", "tip_ask_signature", "0", "1", "0");
  seed("913", "print.merchant_copy", "0", "1", "0");
  seed("914", "print.merchant_copy", "1", "0", "0");
  seed("915", "print.customer_copy", "1", "1", "1");
  OrderSettingsController& page = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SettingsEntryTile& tile = *(page.*c.tile)();
    EXPECT_EQ(tile.levelLabel(), c.level);
    const Json before = backOfficeRows(c.key);
    pin->asked.clear();
    tile.choose(c.chosen);
    ASSERT_TRUE(shows(tile, c.chosen, c.level));
    EXPECT_EQ(pin->asked, QStringList{"pos.interface.settings"});
    const Json at = backOfficeRows(c.key, c.ap, c.wp);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(json::text(at[0], "key_value"), c.stored);
    // No row of another level was written or added.
    const Json after = backOfficeRows(c.key);
    ASSERT_EQ(after.size(), before.size());
    for (const Json& row : after) {
      if (json::text(row, "ap_id") == c.ap && json::text(row, "wp_id") == c.wp) continue;
      for (const Json& old : before) {
        if (json::text(old, "id") == json::text(row, "id"))
          EXPECT_EQ(json::text(old, "key_value"), json::text(row, "key_value"));
      }
    }
    if (c.shown) {
      const QString picker = QString::fromLatin1(c.key == std::string("print.merchant_copy")
                                                     ? "SettingsOrderPrintMerchantPickerBox"
                                                     : "SettingsOrderPrintCustomerCopyPickerBox");
      EXPECT_EQ(window->item(picker)->property("displayText").toString(), c.shown);
    }
  }
  // A choice that is no option, or the value shown already, sends nothing.
  const qsizetype updates = server.requestsTo(QStringLiteral("/api/v1.9/update")).size();
  pin->asked.clear();
  page.merchantCopy()->choose(3);
  page.merchantCopy()->choose(2);
  page.tipAsk()->choose(1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(pin->asked.isEmpty());
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/update")).size(), updates);
}

TEST_F(OrderSettingsPageTest, MovingTheTipPromptToTheAccountLevelKeepsItsValue) {
  struct Case {
    const char* name;
    const char* id;     // the workplace row
    const char* value;  // its value, which the account row holds afterwards
  };
  // The first move finds no account row and moves the row itself; the
  // second finds the one the first left.
  for (const Case& c : {Case{"no account row", "921", "1"}, Case{"an account row", "922", "0"}}) {
    SCOPED_TRACE(c.name);
    seed(c.id, "tip_ask", c.value, "1", "1");
    window.reset();
    frame.reset();
    OrderSettingsController& page = open();
    const int value = QString::fromLatin1(c.value).toInt();
    ASSERT_TRUE(shows(*page.tipAsk(), value, "WORKPLACE"));
    pin->asked.clear();
    page.tipAsk()->chooseLevel(0);
    ASSERT_TRUE(shows(*page.tipAsk(), value, "ACCOUNT"));
    EXPECT_EQ(pin->asked, QStringList{"pos.interface.settings"});
    const Json accountRows = backOfficeRows("tip_ask", "0", "0");
    ASSERT_EQ(accountRows.size(), 1u);
    EXPECT_EQ(json::text(accountRows[0], "key_value"), c.value);
    EXPECT_TRUE(backOfficeRows("tip_ask", "1", "1").empty());
    EXPECT_EQ(window->item(QStringLiteral("SettingsOrderTipAskSwitchToggle"))->property("value").toBool(),
              value == 1);
  }
}

TEST_F(OrderSettingsPageTest, EveryWriteAsksTheSettingsPinARefusalWritesNothingAndTheTipSwitchGoesThroughTheGeneralSettings) {
  seed("931", "print.merchant_copy", "0", "1", "1");
  {
    // Refused: nothing reaches the back office.
    pin->grant = false;
    OrderSettingsController& page = open();
    page.merchantCopy()->choose(1);
    page.tipAsk()->chooseLevel(1);
    page.setTipUse(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pin->demanded.size() == 3; }, 5'000));
    EXPECT_EQ(pin->demanded, (std::vector<bool>{false, false, false}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/update")).isEmpty());
    EXPECT_EQ(json::text(backOfficeRows("print.merchant_copy", "1", "1")[0], "key_value"), "0");
    EXPECT_TRUE(backOfficeRows("tip_use").empty());
  }
  // Opened from the sign-in the PIN is always asked; granted, the tip-use
  // switch writes "tip_use" through the general settings machine.
  window.reset();
  frame.reset();
  pin->grant = true;
  pin->demanded.clear();
  OrderSettingsController& page = open(true);
  page.setTipUse(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pin->demanded.empty(); }, 5'000));
  EXPECT_EQ(pin->demanded, std::vector<bool>{true});
  send(std::vector<GeneralSettingsEvent>{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.tipUse(); }, 10'000));
  EXPECT_EQ(json::text(backOfficeRows("tip_use")[0], "key_value"), "1");
  EXPECT_TRUE(refreshed.contains(QStringLiteral("tip_use")));
}

// "Merchant copy" chosen on the search page opens this page.
TEST_F(OrderSettingsPageTest, TheSearchsMerchantCopyOpensTheOrderPage) {
  frame = std::make_unique<SettingsScreenController>(frameServices(false));
  window = std::make_unique<ScreenWindow>(kOrderFrameQml, frame.get(), QSize(1024, 1200));
  ASSERT_TRUE(window->loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->hasWorkplace(); }, 5'000));
  EXPECT_EQ(appearance->state().screen, AppearanceSettings::general);
  ASSERT_TRUE(window->tap(QStringLiteral("settingsSearch")));
  ASSERT_TRUE(window->shows(QStringLiteral("settingsSearchPage")));
  for (char key : std::string("merchant")) QTest::keyClick(&window->view(), key);
  QQuickItem* phrase = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (phrase = window->item(QStringLiteral("searchPhrase0"))) != nullptr; },
                              5'000));
  EXPECT_EQ(phrase->childItems().value(0)->property("text").toString(), "Merchant copy");
  window->tap(phrase);
  EXPECT_FALSE(window->shows(QStringLiteral("settingsSearchPage")));
  EXPECT_EQ(appearance->state().screen, AppearanceSettings::order);
  EXPECT_EQ(frame->pageSource(), QUrl(QString::fromLatin1(kOrderPageQml)));
  EXPECT_NE(qobject_cast<OrderSettingsController*>(frame->pageController()), nullptr);
  EXPECT_TRUE(window->loaded());  // no QML warning on the way
}

}  // namespace
