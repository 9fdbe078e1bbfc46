// The appearance settings over the demo terminal's services against the
// simulated back office: each section's load (its row read, created with the
// defaults where missing, or reconciled) and one save of it (the row written
// to the back office and read back), as the appearance screens send them.
// The clock the machine sleeps on after its pulls is moved on as soon as it
// sleeps, so that its pauses cost nothing here; each figure is the median of five rounds after a
// warm-up. Run it from the build tree, pinned to two cores of its own:
//   taskset -c 2-3 bench/appearance_settings_bench
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/registry/app_settings.h"
#include "app/registry/settings_back_office.h"
#include "domain/settings/appearance_settings_bloc.h"
#include "support/appearance_machine.h"
#include "support/registered_terminal.h"

namespace {

constexpr int kRounds = 5;

using Section = AppearanceSettings;
using AppearanceSettingsBench = RegisteredTerminal;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

TEST_F(AppearanceSettingsBench, EachSectionLoadsAndSaves) {
  SettingsBackOffice::install();
  AppearanceSettingsBloc::Services s = appearanceMachineServices([this](QString key) { return pref(key); });
  s.holders = []() -> std::optional<SettingHolders> { return AppSettings::holders(); };
  s.socketSend = [](QStringList, QString, Json) -> QCoro::Task<> { co_return; };
  s.pinScreenOptions = []() -> QCoro::Task<> { co_return; };
  s.kioskOptions = []() -> QCoro::Task<> { co_return; };
  s.orderReadyOptions = []() -> QCoro::Task<> { co_return; };
  s.workplaceChosen = [](const QString&, const QString&) {};
  auto bloc = std::make_shared<AppearanceSettingsBloc>(std::move(s));
  // Spun by hand, the clock moved on whenever the machine sleeps on it: a
  // timed wait would add its polling period to the figures.
  const auto idle = [&] {
    QElapsedTimer limit;
    limit.start();
    while (!bloc->isIdle() && limit.elapsed() < 20'000) {
      QCoreApplication::processEvents();
      if (clock->sleepers() > 0) clock->advance(250);
    }
    return bloc->isIdle();
  };
  const auto timed = [&](AppearanceSettingsEvent event) {
    QElapsedTimer timer;
    timer.start();
    bloc->add(std::move(event));
    EXPECT_TRUE(idle());
    return timer.nsecsElapsed() / 1e6;
  };
  bloc->add(AppearanceSettingsChoosedWorkplace{QStringLiteral("1"), QStringLiteral("1")});
  ASSERT_TRUE(idle());

  struct Figures {
    const char* name;
    Section section;
    std::vector<double> load;
    std::vector<double> save;
  };
  std::vector<Figures> sections = {
      {"order", Section::order, {}, {}},
      {"kitchen display", Section::kds, {}, {}},
      {"delivery", Section::delivery, {}, {}},
      {"order-ready board", Section::orderready, {}, {}},
      {"kiosk", Section::kiosk, {}, {}},
      {"checkout", Section::checkout, {}, {}},
      {"PIN screen", Section::pinScreen, {}, {}},
      {"customer screen", Section::customer_screen, {}, {}},
  };
  for (int round = 0; round <= kRounds; ++round) {
    for (Figures& f : sections) {
      SCOPED_TRACE(f.name);
      const double load = timed(AppearanceSettingsLoad{f.section});
      ASSERT_EQ(bloc->state().status, AppearanceSettingsStatus::completed);
      ASSERT_TRUE(bloc->state().config);
      // The section's object written back with its first switch turned.
      Json value = json::parseOrNull(bloc->state().config->keyValue);
      ASSERT_TRUE(value.is_object() && !value.empty());
      for (auto& [key, held] : value.items()) {
        if (held == "0" || held == "1") {
          held = held == "0" ? "1" : "0";
          break;
        }
      }
      AppearanceSettingsUpdateConfig update;
      update.config = bloc->state().config->copyWith(json::dump(value));
      update.isOrderSettings = f.section == Section::order;
      update.isCustomerScreenSettings = f.section == Section::customer_screen;
      update.storedValue = bloc->state().config->keyValue;
      const size_t asked = server.requests().size();
      const double save = timed(update);
      ASSERT_GT(server.requests().size(), asked) << "the save reached the back office";
      ASSERT_EQ(bloc->state().status, AppearanceSettingsStatus::completed)
          << bloc->state().error.value_or(QString()).toStdString();
      if (round == 0) continue;  // the warm-up
      f.load.push_back(load);
      f.save.push_back(save);
    }
  }
  std::printf("appearance settings, medians of %d rounds:\n", kRounds);
  std::printf("  %-18s %9s %9s\n", "section", "load ms", "save ms");
  for (const Figures& f : sections) std::printf("  %-18s %9.2f %9.2f\n", f.name, median(f.load), median(f.save));
}
