/*
 * Turns the notifications machine's state into the tab and row lists of the QML panel and sends
 * the user's taps back as events. The constructor, each state the machine reports and each tab
 * switch run the same refresh(), which rebuilds both lists whole. Sorting and clearing change
 * nothing here themselves: they add an event, and the view follows once the machine reports its
 * new state. Questions and removals run as guarded coroutines that hold copies of what they need
 * instead of the dialog, so closing it does not pull anything from under them.
 */
#include "display/table_service/quenda/quenda_notifications_dialog.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/table_service/table_service_logging.h"
#include "ui_kit/theme/role_palette.h"

using namespace QuendaTablesRules;

namespace {

// The dialog's tabs keep their colours in either brightness.
QColor quendaTabColour(ColorRole role) {
  return RolePalette::steady(role, ThemeFamily::quenda);
}

QString quendaNoteText(const char* key) { return AppLocalizations::instance().format(QString::fromLatin1(key)); }

struct QuendaTabLook {
  NotificationsTab tab;
  const char* caption;
  ColorRole colour;
};
// Indexed by the tab's enum number in colour() and refresh(), so the entries must stand in the
// numeric order of NotificationsTab; a new tab needs its entry at its own number.
constexpr QuendaTabLook kQuendaTabLooks[] = {
    {NotificationsTab::Notifications, "tableServiceQuendaNotifications", ColorRole::info},
    {NotificationsTab::Errors, "tableServiceQuendaError", ColorRole::attention},
    {NotificationsTab::Printouts, "tableServiceQuendaFailedPrintouts", ColorRole::failure},
};

// Two forms are read: "2030-05-01 18:30:00" by the first pattern, "2030-05-01T18:30:00" by the ISO
// fallback. Absent or unreadable text gives an invalid QDateTime, which the callers test with
// isValid().
QDateTime quendaNoteTime(const std::optional<QString>& text) {
  if (!text) return {};
  QDateTime at = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return at.isValid() ? at : QDateTime::fromString(*text, Qt::ISODate);
}

QString quendaNoteTimeText(const std::optional<QString>& dt, const std::function<QString(const QDateTime&)>& format) {
  const QDateTime at = quendaNoteTime(dt);
  return at.isValid() && format ? format(at) : QStringLiteral("hh:mm a");
}

}  // namespace

QuendaNotificationRow quendaNotificationRow(const SNotification& n,
                                            const std::function<QString(const QDateTime&)>& formatTime) {
  QuendaNotificationRow row;
  row.title = shownValue(n.name);
  row.message = shownValue(n.msg);
  // The presence of dt is enough here: an unreadable time still lets the order number through,
  // while a missing one leaves it an empty string.
  if (n.dt) row.order = shownValue(n.idout);
  row.time = quendaNoteTimeText(n.dt, formatTime);
  return row;
}

// s_ is declared before flows_ in the class, so the services are already moved into place when the
// flows copy their ports from them.
QuendaNotificationsDialog::QuendaNotificationsDialog(Services services, NotificationsTab first, QObject* parent)
    : KitOverlayDialog(parent), s_(std::move(services)), tab_(first), flows_(std::make_shared<QuendaMenuFlows>(s_.menuPorts)) {
  if (!s_.rights) s_.rights = liveRights();
  const auto visible = visibleTabs(s_.rights);
  // The caller may ask for a tab that the rights hide; the dialog then opens on the notifications
  // instead of a tab with no caption.
  if (std::find(visible.begin(), visible.end(), tab_) == visible.end()) tab_ = NotificationsTab::Notifications;
  // Watching starts before the load is asked for, so no state of that load is missed. The
  // refresh() below shows what the machine already holds in the meantime.
  watch_ = s_.notifications->onState([this](const NotificationsState&) { refresh(); });
  s_.notifications->add(LoadNotificationsEvent{});
  refresh();
}

QuendaNotificationsDialog::~QuendaNotificationsDialog() = default;

QUrl QuendaNotificationsDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/TableService/quenda/QuendaNotificationsPanel.qml"));
}

bool QuendaNotificationsDialog::loading() const {
  return s_.notifications->state().status != NotificationsBlocStateStatus::completed;
}

bool QuendaNotificationsDialog::sortArrowUp() const {
  return QuendaTablesRules::sortArrowUp(s_.notifications->state().order);
}

QColor QuendaNotificationsDialog::colour() const {
  return quendaTabColour(kQuendaTabLooks[static_cast<int>(tab_)].colour);
}

