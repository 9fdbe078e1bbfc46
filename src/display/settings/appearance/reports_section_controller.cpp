/*
 * Runs the reports section: a list of print templates and three switches kept in the general
 * settings. Opening a template takes two steps, since openTemplate() only asks the appearance
 * machine for it and refresh() raises the editor once the state carries the text. The editor's
 * buttons send events back to that machine, and its closing makes the machine leave the template.
 * The switches read the general machine's state, and their writes pass through write(), which
 * waits for the access check.
 */
#include "display/settings/appearance/reports_section_controller.h"

#include "core/async/guarded.h"
#include "display/settings/appearance/print_template_editor.h"
#include "display/settings/general_settings_rules.h"
#include "display/settings/settings_access.h"
#include "display/settings/settings_logging.h"

namespace {

const QString kReportsSectionClass = QStringLiteral("SettingsAppearanceReports");

// No row, a text that is not a JSON object and a missing key all read as off.
bool reportsStampOn(const std::optional<CBaseConfig>& row, const char* key) {
  if (!row) return false;
  const Json object = json::parseOrNull(row->keyValue);
  return object.is_object() && object.contains(key) && json::textForm(object[key]) == QLatin1String("1");
}

}  // namespace

// The rows follow appearanceTemplateKeys() in order, because a row's position is what
// openTemplate() sends and what openEditor() turns back into a key. The list is filled once; later
// state changes do not touch it.
ReportsSectionController::ReportsSectionController(ReportsSectionServices services, QObject* parent)
    : BlocController(*services.appearance, parent), services_(std::move(services)) {
  std::vector<SettingsTemplateRow> rows;
  for (const QString& key : appearanceTemplateKeys()) rows.push_back({key});
  templates_.setRecords(std::move(rows));
  if (services_.general) {
    general_ = services_.general->onState([this](const GeneralSettingsState&) { emit switchesChanged(); });
  }
}

ReportsSectionController::~ReportsSectionController() { general_.cancel(); }

bool ReportsSectionController::useShift() const {
  return services_.general && GeneralSettingsRules::switchOn(services_.general->state().useDUrvTransactionToFormReports,
                                                             false);
}

bool ReportsSectionController::sendStamp() const {
  return services_.general && reportsStampOn(services_.general->state().waiterClockTimeStamp, "send_email_stamp");
}

bool ReportsSectionController::printStamp() const {
  return services_.general && reportsStampOn(services_.general->state().waiterClockTimeStamp, "print_stamp");
}

// Both stamp switches share one row, so the change is made inside the stored object and the other
// key survives. Switching send_email_stamp on in {"print_stamp":"1"} keeps print_stamp at "1" and
// adds send_email_stamp as "1". A missing row or a value that is not an object starts from an
// empty object.
QString ReportsSectionController::stampValue(const std::optional<CBaseConfig>& row, const char* key, bool on) {
  Json object = row ? json::parseOrNull(row->keyValue) : Json();
  if (!object.is_object()) object = Json::object();
  object[key] = on ? "1" : "0";
  return json::dump(object);
}

void ReportsSectionController::start() {
  if (services_.general) services_.general->add(GeneralSettingsLoadEvent{});
}

// Refuses a position outside the key list, and any position while an editor is held, so one
// template is edited at a time.
void ReportsSectionController::openTemplate(int position) {
  if (position < 0 || position >= appearanceTemplateKeys().size() || editor_) return;
  services_.appearance->add(AppearanceSettingsLoadReport{position});
}

// The event is added only once the access check grants it, and is dropped otherwise. The task
// holds copies of the machine, the access port and the login flag, so it does not need this
// controller while it waits.
void ReportsSectionController::write(GeneralSettingsUpdateSetting event) {
  if (!services_.general) return;
  std::shared_ptr<GeneralSettingsBloc> general = services_.general;
  std::shared_ptr<AccessPinPort> pin = services_.accessPin;
  const bool fromLogin = services_.fromLogin;
  spawnGuarded(
      [general, pin, fromLogin, event = std::move(event)]() -> QCoro::Task<> {
        if (co_await settingsWriteGranted(pin, fromLogin)) general->add(event);
      },
      lcDisplaySettings(), kReportsSectionClass, QStringLiteral("write"));
}

