#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"

class AccessPinPort;
class Navigator;

// The kiosk's start screen ("/kioskNewStart"): the full-screen picture a
// customer touches to start, the scanner that starts with a code, and the
// hidden corner where staff leave kiosk mode with the exit PIN.
//
// Made by the route table for each showing of the page; the state machine
// is the application's one.
class KioskStartController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the route table for the kiosk start page")
  Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY optionsChanged)
  Q_PROPERTY(QString loadingFamily READ loadingFamily NOTIFY optionsChanged)
  Q_PROPERTY(double loadingSize READ loadingSize NOTIFY optionsChanged)
  Q_PROPERTY(QString typedText READ typedText NOTIFY typedTextChanged)

 public:
  struct Services {
    std::shared_ptr<KioskMenuSelectedBloc> bloc;
    Navigator* navigator = nullptr;
    AccessPinPort* accessPin = nullptr;
    // The window layer: full screen on, off, and the kiosk-mode stop.
    std::function<void(QObject* window)> enterFullScreen;
    std::function<void(QObject* window)> leaveFullScreen;
    std::function<void()> stopKioskMode;
    // On while a guest faces the terminal: the staff's notices (printer
    // retries, failed calls) stay off the screen.
    std::function<void(bool guestFacing)> guestFacing;
    // This workplace's "app.language", none when unset.
    std::function<QCoro::Task<std::optional<QString>>()> workplaceLanguage;
    // The terminal's own default language, taken back on leaving kiosk
    // mode when the workplace names none.
    std::function<QString()> terminalLanguage;
    std::function<QCoro::Task<>(QString locale)> setLocale;
    std::function<void(QString key, QString value)> writePreference;
    std::function<void()> disableUpdateLink;
    // Fetches pictures into the image cache ahead of use.
    std::function<void(QStringList addresses)> prefetch;
  };

  explicit KioskStartController(Services services, QObject* parent = nullptr);
  ~KioskStartController() override;

  QString imageUrl() const;
  QString loadingFamily() const;
  double loadingSize() const;
  QString typedText() const { return typed_; }
  QString currencySymbol() const { return currencySymbol_; }

  // After the first frame, with the page's window.
  Q_INVOKABLE void shown(QObject* window);
  // Every build: no session runs out while the start screen shows.
  Q_INVOKABLE void built();
  // A key from the keyboard or scanner (Qt's key code and text).
  Q_INVOKABLE void keyEvent(bool down, int key, const QString& text);
  // A touch on the picture.
  Q_INVOKABLE void touched();
  // A touch in the hidden top-left corner.
  Q_INVOKABLE void exitTouched();

  // Discards the last session and loads the options again: as the page
  // opens and whenever it is the top page again.
  void openingSteps();
  // Completes when the menu page it opened has gone again.
  QCoro::Task<> openMenu(bool newSession);
  QCoro::Task<> leaveKiosk();

  // The pictures a loaded menu shows, in the order they are fetched.
  static QStringList picturesOf(const KioskMenuLoadedState& state);

 signals:
  void optionsChanged();
  void typedTextChanged();

 private:
  void onState(const KioskMenuState& state);

  Services services_;
  Subscription watching_;
  QObject* window_ = nullptr;
  QString typed_;
  QString currencySymbol_ = QStringLiteral("$");
  bool menuOpen_ = false;
  bool exiting_ = false;
};
