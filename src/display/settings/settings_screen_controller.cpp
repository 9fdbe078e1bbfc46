/*
 * Runs the settings screen by settling which workplace is edited and which section's page, with
 * its controller, is shown. start() looks up the given workplace or fills the picker's list; a
 * workplace settled there or in chooseWorkplace() goes through hold(), which records the ids and
 * rebuilds the page. A chosen section is only sent to the appearance bloc as an event, and
 * refresh() swaps the page once the bloc's state calls for another one.
 */
#include "display/settings/settings_screen_controller.h"

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/settings_logging.h"

namespace {

const QString kSettingsScreenClass = QStringLiteral("WorkplaceSelectorBloc");

}  // namespace

SettingsScreenController::SettingsScreenController(SettingsScreenServices services, QObject* parent)
    : BlocController(*services.appearance, parent), services_(std::move(services)) {
  // Failures counted before this screen opened are not told again: with the count at 2 here,
  // refresh() speaks up only once it differs from 2.
  toldFailures_ = state().failures;
  nameSections();
  // The language can change on one of the pages: the list follows at once.
  connect(&AppLocalizations::instance(), &AppLocalizations::tableChanged, this,
          &SettingsScreenController::nameSections);
  if (services_.hardwareTabs) {
    tabs_ = services_.hardwareTabs->onState([this](const int&) { emit hardwareTabChanged(); });
  }
}

// Running coroutines share this flag and test it before they touch the controller again.
SettingsScreenController::~SettingsScreenController() { *alive_ = false; }

// Menu positions index this filtered list, so nameSections(), sectionIndex() and chooseSection()
// must all use it. Indexing the full list instead would shift the positions after a left-out
// section.
std::vector<AppearanceSettings> SettingsScreenController::listed() const {
  std::vector<AppearanceSettings> sections;
  for (AppearanceSettings section : appearanceSettingsSections()) {
    if (section == AppearanceSettings::theme3 && !services_.edition.settings.themeSection) continue;
    sections.push_back(section);
  }
  return sections;
}

void SettingsScreenController::nameSections() {
  std::vector<SettingsSectionRow> rows;
  for (AppearanceSettings section : listed()) {
    rows.push_back({static_cast<int>(section),
                    AppLocalizations::instance().format(appearanceSettingsNameKey(section), {})});
  }
  sections_.updateRecords(std::move(rows));
}

AppearanceSettings SettingsScreenController::shownSection() const {
  const AppearanceSettingsStatus status = state().status;
  if (status == AppearanceSettingsStatus::initial) return AppearanceSettings::general;
  // A failed write leaves its section's page where it was, what was typed
  // on it kept; a failed load shows the general page.
  if (status == AppearanceSettingsStatus::failure) return state().opened.value_or(AppearanceSettings::general);
  // While a section loads this is already the section asked for, so the menu names it although
  // refresh() still keeps the old page.
  return state().screen;
}

bool SettingsScreenController::dark() const {
  return services_.brightness == AppBrightness::dark || services_.edition.settings.alwaysDark;
}

// leave() tests the same conditions in the same order; change the two together, or the button
// shown and what it does drift apart.
SettingsScreenController::Leading SettingsScreenController::leading() const {
  if (services_.fromLogin || services_.edition.settings.backToPin) return Leading::Back;
  if (services_.edition.menu == EditionMenu::vantorMenu) return Leading::Menu;
  return Leading::None;
}

void SettingsScreenController::leave() {
  if (services_.fromLogin) {
    if (services_.backToSignIn) services_.backToSignIn();
  } else if (services_.edition.settings.backToPin) {
    if (services_.backToPin) services_.backToPin();
  } else if (services_.edition.menu == EditionMenu::vantorMenu) {
    if (services_.tovelMenu) services_.tovelMenu();
  }
}

void SettingsScreenController::openDrawer() {
  if (services_.openDrawer) services_.openDrawer();
}

void SettingsScreenController::signOut() {
  if (showSignOut() && services_.signOut) services_.signOut();
}

// The answer is -1 when no workplace is chosen or when the list does not hold it, as when start()
// was given a workplace and never filled the list.
int SettingsScreenController::workplaceIndex() const {
  if (!state().wpid) return -1;
  const auto& rows = workplaces_.records();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].id == *state().wpid) return static_cast<int>(i);
  }
  return -1;
}

int SettingsScreenController::sectionIndex() const {
  // The menu names the section whose page shows (or loads).
  const AppearanceSettings shown = shownSection();
  const std::vector<AppearanceSettings> sections = listed();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i] == shown) return static_cast<int>(i);
  }
  return -1;
}

void SettingsScreenController::setPicker(Picker picker, QString error) {
  picker_ = picker;
  pickerError_ = std::move(error);
  emit pickerChanged();
}

void SettingsScreenController::start() {
  spawnGuarded([this, alive = alive_]() -> QCoro::Task<> { co_await startFlow(); }, lcDisplaySettings(),
               kSettingsScreenClass, QStringLiteral("_load"));
}

