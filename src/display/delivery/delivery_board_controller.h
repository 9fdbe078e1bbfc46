#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QStringList>

#include <memory>

#include "core/bloc/bloc_base.h"
#include "display/delivery/delivery_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/timed_message.h"

class Navigator;
struct Edition;

// One order card of the board, as the page draws it.
class DeliveryCardRow {
  Q_GADGET
  Q_PROPERTY(QString orderId MEMBER orderId)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString stageText MEMBER stageText)
  Q_PROPERTY(QColor ground MEMBER ground)
  Q_PROPERTY(QColor accent MEMBER accent)
  Q_PROPERTY(QColor actionFrame MEMBER actionFrame)
  Q_PROPERTY(QColor stageColour MEMBER stageColour)
  Q_PROPERTY(QString total MEMBER total)
  Q_PROPERTY(QString orderNumber MEMBER orderNumber)
  Q_PROPERTY(QString paidText MEMBER paidText)
  Q_PROPERTY(bool paid MEMBER paid)
  Q_PROPERTY(QColor paidColour MEMBER paidColour)
  Q_PROPERTY(QString kindText MEMBER kindText)
  Q_PROPERTY(QString timeText MEMBER timeText)
  Q_PROPERTY(QString client MEMBER client)
  Q_PROPERTY(QString phone MEMBER phone)
  Q_PROPERTY(QString address MEMBER address)
  Q_PROPERTY(QString sums MEMBER sums)
  Q_PROPERTY(QString note MEMBER note)
  Q_PROPERTY(QStringList lineTexts MEMBER lineTexts)
  Q_PROPERTY(QStringList lineSums MEMBER lineSums)
  Q_PROPERTY(QStringList buttonLabels MEMBER buttonLabels)
  Q_PROPERTY(QList<QColor> buttonColours MEMBER buttonColours)

 public:
  QString orderId;
  QString title;
  QString stageText;
  QColor ground;  // the card's fill
  QColor accent;  // its rules above and below, and the lines' rule
  // The frame of its Print and Open buttons: the board's grey, or the card's
  // rule colour on a card filled with that grey, where a grey frame vanishes.
  QColor actionFrame;
  QColor stageColour;
  QString total;
  QString orderNumber;
  QString paidText;
  bool paid = false;
  QColor paidColour;
  QString kindText;
  QString timeText;
  QString client;
  QString phone;
  QString address;  // empty for a pickup
  QString sums;
  QString note;
  QStringList lineTexts;
  QStringList lineSums;
  QStringList buttonLabels;
  QList<QColor> buttonColours;

  bool operator==(const DeliveryCardRow&) const = default;
};

// The delivery board page ("/delivery"), one per opening over the
// employee's one delivery engine, which outlives it.
class DeliveryBoardController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the delivery screens")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY cardsChanged)
  Q_PROPERTY(QObject* cards READ cards CONSTANT)
  Q_PROPERTY(bool canReset READ canReset NOTIFY statusChanged)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)
  Q_PROPERTY(Leading leading READ leading CONSTANT)
  // The page draws in the dark theme (the Quenda edition).
  Q_PROPERTY(bool dark READ dark CONSTANT)
  Q_PROPERTY(bool clientsMenu READ clientsMenu CONSTANT)
  // The ink of the card buttons' labels and the grey of their frames on
  // cards of another fill.
  Q_PROPERTY(QColor ink READ ink CONSTANT)
  Q_PROPERTY(QColor frame READ frame CONSTANT)

 public:
  enum class Status { Loading, Ready, NoData };
  Q_ENUM(Status)
  // The app bar's leading button: the side drawer's, a back arrow to the
  // tables, or the Vantor employee menu.
  enum class Leading { Drawer, Back, Menu };
  Q_ENUM(Leading)

  struct Services {
    std::shared_ptr<DeliveryBloc> engine;
    std::shared_ptr<Clock> clock;
    // Formats money as the venue shows it.
    std::function<QString(double)> money;
    std::function<void(const AOrder&)> openOrder;
    Leading leading = Leading::Drawer;
    std::function<void()> leadingTapped;
    bool dark = false;
    // The menu control's client editor; none hides the control.
    std::function<void()> openClients;
    // The stage dialogs and the sort panel rise through it.
    KitDialogHostLookup dialogHost;
    QLocale locale;
  };
  static constexpr qint64 kErrorMs = 4000;

  // The Quenda edition draws the board dark behind a back arrow to the
  // tables; the Vantor menu's editions lead to that menu; the others open
  // the side drawer. Every edition but Quenda, whose tables' menu holds it,
  // opens the client editor from the board's menu control.
  struct Look {
    Leading leading = Leading::Drawer;
    bool dark = false;
    bool clientsMenu = true;
    bool operator==(const Look&) const = default;
  };
  static Look lookOf(const Edition& edition);

  explicit DeliveryBoardController(Services services, QObject* parent = nullptr);
  ~DeliveryBoardController() override;

  Status status() const { return status_; }
  int tab() const { return tab_; }
  void setTab(int tab);
  QObject* cards() { return &cards_; }
  bool canReset() const;
  QString error() const { return error_.text(); }
  Leading leading() const { return services_.leading; }
  bool dark() const { return services_.dark; }
  bool clientsMenu() const { return static_cast<bool>(services_.openClients); }
  QColor ink() const;
  QColor frame() const;

  // A stage button: sends its code, or raises the dialog that asks first.
  Q_INVOKABLE void pressButton(int card, int button);
  Q_INVOKABLE void print(int card);
  Q_INVOKABLE void openOrder(int card);
  Q_INVOKABLE void openSort();
  Q_INVOKABLE void resetSorting();
  Q_INVOKABLE void leadingTapped();
  Q_INVOKABLE void openClients();

  const std::vector<DeliveryCardRow>& cardRows() const { return cards_.records(); }
  DeliveryCardRow cardOf(const AOrder& order) const;

 Q_SIGNALS:
  void statusChanged();
  void cardsChanged();
  void errorChanged();

 private:
  void take(const DeliveryState& state);
  const AOrder* shownOrder(int card) const;
  bool raise(std::shared_ptr<KitOverlayDialog> dialog);

  Services services_;
  RecordListModel<DeliveryCardRow> cards_;
  std::vector<AOrder> shown_;
  Status status_ = Status::Loading;
  int tab_ = 0;
  TimedMessage error_;
  Subscription watching_;
};
