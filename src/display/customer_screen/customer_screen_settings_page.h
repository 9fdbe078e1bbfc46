#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/c_base_config.h"
#include "data/models/t_workplace.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The customer display's section of the settings: the till this workplace
// shows the orders of, and its change in the connection dialog. Save hands
// the choice to `connect`, which writes the pairing ("connections"), reads
// the settings again, tells the till ("customer_screen_update") and works
// the pairing out afresh; the page then names the till it is paired with.
// On a till, the display it feeds, with "Unlink", which empties only the
// display's row; and whether the drawer offers the customer display. Both
// write through the appearance machine, which tells the other terminals.
//
// Lives per page: the settings frame makes one each time the section shows.
class AppearanceSettingsBloc;

class CustomerScreenSettingsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame for the customer display's section")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  // The failure's text while the status is Failure.
  Q_PROPERTY(QString failure READ failure NOTIFY statusChanged)
  // The paired till's name (its id when the list lacks it), else the hint.
  Q_PROPERTY(QString pairedText READ pairedText NOTIFY pairingChanged)
  Q_PROPERTY(bool paired READ paired NOTIFY pairingChanged)
  Q_PROPERTY(bool showInDrawer READ showInDrawer NOTIFY drawerChanged)

 public:
  enum Status { Loading, Ready, Saving, Failure };
  Q_ENUM(Status)

  struct Services {
    std::function<QString()> pairedPos;
    std::function<QCoro::Task<std::vector<CustomerScreenWorkplaceModel>>()> workplaces;
    std::function<QCoro::Task<>(QString wpid)> connect;
    KitDialogHostLookup dialogHost;
    // The loaded "interface.customer_screen" row and its writes.
    std::shared_ptr<AppearanceSettingsBloc> appearance;
    // For a till: the display workplace paired with it, "" for none; that
    // workplace's name and its row, none when the local database lacks it.
    std::function<QString()> pairedDisplay;
    std::function<QCoro::Task<std::optional<QString>>(QString wpid)> workplaceName;
    std::function<QCoro::Task<std::optional<CBaseConfig>>(QString wpid)> displayRow;
  };

  explicit CustomerScreenSettingsController(Services services, QObject* parent = nullptr);
  ~CustomerScreenSettingsController() override;

  Status status() const { return status_; }
  QString failure() const { return failure_; }
  QString pairedText() const;
  bool paired() const { return !pairedPos_.isEmpty(); }
  bool showInDrawer() const;

  // Reads the workplaces to choose from and the current pairing.
  Q_INVOKABLE void load();
  // Raises the connection dialog with the current till chosen; false when
  // there is no window or the page is busy.
  Q_INVOKABLE bool openConnection();

  Q_INVOKABLE void setShowInDrawer(bool on);
  // The till's side: raises the dialog naming the display it feeds.
  Q_INVOKABLE void openConnectedDisplay();

  QCoro::Task<> loadNow();
  QCoro::Task<> save(QString wpid);
  QCoro::Task<bool> openConnectedDisplayNow();

 signals:
  void statusChanged();
  void pairingChanged();
  void drawerChanged();

 private:
  void setStatus(Status status, QString failure = QString());
  void readPairing();

  Services s_;
  Status status_ = Loading;
  QString failure_;
  QString pairedPos_;
  std::vector<CustomerScreenWorkplaceModel> workplaces_;
  Subscription appearanceState_;
  // Shared with the coroutines still running when the page goes away.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
