#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/formats/address_format.h"
#include "display/drawer/dravon_home/dravon_home_ports.h"
#include "display/drawer/dravon_home/dravon_home_tile_row.h"
#include "domain/usecases/app_store/get_local_installed_apps.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class ClockTimeBloc;
class DravonButtonBloc;
class Navigator;
struct ClockTimeState;
struct DravonButtonState;

// The Yorv home ("/yorv-main-menu"): the launcher grid of tiles and mini
// apps beside (or, in portrait, a page away from) the column of the venue,
// the sign-in and the day's figures with the clock button.
//
// Lives while its page is shown; the shell makes one for each showing. The
// tile order and the clock-time machines are the device's and outlive it.
class DravonHomeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the Yorv home")
  // The grid: rows of DravonHomeTileRow; a spinner until the order loaded.
  Q_PROPERTY(QAbstractItemModel* tiles READ tiles CONSTANT)
  Q_PROPERTY(bool tilesLoaded READ tilesLoaded NOTIFY tilesChanged)
  // Layout: the row in landscape, the two pages in portrait.
  Q_PROPERTY(bool portrait READ portrait NOTIFY layoutChanged)
  Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
  // The venue panel.
  Q_PROPERTY(QString accountInfo READ accountInfo CONSTANT)
  Q_PROPERTY(QString employeeName READ employeeName CONSTANT)
  Q_PROPERTY(QString salesPointName READ salesPointName CONSTANT)
  Q_PROPERTY(QString addressLine1 READ addressLine1 CONSTANT)
  Q_PROPERTY(QString addressLine2 READ addressLine2 CONSTANT)
  Q_PROPERTY(QString salesPointPhone READ salesPointPhone CONSTANT)
  // The sign-in panel.
  Q_PROPERTY(QString workplaceTitle READ workplaceTitle CONSTANT)
  Q_PROPERTY(QString accountLine READ accountLine CONSTANT)
  Q_PROPERTY(QString versionText READ versionText CONSTANT)
  // The day panel's figures.
  Q_PROPERTY(Figures figures READ figures NOTIFY figuresChanged)
  Q_PROPERTY(QString totalSales READ totalSales NOTIFY figuresChanged)
  Q_PROPERTY(QString tips READ tips NOTIFY figuresChanged)
  Q_PROPERTY(QString lastOrder READ lastOrder NOTIFY figuresChanged)
  Q_PROPERTY(bool cashDiscountShown READ cashDiscountShown NOTIFY cashDiscountChanged)
  Q_PROPERTY(QString cashDiscountSaving READ cashDiscountSaving NOTIFY cashDiscountChanged)
  // The clock button.
  Q_PROPERTY(ClockView clockView READ clockView NOTIFY clockChanged)

 public:
  enum class Figures { Loading, Loaded, Failed };
  Q_ENUM(Figures)
  enum class ClockView { Hidden, ClockIn, CloseBatch };
  Q_ENUM(ClockView)

  // What the column reads once, as it opens.
  struct Facts {
    QString login;
    QString employeeName;
    QString workplaceName;
    QString salesPointName;
    QString salesPointPhone;
    QString accountInfo;
    QString buildVersion;
    QString buildDate;
    AddressParts address;
    // The device stores a sales point or a workplace ("apid", "wpid").
    bool atWorkplace = false;
  };
  struct Lock {
    // The device was signed in by a partner token.
    std::function<bool()> partnerSigned;
    // Uploads the rows not sent yet; throws with the failure's text.
    std::function<QCoro::Task<>()> upload;
    // Signs the device out of its account and deletes the local database.
    std::function<QCoro::Task<>()> signOut;
    std::function<QCoro::Task<>()> popToAuthPin;
  };
  struct Services {
    Navigator* navigator = nullptr;
    AccessPinPort* accessPin = nullptr;
    KitDialogHostLookup dialogHost;
    std::shared_ptr<DravonButtonBloc> buttons;
    std::shared_ptr<ClockTimeBloc> clockTime;
    std::function<QCoro::Task<std::vector<LocalInstalledApp>>()> installedApps;
    std::shared_ptr<DravonHomeFigures> figures;
    std::function<QString(double)> formatPrice;
    // AuthPinReset to the PIN machine.
    std::function<void()> pinReset;
    std::function<void(QString screen)> saveLastScreen;
    // The close-batch report request of the terminal payment flow.
    std::function<void()> startCloseBatch;
    // The shift's paid checks whose tips are still open; throws when the
    // figures cannot be read.
    std::function<QCoro::Task<int>()> pendingTipChecks;
    // The order list, in place of the home.
    std::function<void()> openOrders;
    // A question with two answers; true for the second.
    std::function<QCoro::Task<bool>(QString title, QString text, QString no, QString yes)> ask;
    std::function<void(QString title, QString text)> alert;
    Lock lock;
  };

  DravonHomeController(Facts facts, Services services, QObject* parent = nullptr);
  ~DravonHomeController() override;

  QAbstractItemModel* tiles() { return &tileRows_; }
  const std::vector<DravonHomeTileRow>& shownTiles() const { return tileList_; }
  bool tilesLoaded() const { return tilesLoaded_; }
  bool portrait() const { return portrait_; }
  int columns() const { return portrait_ ? 3 : 4; }
  QString accountInfo() const;
  QString employeeName() const { return facts_.employeeName; }
  QString salesPointName() const { return facts_.salesPointName; }
  QString addressLine1() const;
  QString addressLine2() const;
  QString salesPointPhone() const { return facts_.salesPointPhone; }
  QString workplaceTitle() const;
  QString accountLine() const;
  QString versionText() const;
  Figures figures() const { return figures_; }
  QString totalSales() const { return figureText(sales_.grossSum); }
  QString tips() const { return figureText(sales_.tipsSum); }
  QString lastOrder() const { return figureText(sales_.lastOrderSum); }
  bool cashDiscountShown() const { return cashDiscountShown_; }
  // Empty while the report loads (the row shows a spinner).
  QString cashDiscountSaving() const { return cashDiscountSaving_; }
  ClockView clockView() const { return clockView_; }

  // What the clock area shows for a clock-time state: nothing until it has
  // loaded, the clock in for an employee not clocked in, the close batch
  // for one who is, at a sales point or workplace only.
  static ClockView clockViewOf(const ClockTimeState& state, bool atWorkplace);

  Q_INVOKABLE void setWindow(double width, double height);
  Q_INVOKABLE void activate(int row);
  // A drop of the tile `droppedKey` carries on the cell at `targetRow`.
  Q_INVOKABLE void drop(int targetRow, const QString& droppedKey);
  Q_INVOKABLE void clockIn();
  Q_INVOKABLE void closeBatch();
  Q_INVOKABLE void lock();
  Q_INVOKABLE void help();

  // The actions themselves; each completes when it has (tests await them).
  QCoro::Task<> run(int row);
  QCoro::Task<> closeBatchFlow();
  QCoro::Task<> lockFlow();
  // The figures and the installed apps, read once as the page opens.
  QCoro::Task<> loadFigures();
  QCoro::Task<> loadApps();

 signals:
  void tilesChanged();
  void layoutChanged();
  void figuresChanged();
  void cashDiscountChanged();
  void clockChanged();

 private:
  QString figureText(double value) const;
  void showButtons(const DravonButtonState& state);
  void showClock(const ClockTimeState& state);
  void rebuildTiles();

  Facts facts_;
  Services services_;
  // Cleared as the page goes, so that an action finishing later leaves it be.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Subscription buttonsSub_;
  Subscription clockSub_;
  std::optional<QStringList> keys_;
  bool dragEnabled_ = false;
  std::vector<LocalInstalledApp> apps_;
  std::vector<DravonHomeTileRow> tileList_;
  RecordListModel<DravonHomeTileRow> tileRows_;
  bool tilesLoaded_ = false;
  bool portrait_ = false;
  Figures figures_ = Figures::Loading;
  DravonSalesFigures sales_;
  bool cashDiscountShown_ = false;
  QString cashDiscountSaving_;
  ClockView clockView_ = ClockView::Hidden;
};
