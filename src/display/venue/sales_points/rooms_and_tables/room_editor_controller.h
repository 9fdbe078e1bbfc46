#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/bloc/bloc.h"
#include "core/clock.h"
#include "core/values/application_right_model.h"
#include "display/venue/venue_editor_page.h"
#include "domain/venue/sales_points/rooms_and_tables/room_blocs.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class AddEditTableBloc;
class Navigator;

// One table of the room page: its name over its number of seats.
struct RoomTableRow {
  Q_GADGET
  Q_PROPERTY(QString tableId MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString seats MEMBER seats)

 public:
  QString id;
  QString name;
  QString seats;
  bool operator==(const RoomTableRow&) const = default;
};

struct RoomEditorServices : VenuePagePorts {
  // The run's own machines, which the "Rooms and tables" tabs hear too.
  std::shared_ptr<AddEditRoomBloc> bloc;
  // The table page's machine: its writes make the table list read again.
  std::shared_ptr<AddEditTableBloc> tables;
  std::shared_ptr<Clock> clock;
};

// The room page ("/add-edit-room"): the room's title and, once the room is
// stored, its live tables with a name search and "Add Table +". Save checks
// the trimmed title, asks the access PIN of "s_automated_point" with its add
// or edit flag and hands the write to the machine; the page stays open on
// the stored room, so a new one can be given tables at once. An unchanged
// title sends nothing; a failed write keeps the form as typed and says why.
// Delete asks, then asks the access PIN with the delete flag, and closes.
// Opening a table and adding one ask the access PIN too; the tables are
// read again a moment after each table write. Closing resets the machine.
//
// Lives per page; owns its form, borrows the run's machines.
class RoomEditorController : public VenueEditorPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the room page")
  Q_PROPERTY(RecordListModelBase* tables READ tables CONSTANT)
  // The room is stored: its tables can be listed and added.
  Q_PROPERTY(bool hasRoom READ hasRoom NOTIFY roomChanged)
  Q_PROPERTY(bool tablesLoading READ tablesLoading NOTIFY roomChanged)

 public:
  static constexpr int kSnackMs = 2000;
  // A table write's pull has landed by then.
  static constexpr int kRefetchDelayMs = 50;

  // `room` none for a new one, added to `salesPointId`.
  RoomEditorController(RoomEditorServices services, std::optional<SLocation> room, QString salesPointId,
                       QObject* parent = nullptr);
  ~RoomEditorController() override;

  RecordListModelBase* tables() { return &tables_; }
  const std::vector<RoomTableRow>& tableRecords() const { return tables_.records(); }
  bool hasRoom() const { return room_.has_value(); }
  bool tablesLoading() const { return tablesLoading_; }

  Q_INVOKABLE void searchTables(const QString& text);
  Q_INVOKABLE void addTable();
  Q_INVOKABLE void openTable(const QString& tableId);
  QCoro::Task<> addTableNow();
  QCoro::Task<> openTableNow(QString tableId);

  static std::vector<FormFieldSpec> fields();

 signals:
  void roomChanged();

 private:
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> removeRoom(QString id);
  void show(const AddEditRoomState& state);

  RoomEditorServices s_;
  std::optional<SLocation> room_;
  QString salesPointId_;
  FormMachine<AddEditRoomBloc> machine_;
  RecordListModel<RoomTableRow> tables_;
  std::vector<SObject> shown_;
  bool tablesLoading_ = false;
  Subscription listening_;
  Subscription tableWrites_;
  std::unique_ptr<Clock::Alarm> refetch_;
};
