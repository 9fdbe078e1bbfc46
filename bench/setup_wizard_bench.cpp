// The setup wizard over the application's services against the simulated
// back office, offscreen at 1280x800, each figure the median of five
// openings of the wizard:
// - the first page: from the wizard's opening (its machines made and its
//   screen loaded) to the owner's page drawn with the country list read;
// - the country list: a tap on the country field to its list of every
//   country drawn;
// - another country: a pick to that country's regions read and the page
//   drawn again;
// The back office answers a list of 250 countries.
// - the business page: the owner's and the credentials' steps sent to the
//   business page drawn with its location lists read.
// Run it from the build tree, pinned to two cores of its own:
//   taskset -c 2-3 bench/setup_wizard_bench
#include <QElapsedTimer>
#include <QQuickItem>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "display/master_wizard/master_wizard_page_fixture.h"
#include "display/screen_window.h"

namespace {

constexpr int kOpenings = 5;
constexpr int kCountries = 250;

using SetupWizardBench = MasterWizardWrapperTest;

// The first item named `name` under `item` in the visual tree.
QQuickItem* shownItem(QQuickItem* item, const QString& name) {
  for (QQuickItem* child : item->childItems()) {
    if (child->objectName() == name) return child;
    if (QQuickItem* found = shownItem(child, name)) return found;
  }
  return nullptr;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

TEST_F(SetupWizardBench, FirstPageCountryListAnotherCountryAndTheBusinessPage) {
  std::vector<double> firstPage;
  std::vector<double> countryList;
  std::vector<double> anotherCountry;
  std::vector<double> businessPage;
  // Spun by hand: a timed wait would add its polling period to the figures.
  const auto until = [](const std::function<bool()>& done) {
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < 20'000) QCoreApplication::processEvents();
    return done();
  };
  // A country list as long as the back office's, with the simulated
  // account's three countries (and their regions) among the others.
  Json countries = Json::array();
  countries.push_back(Json{{"id", "5681"}, {"name", "United States"}, {"phone_mask", "+1 ### ### ####"}});
  countries.push_back(Json{{"id", 398}, {"name", "Kazakhstan"}, {"phone_mask", "+7 ### ### ## ##"}});
  countries.push_back(Json{{"id", 860}, {"name", "Uzbekistan"}, {"phone_mask", "+998 ## ### ## ##"}});
  for (int c = 0; c < kCountries - 3; ++c) {
    char name[32];
    std::snprintf(name, sizeof name, "Country %03d", c);
    countries.push_back(Json{{"id", 10'000 + c}, {"name", name}, {"phone_mask", "+### ## ### ####"}});
  }
  server.reply(QStringLiteral("/api/v1.9/countryList"), countries);
  for (int opening = 0; opening <= kOpenings; ++opening) {
    QElapsedTimer clock;
    clock.start();
    MasterWizardWrapperController::Services s;
    s.wizard = registeredWizardServices();
    s.locations = sl<LocationRepository>();
    s.navigator = &navigator;
    s.snack = [this](const QString& text) { snacks << text; };
    s.forgetPinEmployee = [] {};
    s.verifyFirstLaunch = [] {};
    page = std::make_unique<MasterWizardWrapperController>(std::move(s), std::nullopt);
    auto window = std::make_unique<ScreenWindow>(
        "qrc:/qt/qml/Velmar/Display/MasterWizard/MasterWizardWrapperScreen.qml", page.get(), QSize(1280, 800));
    ASSERT_TRUE(window->loaded());
    const auto countriesRead = [this] {
      const LocationIdle* idle = page->location()->state().as<LocationIdle>();
      return idle && idle->countries && !idle->countries->empty() && idle->regions;
    };
    ASSERT_TRUE(until(countriesRead));
    window->view().grabWindow();
    const double firstMs = clock.nsecsElapsed() / 1e6;

    QQuickItem* country = window->item(QStringLiteral("masterWizardCountry"));
    ASSERT_NE(country, nullptr);
    QQuickItem* input = shownItem(country, QStringLiteral("fieldInput"));
    ASSERT_NE(input, nullptr);
    const int regionsOf = page->location()->state().as<LocationIdle>()->regions->parent.id;
    clock.restart();
    input->forceActiveFocus();
    ASSERT_TRUE(until([&] { return country->property("hasOptions").toBool(); }));
    window->view().grabWindow();
    const double listMs = clock.nsecsElapsed() / 1e6;
    const QStringList names = country->property("options").toStringList();
    ASSERT_EQ(names.size(), kCountries) << "every country is offered";

    // Another country than the held one, with regions of its own.
    clock.restart();
    page->owner()->pickCountry(QStringLiteral("Kazakhstan"));
    ASSERT_TRUE(until([&] {
      const LocationIdle* idle = page->location()->state().as<LocationIdle>();
      return idle && idle->regions && idle->regions->parent.id != regionsOf;
    }));
    window->view().grabWindow();
    const double otherMs = clock.nsecsElapsed() / 1e6;

    // A new owner and login each time: the back office keeps the ones
    // registered before.
    const QString n = QString::number(opening);
    const auto idle = [this] { return page->wizard()->isIdle() && page->location()->isIdle(); };
    ASSERT_TRUE(until(idle));
    clock.restart();
    page->wizard()->add(MasterWizardPreregistartion{QStringLiteral("Ana"), QStringLiteral("Lopez"), kUnitedStates,
                                                    QStringLiteral("+1 512 555 010") + n,
                                                    QStringLiteral("ana") + n + QStringLiteral("@bistro.test")});
    ASSERT_TRUE(until([&] { return idle() && top() == "credentials"; })) << top();
    page->wizard()->add(
        MasterWizardRegistration{QStringLiteral("ana.bistro") + n, QStringLiteral("Secret-pass-9"), true});
    ASSERT_TRUE(until([&] { return idle() && top() == "create-buisness"; })) << top();
    window->view().grabWindow();
    const double businessMs = clock.nsecsElapsed() / 1e6;
    ASSERT_TRUE(snacks.isEmpty()) << snacks.join(u'\n').toStdString();

    settle();
    window.reset();
    page.reset();
    // The first opening warms the caches up.
    if (opening == 0) continue;
    firstPage.push_back(firstMs);
    countryList.push_back(listMs);
    anotherCountry.push_back(otherMs);
    businessPage.push_back(businessMs);
  }
  std::printf("setup wizard, medians of %d openings at 1280x800:\n", kOpenings);
  std::printf("  the first page drawn with the countries read: %8.1f ms\n", median(firstPage));
  std::printf("  a tap on the country to its list drawn:       %8.1f ms\n", median(countryList));
  std::printf("  another country to its regions drawn:         %8.1f ms\n", median(anotherCountry));
  std::printf("  the first two steps to the business page:     %8.1f ms\n", median(businessPage));
}