QCoro::Task<> SettingsScreenController::startFlow() {
  // A copy in the coroutine's own frame, since the member itself goes away with the controller.
  const std::shared_ptr<bool> alive = alive_;
  std::exception_ptr error;
  try {
    if (!services_.wpid.isEmpty()) {
      const std::optional<TWorkplace> own =
          services_.workplace ? co_await services_.workplace(services_.wpid) : std::nullopt;
      if (!*alive) co_return;
      if (!own) {
        // Thrown to share the path of a failed lookup: the handler below keeps it, the picker
        // shows its text and it is logged. A missing lookup function ends here too.
        throw std::runtime_error(
            AppLocalizations::instance().format(QStringLiteral("settingsWorkplaceNotFound"), {}).toStdString());
      }
      setPicker(Picker::Hidden);
      hold(own->apid, own->id);
      services_.appearance->add(AppearanceSettingsChoosedWorkplace{own->id, own->apid});
      co_return;
    }
    std::vector<TWorkplace> all = services_.workplaces ? co_await services_.workplaces() : std::vector<TWorkplace>{};
    if (!*alive) co_return;
    std::vector<SettingsWorkplaceRow> rows;
    for (const TWorkplace& workplace : all) rows.push_back({workplace.id, workplace.name, workplace.apid});
    workplaces_.setRecords(std::move(rows));
    setPicker(Picker::List);
    // A workplace chosen earlier while the application runs stays chosen.
    if (state().wpid && state().apid) {
      hold(*state().apid, *state().wpid);
      services_.appearance->add(AppearanceSettingsChoosedWorkplace{*state().wpid, *state().apid});
    }
  } catch (...) {
    // A handler cannot contain co_await, so the exception is kept and dealt with after the block.
    error = std::current_exception();
  }
  if (!error) co_return;
  // Only the picker needs the controller; the failure is logged even when the screen has gone.
  if (*alive) setPicker(Picker::Error, ExceptionUtils::describe(error));
  co_await ExceptionUtils::logRuntime(error, QString(), kSettingsScreenClass, QStringLiteral("_load"));
}

void SettingsScreenController::chooseWorkplace(int position) {
  const auto& rows = workplaces_.records();
  if (position < 0 || position >= static_cast<int>(rows.size()) || !pickerEnabled()) return;
  // Copied rather than referenced, because hold() emits signals and the list's rows might be
  // replaced while they are handled.
  const SettingsWorkplaceRow row = rows[static_cast<std::size_t>(position)];
  hold(row.apid, row.id);
  services_.appearance->add(AppearanceSettingsChoosedWorkplace{row.id, row.apid});
}

void SettingsScreenController::hold(const QString& apid, const QString& wpid) {
  // Holding the same workplace again keeps the page and whatever was typed on it. The callers
  // still send their event to the bloc.
  if (wpid == wpid_) return;
  apid_ = apid;
  wpid_ = wpid;
  emit idsChanged();
  showPage();
}

void SettingsScreenController::chooseSection(int position) {
  const std::vector<AppearanceSettings> sections = listed();
  if (position < 0 || position >= static_cast<int>(sections.size())) return;
  const AppearanceSettings section = sections[static_cast<std::size_t>(position)];
  // A section picked while another still waits for the back office stops
  // that wait; the same one picked again waits on.
  if (state().status == AppearanceSettingsStatus::loading) {
    if (section == state().screen) return;
    services_.appearance->stopLoading();
  }
  // The page does not change here; refresh() swaps it when the load has ended. The general section
  // also has its own settings read again, even if its page is already showing.
  services_.appearance->add(AppearanceSettingsLoad{section});
  if (section == AppearanceSettings::general && services_.reloadGeneral) services_.reloadGeneral();
}

void SettingsScreenController::refresh() {
  // Each failure is told once, a second one like the first again.
  if (state().status == AppearanceSettingsStatus::failure && state().failures != toldFailures_) {
    if (state().error && services_.showFailure) services_.showFailure(*state().error);
  }
  // Recorded whatever the status, so one failure that stays in the state over several refreshes is
  // told once: a count going from 3 to 4 speaks, and the next state with 4 is silent.
  toldFailures_ = state().failures;
  // Nothing is rebuilt during a load or when the section is the same, so a failed write does not
  // throw away the page it came from.
  if (hasWorkplace() && state().status != AppearanceSettingsStatus::loading && shownSection_ != shownSection()) {
    showPage();
  }
}

void SettingsScreenController::showPage() {
  if (!hasWorkplace()) return;
  const AppearanceSettings section = shownSection();
  shownSection_ = section;
  std::unique_ptr<QObject> next;
  QUrl source;
  // A section without an entry leaves the source empty and the view without a page. If several
  // entries name the section, the last one's source counts.
  for (const SettingsPage& page : services_.pages) {
    if (page.section != section) continue;
    source = page.source;
    if (page.controller) next = page.controller();
  }
  // The view lets the old page go before its controller does.
  std::unique_ptr<QObject> old = std::move(page_);
  // The empty source also matters when only the workplace changes: the new address then equals the
  // old one, and without this step the view would see no change and keep the page of the previous
  // workplace.
  pageSource_ = QUrl();
  emit pageChanged();
  old.reset();
  // The new controller is in place before the second signal, so the page finds it as soon as its
  // source loads.
  page_ = std::move(next);
  pageSource_ = source;
  emit pageChanged();
}

// Asked for anew on each call, not kept. Without a table the searches give empty lists and
// searched() finds no destination.
std::shared_ptr<SettingsSearchTable> SettingsScreenController::table() const {
  return services_.search ? services_.search() : nullptr;
}

QStringList SettingsScreenController::suggestions(const QString& query) const {
  const auto search = table();
  return search ? search->matching(query) : QStringList{};
}

QStringList SettingsScreenController::results(const QString& query) const {
  const auto search = table();
  return search ? search->matching(query, true) : QStringList{};
}

void SettingsScreenController::searched(const QString& phrase) {
  const auto search = table();
  const std::optional<SettingsSearchDestination> destination =
      search ? search->destinationOf(phrase) : std::nullopt;
  if (!destination) {
    qCWarning(lcDisplaySettings) << "no settings section for the phrase" << phrase;
    return;
  }
  services_.appearance->add(AppearanceSettingsLoad{destination->section});
  // Only some phrases lead to a hardware tab; for the others the tab chosen before stays.
  if (destination->tab && services_.hardwareTabs) services_.hardwareTabs->add(HardwareTabsEvent{*destination->tab});
}
