#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/money/money_settings.h"
#include "domain/settings/ui_bloc.h"

namespace {

CBaseConfig uiBlocTestRow(const char* key, const QString& value) {
  CBaseConfig row;
  row.id = QStringLiteral("1");
  row.keyName = QString::fromLatin1(key);
  row.keyValue = value;
  row.apId = QStringLiteral("7");
  return row;
}

// The interface state machine over scripted settings rows and a scripted
// update service; every state it shows is recorded.
class UIBlocTest : public ::testing::Test {
 protected:
  void SetUp() override { MoneySettings::current() = MoneySettings{}; }
  void TearDown() override { MoneySettings::current() = MoneySettings{}; }

  std::unique_ptr<UIBloc> make(std::optional<QString> theme = std::nullopt) {
    UIBloc::Services services;
    services.theme = std::move(theme);
    services.salesPointSetting = [this](QString key) -> QCoro::Task<std::optional<CBaseConfig>> {
      positionReads << key;
      if (positionFails) throw std::runtime_error("database is locked");
      if (!position) co_return std::nullopt;
      co_return uiBlocTestRow("currency.position", *position);
    };
    services.workplaceSetting = [this](QString key) -> QCoro::Task<std::optional<CBaseConfig>> {
      const auto found = workplaceRows.find(key);
      if (found == workplaceRows.end()) co_return std::nullopt;
      co_return uiBlocTestRow(key.toLatin1().constData(), found->second);
    };
    services.newerBuild = [this]() -> QCoro::Task<std::optional<QString>> {
      co_return std::optional<QString>(newerBuild);
    };
    auto ui = std::make_unique<UIBloc>(std::move(services));
    following = ui->onState([this](const UIState& state) { states << state; });
    return ui;
  }