void QuendaNotificationsDialog::refresh() {
  const NotificationsState& state = s_.notifications->state();
  std::vector<QuendaNotificationsTabRow> tabs;
  for (NotificationsTab t : visibleTabs(s_.rights)) {
    const QuendaTabLook& look = kQuendaTabLooks[static_cast<int>(t)];
    QuendaNotificationsTabRow row;
    row.caption = quendaNoteText(look.caption);
    row.colour = quendaTabColour(look.colour);
    row.selected = t == tab_;
    // With three tabs visible the shares are 3, 1 and 1.
    row.share = row.selected ? 3 : 1;
    row.tab = t;
    tabs.push_back(row);
  }
  tabs_.setRecords(std::move(tabs));

  // One moment is taken for the whole rebuild, so each row is ordered against the same "now".
  const QDateTime now = s_.now ? s_.now() : QDateTime::currentDateTime();
  auto timeOf = [&](const std::optional<QString>& dt) { return quendaNoteTimeText(dt, s_.formatTime); };
  std::vector<QuendaNotificationRow> rows;
  // Orders by position and leaves the machine's list as it is: shownOrder gets the times alone and
  // answers with indices, so 2, 0, 1 puts list[2] first. `make` turns one record into its row,
  // which lets the three tabs share this step.
  auto place = [&](const auto& list, auto make) {
    std::vector<std::optional<QString>> times;
    for (const auto& e : list) times.push_back(e.dt);
    for (int i : shownOrder(times, state.order, now)) rows.push_back(make(list[static_cast<size_t>(i)]));
  };
  switch (tab_) {
    case NotificationsTab::Notifications:
      place(state.notifications, [&](const SNotification& n) { return quendaNotificationRow(n, s_.formatTime); });
      break;
    case NotificationsTab::Errors:
      place(state.errors, [&](const SNotification& n) {
        QuendaNotificationRow row;
        row.title = shownValue(n.name);
        row.message = shownLogText(n.msg);
        const QDateTime at = quendaNoteTime(n.dt);
        // The date goes in front only when the time was readable, as "01.05.2030 " with its
        // trailing space as the separator; otherwise the time text stands alone.
        row.time = at.isValid() ? at.toString(QStringLiteral("dd.MM.yyyy ")) + timeOf(n.dt) : timeOf(n.dt);
        return row;
      });
      break;
    case NotificationsTab::Printouts:
      place(state.printoutsErrors, [&](const SNotificationFailedPrintouts& p) {
        QuendaNotificationRow row;
        row.title = shownValue(p.name);
        // Not shown in the panel; printout() reads it back to name the job of the tapped row.
        row.jobId = p.printJob.id;
        // A job whose printer is not among this terminal's printers shows the placeholder.
        const std::optional<SPrinter>& printer = p.printJob.printer;
        auto ofPrinter = [&](QString SPrinter::*field) {
          return printer ? shownValue((*printer).*field) : shownValue(std::nullopt);
        };
        row.lines = {quendaNoteText("tableServiceQuendaDocumentNumber") + shownValue(p.printJob.documentNumber),
                     quendaNoteText("tableServiceQuendaDocumentType") + shownValue(p.printJob.documentType),
                     quendaNoteText("tableServiceQuendaPrinterType") + ofPrinter(&SPrinter::type),
                     quendaNoteText("tableServiceQuendaPrinterSysName") + ofPrinter(&SPrinter::sysname),
                     quendaNoteText("tableServiceQuendaDocumentIp") + ofPrinter(&SPrinter::ip)};
        const QDateTime at = quendaNoteTime(p.dt);
        row.time = (at.isValid() && s_.formatDate ? s_.formatDate(at) + QLatin1Char(' ') : QString()) + timeOf(p.dt);
        return row;
      });
      break;
  }
  rows_.setRecords(std::move(rows));
  // Sent after both lists are set, so that the properties QML reads again, `empty` among them,
  // match the new rows.
  emit changed();
}

// The index is the position among the visible tabs, not the enum number: with the error log
// hidden, the positions after it shift. The tab is therefore read from the shown record.
void QuendaNotificationsDialog::selectTab(int index) {
  const auto& tabs = tabs_.records();
  if (index < 0 || index >= int(tabs.size())) return;
  tab_ = tabs[static_cast<size_t>(index)].tab;
  refresh();
}

void QuendaNotificationsDialog::sort() { s_.notifications->add(ChangeOrder{nextOrder(s_.notifications->state().order)}); }

void QuendaNotificationsDialog::clear() {
  // Failed printouts have their own way out through removeAll().
  if (tab_ == NotificationsTab::Printouts || !s_.ask) return;
  // The tab is fixed at the tap, so switching tabs while the question is open cannot turn the
  // answer against the other list.
  const NotificationsTab tab = tab_;
  auto ask = s_.ask;
  std::shared_ptr<NotificationsBloc> machine = s_.notifications;
  spawnGuarded(
      [tab, ask, machine]() -> QCoro::Task<> {
        if (!co_await ask(quendaNoteText("tableServiceQuendaClearLogsQuestion"), QString(), quendaNoteText("buttonCancel"),
                          quendaNoteText("orderListButtonsYes")))
          co_return;
        if (tab == NotificationsTab::Errors)
          machine->add(ClearLogs{});
        else
          machine->add(ClearNotifications{});
      },
      lcDisplayTableService(), QStringLiteral("QuendaNotificationsDialog"), QStringLiteral("clear"));
}

void QuendaNotificationsDialog::removeAll() {
  // The list is copied at the tap, so a printout that fails while the question is open is not
  // among the jobs removed.
  std::vector<SNotificationFailedPrintouts> listed = s_.notifications->state().printoutsErrors;
  std::shared_ptr<QuendaMenuFlows> flows = flows_;
  spawnGuarded([flows, listed]() -> QCoro::Task<> { co_await flows->removeAll(listed); },
      lcDisplayTableService(), QStringLiteral("QuendaNotificationsDialog"), QStringLiteral("removeAll"));
}

void QuendaNotificationsDialog::printout(int row, int action) {
  const auto& rows = rows_.records();
  // Only the printouts tab fills jobId. The row counts in shown order, so the job is looked up in
  // the shown rows and not in the machine's list.
  if (tab_ != NotificationsTab::Printouts || row < 0 || row >= int(rows.size()) || !s_.printout) return;
  s_.printout(static_cast<PrintoutAction>(action), rows[static_cast<size_t>(row)].jobId);
}