void ReportsSectionController::setUseShift(bool on) {
  if (on == useShift()) return;
  write({services_.general->state().useDUrvTransactionToFormReports, QStringLiteral("reports.use_d_urv_transactions"),
         on ? QStringLiteral("1") : QStringLiteral("0")});
}

void ReportsSectionController::setSendStamp(bool on) {
  if (on == sendStamp()) return;
  // A copy of the row, so the event's row and the value derived from it come from the same state.
  const std::optional<CBaseConfig> row = services_.general->state().waiterClockTimeStamp;
  write({row, QStringLiteral("report.wiater.clock_time_stamp"), stampValue(row, "send_email_stamp", on)});
}

void ReportsSectionController::setPrintStamp(bool on) {
  if (on == printStamp()) return;
  const std::optional<CBaseConfig> row = services_.general->state().waiterClockTimeStamp;
  write({row, QStringLiteral("report.wiater.clock_time_stamp"), stampValue(row, "print_stamp", on)});
}

// The state can keep its reportDialog status over several changes; the editor_ check stops each of
// them from opening another editor.
void ReportsSectionController::refresh() {
  const AppearanceSettingsState& s = services_.appearance->state();
  if (s.status == AppearanceSettingsStatus::reportDialog && s.report && !editor_) openEditor();
}

// Relies on refresh() having checked that the state carries a report, which is dereferenced below
// without a further test.
void ReportsSectionController::openEditor() {
  const AppearanceSettingsState& s = services_.appearance->state();
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  // A missing index counts as 0, the first template. An index outside the list leaves the key, and
  // with it the editor's title, empty.
  const int index = s.reprortHtmlIndex.value_or(0);
  const QString key = index >= 0 && index < appearanceTemplateKeys().size() ? appearanceTemplateKeys()[index] : QString();
  std::shared_ptr<AppearanceSettingsBloc> bloc = services_.appearance;
  PrintTemplateEditor::Actions actions;
  // The actions capture the machine or the print function, not this controller. Print does nothing
  // when no print function was given.
  actions.apply = [bloc](QString text) { bloc->add(AppearanceSettingsApplyReportChanges{std::move(text)}); };
  actions.makeDefault = [bloc] { bloc->add(AppearanceSettingsApplyDefaultReportChanges{}); };
  actions.print = [print = services_.printTemplate](QString text) {
    if (!print) return;
    spawnGuarded([print, text]() -> QCoro::Task<> { co_await print(text); }, lcDisplaySettings(),
                 QStringLiteral("_PrintReportButton"), QStringLiteral("build"));
  };
  editor_ = std::make_shared<PrintTemplateEditor>(key, *s.report, std::move(actions));
  // However it closes, the machine leaves the template and the section
  // shows its list again for the workplace it edits.
  connect(editor_.get(), &KitOverlayDialog::closed, this, [this] {
    std::shared_ptr<AppearanceSettingsBloc> machine = services_.appearance;
    // The whole state is copied before the dispose event is added, so the workplace's two ids stay
    // at hand whatever that event does to the state. The workplace is chosen before the load, so
    // that the list is loaded for it; if either id is missing, the machine only leaves the
    // template.
    const AppearanceSettingsState was = machine->state();
    editor_.reset();
    machine->add(AppearanceSettingsDispose{});
    if (was.wpid && was.apid) {
      machine->add(AppearanceSettingsChoosedWorkplace{*was.wpid, *was.apid});
      machine->add(AppearanceSettingsLoad{AppearanceSettings::reports});
    }
  });
  if (!host || !host->raise(editor_)) {
    qCWarning(lcDisplaySettings) << "no window to show the template editor in";
    editor_->close();
  }
}