  void send(UIBloc& ui, UIEvent event) {
    ui.add(std::move(event));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  QList<UIBlocStatus> statuses() const {
    QList<UIBlocStatus> seen;
    for (const UIState& s : states) seen << s.status;
    return seen;
  }

  std::optional<QString> position;
  bool positionFails = false;
  std::map<QString, QString> workplaceRows;
  std::optional<QString> newerBuild;
  QStringList positionReads;
  QList<UIState> states;
  Subscription following;
};

TEST_F(UIBlocTest, EachEditionTextSelectsItsEditionThroughLoadingUnlessQuiet) {
  auto ui = make();
  const UIState& first = ui->state();
  EXPECT_FALSE(first.recorder);
  EXPECT_EQ(first.status, UIBlocStatus::initial);
  EXPECT_EQ(first.modeInterface, AppInterface::velmarpos);
  EXPECT_EQ(first.appBrightness, AppBrightness::light);
  EXPECT_FALSE(first.buildVersion || first.error);

  struct Case {
    const char* text;
    AppInterface edition;
  };
  for (const Case& c : {Case{"1", AppInterface::quenda}, Case{"2", AppInterface::tovel},
                        Case{"3", AppInterface::yorv}, Case{"0", AppInterface::velmarpos},
                        Case{"7", AppInterface::velmarpos}, Case{"", AppInterface::velmarpos}}) {
    SCOPED_TRACE(c.text);
    for (const bool quiet : {false, true}) {
      // From another edition, so the load is a change the views see.
      const QString other = c.edition == AppInterface::quenda ? QStringLiteral("2") : QStringLiteral("1");
      send(*ui, UIEventLoaded{other, std::nullopt, true});
      states.clear();
      send(*ui, UIEventLoaded{QString::fromLatin1(c.text), std::nullopt, quiet});
      const QList<UIBlocStatus> expected =
          quiet ? QList<UIBlocStatus>{UIBlocStatus::completed}
                : QList<UIBlocStatus>{UIBlocStatus::loading, UIBlocStatus::completed};
      EXPECT_EQ(statuses(), expected) << quiet;
      EXPECT_EQ(ui->state().modeInterface, c.edition);
      EXPECT_EQ(ui->edition(), c.edition);
      EXPECT_EQ(ui->editionText(), QLatin1String(c.text));
    }
  }
  // Without an edition text the held one stays.
  send(*ui, UIEventLoaded{QStringLiteral("2"), std::nullopt, true});
  send(*ui, UIEventLoaded{std::nullopt, AppBrightness::dark, true});
  EXPECT_EQ(ui->state().modeInterface, AppInterface::tovel);
}

TEST_F(UIBlocTest, ABrightnessOnlyQuietLoadReachesTheViews) {
  auto ui = make();
  send(*ui, UIEventLoaded{QStringLiteral("2"), AppBrightness::light, true});
  states.clear();
  send(*ui, UIEventLoaded{std::nullopt, AppBrightness::dark, true});
  ASSERT_EQ(states.size(), 1);
  EXPECT_EQ(states[0].appBrightness, AppBrightness::dark);
  EXPECT_EQ(states[0].modeInterface, AppInterface::tovel);
  EXPECT_EQ(ui->brightness(), AppBrightness::dark);
}

TEST_F(UIBlocTest, TheThemePreferenceGivesTheStartingBrightnessAndAnUnknownOneCountsAsLight) {
  struct Case {
    std::optional<QString> theme;
    AppBrightness brightness;
  };
  for (const Case& c :
       {Case{QStringLiteral("dark"), AppBrightness::dark},
        Case{QStringLiteral("light"), AppBrightness::light}, Case{std::nullopt, AppBrightness::light},
        Case{QStringLiteral("sepia"), AppBrightness::light}, Case{QString(), AppBrightness::light}}) {
    SCOPED_TRACE(c.theme.value_or(QStringLiteral("(none)")).toStdString());
    auto ui = make(c.theme);
    EXPECT_EQ(ui->brightness(), c.brightness);
    // The first state stays light; the first load shows the held brightness.
    EXPECT_EQ(ui->state().appBrightness, AppBrightness::light);
    send(*ui, UIEventLoaded{QStringLiteral("0"), std::nullopt, true});
    EXPECT_EQ(ui->state().appBrightness, c.brightness);
  }
}

TEST_F(UIBlocTest, EveryLoadReadsTheCurrencyPositionThatPricesAreWrittenWith) {
  auto ui = make();
  EXPECT_EQ(ui->formatPrice(QStringLiteral("12.5")), "$ 12.50");
  position = QStringLiteral("1");
  send(*ui, UIEventLoaded{QStringLiteral("0"), std::nullopt, false});
  EXPECT_EQ(ui->formatPrice(QStringLiteral("12.5")), "12.50 $");
  EXPECT_EQ(MoneySettings::current().currencyPosition, QStringLiteral("1"));
  position = QStringLiteral("0");
  send(*ui, UIEventLoaded{QStringLiteral("1"), std::nullopt, true});
  EXPECT_EQ(ui->formatPrice(QStringLiteral("12.5")), "$ 12.50");
  position.reset();
  send(*ui, UIEventLoaded{std::nullopt, std::nullopt, true});
  EXPECT_FALSE(ui->currencyPosition());
  EXPECT_EQ(positionReads, QStringList(3, QStringLiteral("currency.position")));

  // The general settings set the row without a load; the held digits and
  // symbol apply.
  ui->setCurrencyPosition(uiBlocTestRow("currency.position", QStringLiteral("1")));
  MoneySettings::current().decimalDigits = 0;
  MoneySettings::current().currencySymbol = QStringLiteral("₸");
  EXPECT_EQ(ui->formatPrice(QStringLiteral("12.5")), "13 ₸");
  EXPECT_EQ(ui->formatPriceText(2.5), "3");
  EXPECT_EQ(ui->formatPrice(QStringLiteral("0"), true), "");
  EXPECT_EQ(positionReads.size(), 3);
}

TEST_F(UIBlocTest, AFailedLoadEndsInFailureWithItsText) {
  auto ui = make();
  send(*ui, UIEventLoaded{QStringLiteral("1"), std::nullopt, false});
  positionFails = true;
  states.clear();
  send(*ui, UIEventLoaded{QStringLiteral("2"), std::nullopt, false});
  EXPECT_EQ(statuses(), (QList<UIBlocStatus>{UIBlocStatus::loading, UIBlocStatus::failure}));
  ASSERT_TRUE(ui->state().error);
  EXPECT_TRUE(ui->state().error->contains(QLatin1String("database is locked")));
  EXPECT_EQ(ui->state().modeInterface, AppInterface::quenda);
  // The next load that succeeds clears the failure.
  positionFails = false;
  send(*ui, UIEventLoaded{std::nullopt, std::nullopt, true});
  EXPECT_EQ(ui->state().status, UIBlocStatus::completed);
  EXPECT_FALSE(ui->state().error);
  EXPECT_EQ(ui->state().modeInterface, AppInterface::tovel);
}

TEST_F(UIBlocTest, TheBuildVersionKeepsTheEarlierAddressWhenTheServiceAnswersNone) {
  auto ui = make();
  newerBuild = QStringLiteral("https://updates.example/velmar-2.4.exe");
  send(*ui, UIUpdateBuildVersion{});
  EXPECT_EQ(statuses(), QList<UIBlocStatus>{UIBlocStatus::completed});  // no loading first
  EXPECT_EQ(ui->state().buildVersion, newerBuild);
  newerBuild.reset();
  send(*ui, UIUpdateBuildVersion{});
  EXPECT_EQ(ui->state().buildVersion, QStringLiteral("https://updates.example/velmar-2.4.exe"));

  // The same run reads the recorder option.
  workplaceRows[QStringLiteral("interface.recorder")] = QStringLiteral(R"({"record_screen": "1"})");
  send(*ui, UIUpdateBuildVersion{});
  // The flag is held; a state that differs only in it is not shown again.
  EXPECT_TRUE(ui->recording());
  workplaceRows[QStringLiteral("interface.recorder")] = QStringLiteral(R"(["record_screen"])");
  send(*ui, UIUpdateBuildVersion{});
  EXPECT_EQ(ui->state().status, UIBlocStatus::failure);
  EXPECT_EQ(ui->state().buildVersion, QStringLiteral("https://updates.example/velmar-2.4.exe"));
}

TEST_F(UIBlocTest, TheRecorderChangeSetsOnlyTheRecorderFlag) {
  auto ui = make();
  send(*ui, UIEventLoaded{QStringLiteral("3"), AppBrightness::dark, true});
  states.clear();
  send(*ui, UIRecorderChange{QStringLiteral("1")});
  EXPECT_EQ(statuses(), (QList<UIBlocStatus>{UIBlocStatus::loading, UIBlocStatus::completed}));
  EXPECT_TRUE(ui->state().recorder);
  EXPECT_EQ(ui->state().modeInterface, AppInterface::yorv);
  EXPECT_EQ(ui->state().appBrightness, AppBrightness::dark);
  // A later brightness change keeps the edition and the flag.
  send(*ui, UIEventLoaded{std::nullopt, AppBrightness::light, true});
  EXPECT_EQ(ui->state().modeInterface, AppInterface::yorv);
  EXPECT_TRUE(ui->recording());
  send(*ui, UIRecorderChange{QStringLiteral("0")});
  EXPECT_FALSE(ui->recording());
}

TEST_F(UIBlocTest, TheTapBarTextFollowsThePinScreenOptions) {
  auto ui = make();
  EXPECT_EQ(ui->tapBarText(), "0");
  const std::pair<std::optional<QString>, const char*> cases[] = {
      {QStringLiteral(R"({"show_tap_bar": "1"})"), "1"},
      {QStringLiteral(R"({"image_url": "no_image"})"), "0"},
      {QStringLiteral(R"({"show_tap_bar": "2"})"), "2"},
      {std::nullopt, "0"},
  };
  for (const auto& [options, text] : cases) {
    SCOPED_TRACE(text);
    if (options)
      workplaceRows[QStringLiteral("interface.pinScreen")] = *options;
    else
      workplaceRows.erase(QStringLiteral("interface.pinScreen"));
    send(*ui, UITapBarChange{});
    EXPECT_EQ(ui->tapBarText(), QLatin1String(text));
  }
  workplaceRows[QStringLiteral("interface.pinScreen")] = QStringLiteral("not json");
  send(*ui, UITapBarChange{});
  EXPECT_EQ(ui->state().status, UIBlocStatus::failure);
  EXPECT_EQ(ui->tapBarText(), "0");
}

}  // namespace
