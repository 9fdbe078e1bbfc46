#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "display/venue/menu_rotation/schedule_rows.h"
#include "display/venue/menu_rotation/schedule_selection.h"
#include "display/venue/venue_page_ports.h"
#include "domain/navigation/menu_rotation_routes.h"
#include "domain/venue/menu_rotation/schedule_blocs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/lists/record_list_controller.h"

class AccessPinPort;
class Navigator;

// The picker's ticks while the schedule editor it opened lies over it: the
// shell keeps only the top page, so the picker is made again when the
// editor closes and takes its ticks back from here.
using SchedulePickerDraft = std::shared_ptr<std::optional<std::vector<STimePrice>>>;

struct SchedulePickerServices : VenuePagePorts {
  std::shared_ptr<ScheduleSelectionBloc> list;
  std::shared_ptr<AddUpdateScheduleBloc> writes;
  // ICU patterns of the rows' dates and times; the time's is "hh:mm a" when empty.
  QString dateFormat;
  QString timeFormat;
  // Kept by the registration for the run; none keeps nothing.
  SchedulePickerDraft draft;
};

// The schedule picker ("/schedule-selection"): the live schedules with a
// tick each, filtered by name as the operator types, select-all over them,
// "Add Schedule  +" and each row's Edit (the editor, then a reload) and
// Delete (asked, then the access PIN of "s_menu" with its delete flag, then
// a reload once the deletion is stored). Apply hands the ticked schedules to
// `onApply` and closes; back hands nothing.
//
// Lives per page; both machines are the device's and outlive it.
class SchedulePickerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the schedule picker")
  Q_PROPERTY(RecordListController* list READ list CONSTANT)
  Q_PROPERTY(bool allTicked READ allTicked NOTIFY ticksChanged)
  Q_PROPERTY(bool empty READ empty NOTIFY ticksChanged)
  Q_PROPERTY(QString search READ search NOTIFY ticksChanged)

 public:
  SchedulePickerController(SchedulePickerServices services, std::vector<STimePrice> selected,
                           std::function<void(const std::vector<STimePrice>&)> onApply,
                           QObject* parent = nullptr);
  ~SchedulePickerController() override;

  RecordListController* list() { return binding_.get(); }
  bool allTicked() const { return selection_.allTicked(shown()); }
  bool empty() const { return shown().empty(); }
  QString search() const { return s_.list->state().query.search; }
  const ScheduleSelection& selection() const { return selection_; }
  const std::vector<STimePrice>& shown() const { return s_.list->state().records; }

  Q_INVOKABLE void setSearch(const QString& text);
  Q_INVOKABLE void tick(const QString& id, bool on);
  Q_INVOKABLE void tickAll(bool on);
  Q_INVOKABLE void addSchedule();
  Q_INVOKABLE void edit(const QString& id);
  Q_INVOKABLE void remove(const QString& id);
  Q_INVOKABLE void apply();
  Q_INVOKABLE void back();

  // One schedule as its row view shows it, in the given patterns.
  static SchedulePickerRow rowOf(const STimePrice& schedule, const QString& dateFormat, const QString& timeFormat);

 signals:
  void ticksChanged();

 private:
  QCoro::Task<> openEditor(AddScheduleRouteArgs args);
  QCoro::Task<> removeConfirmed(QString id);
  void showRows();
  void reload();
  const STimePrice* find(const QString& id) const;

  SchedulePickerServices s_;
  ScheduleSelection selection_;
  std::function<void(const std::vector<STimePrice>&)> onApply_;
  std::unique_ptr<RecordListBinding<STimePrice, SchedulePickerRow>> binding_;
  Subscription following_;
  std::shared_ptr<int> emitted_ = std::make_shared<int>(0);
  bool removing_ = false;
  bool childOpen_ = false;
};
