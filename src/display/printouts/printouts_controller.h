#pragma once

#include <QAbstractItemModel>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "display/printouts/printout_rows.h"
#include "display/printouts/printouts_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"

// The printouts screen ("/printout") over the one printouts state machine:
// the shared print queue's rows of the chosen task and printer, with
// reprint, stop, remove and view per row and for all rows shown.
//
// Lives per screen: the shell makes one each time "/printout" opens and the
// root view holds it while the page is shown; the state machine it shows
// lives per device and is shared with it.
class PrintoutsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the printouts state machine")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  // The failure the error state shows; empty in any other.
  Q_PROPERTY(QString error READ error NOTIFY statusChanged)
  Q_PROPERTY(QString employeeName READ employeeName NOTIFY employeeChanged)
  // Rows of PrintoutTextRow: "All printers" first, then each printer of the
  // listed rows.
  Q_PROPERTY(QAbstractItemModel* printerChoices READ printerChoiceModel CONSTANT)
  // -1 when the chosen printer is none of the choices.
  Q_PROPERTY(int printerIndex READ printerIndex NOTIFY filtersChanged)
  Q_PROPERTY(QAbstractItemModel* taskChoices READ taskChoiceModel CONSTANT)
  Q_PROPERTY(int taskIndex READ taskIndex NOTIFY filtersChanged)
  // Rows of PrintoutRow, newest first.
  Q_PROPERTY(QAbstractItemModel* rows READ rowModel CONSTANT)
  Q_PROPERTY(bool empty READ empty NOTIFY rowsChanged)
  // Rows of PrintoutBulkRow: remove, stop and reprint of every listed row.
  Q_PROPERTY(QAbstractItemModel* bulkActions READ bulkActionModel CONSTANT)
  // The viewed row's picture (Base64) or, without one, its text lines as
  // rows of PrintoutLineRow.
  Q_PROPERTY(QString viewedImage READ viewedImage NOTIFY viewedChanged)
  Q_PROPERTY(QAbstractItemModel* viewedLines READ viewedLineModel CONSTANT)
  Q_PROPERTY(bool viewedEmpty READ viewedEmpty NOTIFY viewedChanged)

 public:
  enum Status { Initial, Loading, Completed, Failed };
  Q_ENUM(Status)
  enum BulkAction { RemoveAll, StopAll, ReprintAll };
  Q_ENUM(BulkAction)

  using DateTimeText = std::function<QString(const QDateTime&)>;

  // `back` closes the screen.
  PrintoutsController(std::shared_ptr<PrintoutsBloc> bloc, DateTimeText dateTimeText, std::function<void()> back,
                      QObject* parent = nullptr);

  Status status() const;
  QString error() const;
  QString employeeName() const;
  QStringList printerChoices() const;
  int printerIndex() const;
  static QStringList taskChoices();
  int taskIndex() const;
  QString viewedImage() const;
  QStringList viewedLines() const;
  bool viewedEmpty() const { return viewedImage().isEmpty() && viewedLines().isEmpty(); }

  QAbstractItemModel* printerChoiceModel() { return &printerChoices_; }
  QAbstractItemModel* taskChoiceModel() { return &taskChoices_; }
  QAbstractItemModel* rowModel() { return &rows_; }
  QAbstractItemModel* bulkActionModel() { return &bulkActions_; }
  QAbstractItemModel* viewedLineModel() { return &viewedLines_; }
  const std::vector<PrintoutRow>& rows() const { return rows_.records(); }
  bool empty() const { return rows_.records().empty(); }

  // The event a toolbar button adds: the selection's rows are removed,
  // stopped or printed again, this screen's list reloading after.
  static PrintoutsEvent bulkEventOf(BulkAction action);

  Q_INVOKABLE void load();
  Q_INVOKABLE void back();
  Q_INVOKABLE void choosePrinter(int index);
  Q_INVOKABLE void chooseTask(int index);
  // A PrintoutBulkRow's action; anything else is ignored.
  Q_INVOKABLE void runBulkAction(int action);
  Q_INVOKABLE void removeAll();
  Q_INVOKABLE void stopAll();
  Q_INVOKABLE void reprintAll();
  Q_INVOKABLE void remove(const QString& id);
  Q_INVOKABLE void reprint(const QString& id);
  Q_INVOKABLE void stop(const QString& id);
  Q_INVOKABLE void view(const QString& id);

  // The lines of one row: the tablet form has the printer's name, the
  // mobile form leaves it out.
  QStringList rowLines(const PrintQueue& row, bool tablet) const;
  static QString resultLine(const PrintQueue& row);
  // A stored text document as the paper shows it, by the rules the printers
  // follow: the stored lines with their commas back, the style markers
  // dropped, the print time in place of its placeholder, no line for a logo
  // or a QR picture and an empty one for a QR code's text.
  static QStringList textLines(const QString& printDataText, const QString& printedAt = {});

 signals:
  void statusChanged();
  void employeeChanged();
  void filtersChanged();
  void rowsChanged();
  void viewedChanged();

 protected:
  void refresh() override;

 private:
  // What the screen shows of one state, to tell which groups moved.
  struct Shown {
    Status status = Initial;
    QString error;
    QString employeeName;
    QStringList printerChoices;
    int printerIndex = -1;
    int taskIndex = 0;
    QString viewedImage;
    QStringList viewedLines;
  };

  QString dateTime(const QString& stored) const;
  Shown shownOf() const;
  std::vector<PrintoutRow> rowsOf() const;
  // Moves the models and tells QML of each group that changed; `first`
  // fills everything.
  void show(Shown next, bool first);

  std::shared_ptr<PrintoutsBloc> bloc_;
  DateTimeText dateTimeText_;
  std::function<void()> back_;
  Shown shown_;
  RecordListModel<PrintoutTextRow> printerChoices_;
  RecordListModel<PrintoutTextRow> taskChoices_;
  RecordListModel<PrintoutRow> rows_;
  RecordListModel<PrintoutBulkRow> bulkActions_;
  RecordListModel<PrintoutLineRow> viewedLines_;
};
