#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/bloc_base.h"
#include "display/table_service/to_go_menu_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinPort;
class Clock;
class ToGoCreateDialog;
class ToGoListDialog;

// The to-go entry of the tables screens with its list of open to-go orders
// and its create dialog, both raised through the dialog host. Made by the
// screen that holds the entry, for as long as it shows it (its dialogs
// close with it); the to-go machine lives for the employee.
class ToGoMenuController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the tables screen")
  Q_PROPERTY(bool acts READ acts NOTIFY entryChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY formChanged)
  Q_PROPERTY(bool listShown READ listShown NOTIFY dialogsChanged)
  Q_PROPERTY(bool createShown READ createShown NOTIFY dialogsChanged)
  Q_PROPERTY(QStringList orderTitles READ orderTitles NOTIFY dialogsChanged)
  Q_PROPERTY(QString nameError READ nameError NOTIFY formChanged)
  Q_PROPERTY(QString phoneError READ phoneError NOTIFY formChanged)
  Q_PROPERTY(QString emailError READ emailError NOTIFY formChanged)
  Q_PROPERTY(QString message READ message NOTIFY formChanged)

 public:
  struct Services {
    std::shared_ptr<ToGoMenuBloc> toGo;
    std::shared_ptr<AccessPinPort> accessPin;
    std::shared_ptr<Clock> clock;
    KitDialogHostLookup dialogHost;
    // The newest time-card state of the employee ("1": working), none until loaded.
    std::function<std::optional<QString>()> clockState;
    std::function<bool()> enabled;
    std::function<QString()> locale;
    // The phone mask in force ("phone_format"; "#" stands for a digit).
    std::function<QString()> phoneMask;
    // Opens the order screen for an open to-go order, or for a new one.
    std::function<void(const DOrder& order)> openOrder;
    std::function<void(const QString& note, const ToGoClient& client)> openNewOrder;
  };

  explicit ToGoMenuController(Services services, QObject* parent = nullptr);
  ~ToGoMenuController() override;

  bool acts() const;
  bool loading() const { return s_.toGo->state().status == ToGoMenuBlocStatus::loading; }
  bool listShown() const;
  bool createShown() const;
  QStringList orderTitles() const;
  QString nameError() const { return s_.toGo->state().nameError.value_or(QString()); }
  QString phoneError() const { return s_.toGo->state().phoneError.value_or(QString()); }
  QString emailError() const { return s_.toGo->state().emailError.value_or(QString()); }
  QString message() const { return message_; }

  // The entry: behind the access PIN of the to-go right, while the employee works.
  Q_INVOKABLE void tap();
  Q_INVOKABLE void chooseOrder(int index);
  Q_INVOKABLE void createNew();
  Q_INVOKABLE void closeList();
  Q_INVOKABLE void closeCreate();
  Q_INVOKABLE void nameEdited(const QString& text);
  Q_INVOKABLE void phoneEdited(const QString& text);
  Q_INVOKABLE void emailEdited(const QString& text);
  Q_INVOKABLE void create();
  // The phone field's text: digits and "+" only, through the phone mask.
  Q_INVOKABLE QString maskedPhone(const QString& text) const;
  // The name field's text after the formatter.
  Q_INVOKABLE QString capitalized(const QString& text) const { return CapitalizeFirstLetterFormatter::format(text); }

  // The clock-time state changed.
  void refreshEntry() { emit entryChanged(); }

 signals:
  void entryChanged();
  void dialogsChanged();
  void formChanged();

 private:
  void show(const ToGoMenuState& state);
  void openList();
  void openCreate();
  void closeDialogs();

  Services s_;
  Subscription watching_;
  std::shared_ptr<ToGoListDialog> list_;
  std::shared_ptr<ToGoCreateDialog> create_;
  QString message_;
};
