/*
 * Drives the settings controller from the opened dialog to the stored row. makePage() builds it
 * over the process-wide pairing object, the fake host keeps the dialog it raises, saveInDialog()
 * picks a row and waits for the outcome, and connections() reads the result back from the local
 * database. SetUp puts lambdas in place of the back office and the socket sender, and TearDown
 * takes them out again because that state outlives a test. A test that wants a paired page has to
 * store the row and run pairing().init() before makePage().
 */
#include <gtest/gtest.h>

#include <QTest>

#include "app/registry/app_settings.h"
#include "core/l10n/app_localizations.h"
#include "display/customer_screen/customer_screen_connection_dialog.h"
#include "display/customer_screen/customer_screen_settings_page.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/setting_access.h"
#include "support/signed_in_terminal.h"
#include "support/wait_bound.h"

// The customer display's section of the settings over the terminal's own
// pairing: the connection dialog it raises, and what Save does with the
// settings, the socket channel and the pairing.

namespace customer_screen_settings_page_test {

// Takes the place of a window. It shares ownership of the raised dialogs, so a test can still act
// on one through last(); with `up` false it refuses them.
class SettingsPageHost : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    if (!up) return false;
    raised.push_back(std::move(dialog));
    return true;
  }
  // Gives nullptr if nothing was raised or if the newest dialog is of another type.
  CustomerScreenConnectionDialog* last() const {
    return raised.empty() ? nullptr : qobject_cast<CustomerScreenConnectionDialog*>(raised.back().get());
  }
  bool up = true;
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

struct SettingsPageMessage {
  QStringList data;
  QString status;
};

// This terminal is workplace 12 of sales point 7; the back office's writes
// land in the local copy on the next pull, as the real pull does.
class CustomerScreenSettingsPageTest : public SignedInTerminal {
 protected:
  void SetUp() override {
    SignedInTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    SettingAccess::BackOffice services;
    services.createSetting = [](QString, QString) -> QCoro::Task<> { co_return; };
    services.updateSetting = [this](CBaseConfig row) -> QCoro::Task<> {
      // Only queues the row. The local table changes in pullBaseConfig, so a save that did not
      // pull would still read the old pairing.
      updated << row;
      co_return;
    };
    services.pullBaseConfig = [this]() -> QCoro::Task<> {
      ++pulls;
      // Replays the queued rows in the order they were written, so the newest value of an id is
      // the one that stays.
      for (const CBaseConfig& row : updated) {
        Json values = Json::object();
        values["key_value"] = json::utf8(row.keyValue);
        co_await LocalDB::instance().update(QStringLiteral("c_base_config"), values,
                                            Json::array({json::utf8(row.id)}));
      }
    };
    SettingAccess::installBackOffice(services);
    // Comes before setSocketSender(), since assigning a fresh object afterwards would drop the
    // sender again.
    pairing() = CustomerScreenUtils{};
    pairing().setSocketSender([this](QStringList data, QString status, Json) -> QCoro::Task<> {
      // Thrown before the message is noted, so `sent` holds just what went out.
      if (socketDown) throw std::runtime_error("The socket channel is not open");
      sent.push_back({data, status});
      co_return;
    });
  }
  void TearDown() override {
    // The page goes first, while the pairing its services call is still in place.
    page.reset();
    pairing() = CustomerScreenUtils{};
    SettingAccess::installBackOffice({});
    SignedInTerminal::TearDown();
  }
  static CustomerScreenUtils& pairing() { return AppSettings::customerScreen(); }

  void makePage() {
    CustomerScreenSettingsController::Services s;
    s.pairedPos = [] { return pairing().pairedPos(); };
    s.connect = [](QString wpid) { return pairing().connectWorkplaceToCustomerScreen(std::move(wpid)); };
    s.workplaces = []() -> QCoro::Task<std::vector<CustomerScreenWorkplaceModel>> {
      co_return std::vector<CustomerScreenWorkplaceModel>{{"5", "Front till"}, {"6", "Bar till"}};
    };
    s.dialogHost = [this] { return &host; };
    page = std::make_unique<CustomerScreenSettingsController>(std::move(s));
    // The page is also the context object, so the connection ends with it. It is made before
    // loadNow(), which puts the statuses of the first load in the list as well.
    QObject::connect(page.get(), &CustomerScreenSettingsController::statusChanged, page.get(),
                     [this] { statuses.push_back(page->status()); });
    run(page->loadNow());
  }
  // This workplace's stored pairing.
  Json connections() {
    for (const Json& row : rows(QStringLiteral("c_base_config"))) {
      if (json::text(row, "key_name") == QLatin1String("interface.customer_screen") &&
          json::text(row, "wp_id") == QLatin1String("12"))
        return json::parseOrNull(json::text(row, "key_value"))["connections"];
    }
    // A null value means that workplace 12 has no row; a removed pairing reads as an empty string
    // instead.
    return Json();
  }
  // Chooses the row of `wpid` in the raised dialog and saves it.
  void saveInDialog(const QString& wpid, std::source_location where = std::source_location::current()) {
    CustomerScreenConnectionDialog* dialog = host.last();
    ASSERT_NE(dialog, nullptr);
    // If no row carries `wpid`, the dialog keeps the choice it opened with and saves that.
    const auto& rows = dialog->workplaceRows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].workplaceId == wpid) dialog->choose(static_cast<int>(i));
    // Taken before save(), so the wait looks at the statuses of this save alone; an earlier Ready
    // would otherwise end it at once.
    const size_t from = statuses.size();
    dialog->save();
    waitUntilHolds(
        [&] {
          for (size_t i = from; i < statuses.size(); ++i)
            if (statuses[i] != CustomerScreenSettingsController::Saving) return true;
          return false;
        },
        where);
  }

  SettingsPageHost host;
  QList<CBaseConfig> updated;
  int pulls = 0;
  bool socketDown = false;
  std::vector<SettingsPageMessage> sent;
  std::unique_ptr<CustomerScreenSettingsController> page;
  std::vector<CustomerScreenSettingsController::Status> statuses;
};

