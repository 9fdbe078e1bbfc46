#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/values/application_right_model.h"
#include "display/venue/venue_page_ports.h"
#include "display/venue/venue_editor_page.h"
#include "domain/venue/sales_points/rooms_and_tables/table_bloc.h"

class AccessPinPort;
class Navigator;

struct TableEditorServices : VenuePagePorts {
  // The run's own machine, which the room pages hear too.
  std::shared_ptr<AddEditTableBloc> bloc;
  // The names of the room's other live tables (room, this table's id); none
  // checks nothing.
  std::function<QCoro::Task<QStringList>(QString roomId, QString tableId)> otherNames;
};

// The table page ("/add-edit-table"): the table's name and its number of
// seats (digits only, more than none, kept as typed). Save asks the access
// PIN of "s_automated_point" with its add or edit flag and hands the write
// to the machine; an unchanged table sends nothing; a failed write keeps
// the form as typed and says why. Delete asks, then asks the access PIN
// with the delete flag. Opening resets the machine, so no status of an
// earlier page is found.
//
// Lives per page; owns its form, borrows the run's machine.
class TableEditorController : public VenueEditorPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the table page")

 public:
  static constexpr int kSnackMs = 2000;

  // `table` none for a new one, added to the room `roomId`.
  TableEditorController(TableEditorServices services, std::optional<SObject> table, QString roomId,
                        QObject* parent = nullptr);
  ~TableEditorController() override;

  static std::vector<FormFieldSpec> fields();

 private:
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> removeTable(QString id);

  TableEditorServices s_;
  std::optional<SObject> table_;
  QString roomId_;
  FormMachine<AddEditTableBloc> machine_;
};
