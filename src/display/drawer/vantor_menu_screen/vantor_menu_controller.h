#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "display/drawer/drawer_controller.h"
#include "display/drawer/drawer_entry_row.h"
#include "display/drawer/vantor_menu_screen/vantor_menu_tiles.h"
#include "ui_kit/record_list_model.h"

// The Vantor menu ("/tovel-menu"), the Tovel edition's main menu: "Switch
// user", the "Mode" tiles that the employee's rights, the clock gate and
// the workplace allow, and the "Setup" tile of the display options.
//
// Lives while its page is shown; the shell makes one for each showing.
class VantorMenuController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the Vantor menu")
  // Rows of DrawerEntryRow: the mode tiles and the setup tiles.
  Q_PROPERTY(QAbstractItemModel* modeTiles READ modeTiles CONSTANT)
  Q_PROPERTY(QAbstractItemModel* setupTiles READ setupTiles CONSTANT)
  Q_PROPERTY(int modeColumns READ modeColumns NOTIFY layoutChanged)
  Q_PROPERTY(int setupColumns READ setupColumns NOTIFY layoutChanged)
  Q_PROPERTY(bool compact READ compact NOTIFY layoutChanged)
  // The header: the name, the second line, the account and the workplace.
  Q_PROPERTY(QString headerName READ headerName NOTIFY headerChanged)
  Q_PROPERTY(QString headerSecond READ headerSecond NOTIFY headerChanged)
  Q_PROPERTY(QString accountText READ accountText CONSTANT)
  Q_PROPERTY(QString workplaceText READ workplaceText CONSTANT)
  // The header's server and client indicators.
  Q_PROPERTY(bool isServer READ isServer CONSTANT)
  Q_PROPERTY(bool isClient READ isClient CONSTANT)
  // The work-mode part: the "KIOSK" button, unless it was given in its
  // signed-in form or the kiosk may not start from here.
  Q_PROPERTY(bool showKiosk READ showKiosk NOTIFY kioskChanged)

 public:
  // What the menu reads each time it builds, and its header's facts.
  struct Facts {
    std::function<VantorMenuConditions()> conditions;
    bool headerFlag = false;
    // The work-mode part came in its signed-in form, which shows no
    // "KIOSK" button (the Kiosk tile stands for it there).
    bool workModeSignedIn = false;
    bool isServer = false;
    bool isClient = false;
    std::optional<QString> fullName;
    // The id of the employee's position; the header shows its name.
    std::optional<QString> positionId;
    std::optional<QString> workplace;
    QString login;
  };
  struct Services {
    // The drawer's ports: the navigator, the access PIN, the last screen,
    // the work mode and the update link.
    DrawerController::Services drawer;
    // Tells the PIN machine to start again.
    std::function<void()> pinReset;
    // Stops the delivery board's refresh and goes back to the PIN screen.
    std::function<void()> switchUser;
    // The name of the position with this id, or none when no live one has it.
    std::function<QCoro::Task<std::optional<QString>>(QString positionId)> positionName;
  };

  VantorMenuController(Facts facts, Services services, bool fromLogin, QObject* parent = nullptr);

  QAbstractItemModel* modeTiles() { return &modeRows_; }
  QAbstractItemModel* setupTiles() { return &setupRows_; }
  const std::vector<VantorMenuTile>& shownModeTiles() const { return mode_; }
  const std::vector<VantorMenuTile>& shownSetupTiles() const { return setup_; }
  int modeColumns() const { return VantorMenuRules::modeColumns(vantorMobile_); }
  int setupColumns() const { return VantorMenuRules::setupColumns(vantorMobile_); }
  bool compact() const { return velmarMobile_; }
  QString headerName() const { return header_.first; }
  QString headerSecond() const { return header_.second; }
  QString accountText() const;
  QString workplaceText() const;
  bool isServer() const { return facts_.isServer; }
  bool isClient() const { return facts_.isClient; }
  bool showKiosk() const { return !facts_.workModeSignedIn && kioskMayStart_; }

  // Each build: the lists afresh from the rights, the clock gate and the workplace.
  Q_INVOKABLE void rebuild();
  Q_INVOKABLE void setWindow(double width, double height);
  Q_INVOKABLE void activate(int row);
  Q_INVOKABLE void openSetup(int row);
  Q_INVOKABLE void switchUser();
  // The work-mode part's "KIOSK": the kiosk start action.
  Q_INVOKABLE void startKiosk();
  // Reads the name of the employee's position for the header.
  QCoro::Task<> loadPosition();

  // The tile's action; completes when it has (tests await it).
  QCoro::Task<> run(VantorMenuTile tile);
  // The kiosk start action, shared by the "Kiosk" tile and "KIOSK".
  QCoro::Task<> kiosk();

 signals:
  void layoutChanged();
  void headerChanged();
  void kioskChanged();

 private:
  Facts facts_;
  Services services_;
  bool fromLogin_ = false;
  bool vantorMobile_ = false;
  bool velmarMobile_ = false;
  std::pair<QString, QString> header_;
  bool kioskMayStart_ = false;
  std::vector<VantorMenuTile> mode_;
  std::vector<VantorMenuTile> setup_;
  RecordListModel<DrawerEntryRow> modeRows_;
  RecordListModel<DrawerEntryRow> setupRows_;
};