// The cases share one page and each starts from the pairing the one before it left: from 5 to 6,
// from 6 to none, and from none back to 5.
TEST_F(CustomerScreenSettingsPageTest, SaveWritesThePairingTellsTheTillAndNamesIt) {
  addSetting(QStringLiteral("interface.customer_screen"),
             R"({"connections":{"pos_wpid":"5","customer_screen_wpid":"12"},"show_in_drawer":"1"})",
             QStringLiteral("7"), QStringLiteral("12"));
  // Loads the row added above, so that the page can name till 5 as soon as it is made.
  run(pairing().init());
  makePage();
  EXPECT_EQ(page->pairedText(), QStringLiteral("Front till"));
  struct Case {
    const char* choice;
    Json stored;
    const char* shown;
  };
  // Removing the connection stores an empty string under "connections", not an object with empty
  // ids, and the page goes back to its hint.
  const Case cases[] = {
      {"6", Json{{"pos_wpid", "6"}, {"customer_screen_wpid", "12"}}, "Bar till"},
      {"-1", Json(""), "Select Workplace"},
      {"5", Json{{"pos_wpid", "5"}, {"customer_screen_wpid", "12"}}, "Front till"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    const QString before = pairing().pairedPos();
    sent.clear();
    const int pulled = pulls;
    ASSERT_TRUE(page->openConnection());
    ASSERT_NE(host.last(), nullptr);
    // The dialog starts on the till paired now, on its hint without one.
    const int chosen = host.last()->chosen();
    EXPECT_EQ(chosen < 0 ? QString() : host.last()->workplaceRows()[static_cast<size_t>(chosen)].workplaceId,
              before);
    saveInDialog(QString::fromLatin1(c.choice));
    EXPECT_EQ(page->status(), CustomerScreenSettingsController::Ready) << page->failure().toStdString();
    EXPECT_EQ(connections(), c.stored);
    // At least one more pull than before the save: the write has to be fetched back for the local
    // row to change.
    EXPECT_GT(pulls, pulled);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().status, QStringLiteral("customer_screen_update"));
    EXPECT_EQ(page->pairedText(), QString::fromLatin1(c.shown));
    EXPECT_EQ(page->paired(), QString::fromLatin1(c.choice) != QLatin1String("-1"));
  }
}

// A page without a window raises nothing; a workplace without its row, or a
// till that cannot be told, ends in the failure shown, and the page stays
// usable.
TEST_F(CustomerScreenSettingsPageTest, FailuresAreShownAndTheChoiceIsNotLost) {
  // No setting is added first, so workplace 12 has no row and the first save fails before the till
  // is told.
  makePage();
  host.up = false;
  EXPECT_FALSE(page->openConnection());
  host.up = true;

  ASSERT_TRUE(page->openConnection());
  saveInDialog(QStringLiteral("6"));
  EXPECT_EQ(page->status(), CustomerScreenSettingsController::Failure);
  EXPECT_EQ(page->failure(),
            QStringLiteral("The connection was not saved: Customer screen config not found"));
  EXPECT_FALSE(page->paired());

  addSetting(QStringLiteral("interface.customer_screen"), R"({"connections":"","show_in_drawer":"0"})",
             QStringLiteral("7"), QStringLiteral("12"));
  // The row exists now and the socket alone fails, so this failure comes after the pairing has
  // been written.
  socketDown = true;
  ASSERT_TRUE(page->openConnection()) << "a failure leaves the page usable";
  saveInDialog(QStringLiteral("6"));
  EXPECT_EQ(page->status(), CustomerScreenSettingsController::Failure);
  EXPECT_TRUE(page->failure().contains(QStringLiteral("The socket channel is not open")))
      << page->failure().toStdString();
  // The pairing was written before the till could be told; the display and
  // the page go on the stored one.
  EXPECT_EQ(connections(), (Json{{"pos_wpid", "6"}, {"customer_screen_wpid", "12"}}));
  EXPECT_EQ(pairing().pairedPos(), QStringLiteral("6"));
  EXPECT_EQ(page->pairedText(), QStringLiteral("Bar till"));
}

}  // namespace customer_screen_settings_page_test
