#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "display/clock_time/clock_time_rows.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"

class ClockTimeBloc;
class Navigator;

// The time cards ("/clock-time/time-cards"): every employee's newest clock
// transaction, split into those clocked in and those clocked out. Asks for
// them each time the screen is built.
//
// Lives per screen, over the device's clock-time machine.
class TimeCardsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the clock-time machine")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  // Rows of TimeCardRow.
  Q_PROPERTY(QAbstractItemModel* clockedIn READ clockedIn CONSTANT)
  Q_PROPERTY(QAbstractItemModel* clockedOut READ clockedOut CONSTANT)
  // The page is one of the reports' in an edition whose reports draw dark:
  // it keeps the kit's theme dark while it shows, as they do.
  Q_PROPERTY(bool dark READ dark CONSTANT)

 public:
  // In the order of ClockTimeShown.
  enum class Status { Loading, Completed, Hidden };
  Q_ENUM(Status)

  TimeCardsController(std::shared_ptr<ClockTimeBloc> bloc, Navigator* navigator, bool dark = false,
                      QObject* parent = nullptr);
  ~TimeCardsController() override;

  Status status() const;
  bool dark() const { return dark_; }
  QAbstractItemModel* clockedIn() { return &in_; }
  QAbstractItemModel* clockedOut() { return &out_; }
  const std::vector<TimeCardRow>& clockedInRows() const { return in_.records(); }
  const std::vector<TimeCardRow>& clockedOutRows() const { return out_.records(); }

  // The app bar's back arrow.
  Q_INVOKABLE void goBack();

 protected:
  void refresh() override;

 private:
  std::shared_ptr<ClockTimeBloc> bloc_;
  Navigator* navigator_;
  bool dark_ = false;
  RecordListModel<TimeCardRow> in_;
  RecordListModel<TimeCardRow> out_;
};
