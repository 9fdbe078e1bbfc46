#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

#include "display/auth/auth_list_rows.h"
#include "display/auth/select_workplace_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/timed_message.h"

class Clock;

// The workplace choice "/select-workplace": one tile per workplace, titled
// with its name over its sales point's, and "Log in" once a tile is chosen.
//
// Lives per screen: made each time the page opens, when it asks the machine
// to load again. The machine lives as long as the application; the chosen
// tile is the page's own and starts afresh with it.
class SelectWorkplaceController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the workplace machine")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  // Rows of WorkplaceTileRow, sales point by sales point.
  Q_PROPERTY(QAbstractItemModel* tiles READ tileModel CONSTANT)
  Q_PROPERTY(bool canLogIn READ canLogIn NOTIFY chosenChanged)
  // The snack bar's text for kErrorMs after a failure; empty otherwise.
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)

 public:
  enum class Status { Loading, Completed };
  Q_ENUM(Status)

  static constexpr qint64 kErrorMs = 1000;

  SelectWorkplaceController(std::shared_ptr<SelectWorkplaceBloc> bloc, std::shared_ptr<Clock> clock,
                            QObject* parent = nullptr);
  ~SelectWorkplaceController() override;

  Status status() const;
  QAbstractItemModel* tileModel() { return &tiles_; }
  const std::vector<WorkplaceTileRow>& tiles() const { return tiles_.records(); }
  bool canLogIn() const { return chosen_.has_value(); }
  QString error() const { return error_.text(); }

  // Chooses the tile at `row` of the tiles.
  Q_INVOKABLE void choose(int row);
  Q_INVOKABLE void logIn();

 signals:
  void statusChanged();
  void chosenChanged();
  void errorChanged();

 protected:
  void refresh() override;

 private:
  std::vector<WorkplaceTileRow> tilesNow() const;

  std::shared_ptr<SelectWorkplaceBloc> bloc_;
  std::shared_ptr<Clock> clock_;
  RecordListModel<WorkplaceTileRow> tiles_;
  // The chosen tile: its sales point's and its own position.
  std::optional<std::pair<int, int>> chosen_;
  Status shownStatus_ = Status::Loading;
  TimedMessage error_;
  int failuresSeen_ = 0;
};
