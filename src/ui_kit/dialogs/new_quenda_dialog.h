#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The second edition's message and choice dialog, raised through the dialog
// host. Two presentations:
// - alert (`isAlert` true): a centred alert with the title, the text and one
//   action per entry; with no entries it shows one "OK" that closes it;
// - card (`isAlert` false): a light grey card 360 wide, the title, the text
//   and one full-width button per entry; no entries, no buttons.
// The entries keep the order they were given in. A tap runs its entry and
// does not close the dialog: an entry that means to close it calls close()
// on the dialog it is handed (`closing()` builds such an entry). A tap
// beside the dialog closes it when `barrierDismissible` (by default a card
// is, an alert is not).
class NewQuendaDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString text READ text CONSTANT)
  Q_PROPERTY(bool hasText READ hasText CONSTANT)
  Q_PROPERTY(bool isAlert READ isAlert CONSTANT)
  // The labels drawn, in order; an alert without entries has its "OK".
  Q_PROPERTY(QStringList labels READ labels CONSTANT)

 public:
  struct Action {
    QString label;
    std::function<void(NewQuendaDialog&)> run;
  };
  // An entry that closes the dialog and then runs `then` (may be empty).
  static Action closing(QString label, std::function<void()> then = {});

  NewQuendaDialog(QString title, std::optional<QString> text, QList<Action> actions, bool isAlert,
                  std::optional<bool> barrierDismissible = std::nullopt, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QString text() const { return text_.value_or(QString()); }
  bool hasText() const { return text_.has_value(); }
  bool isAlert() const { return isAlert_; }
  bool barrierDismissible() const { return barrierDismissible_; }
  QStringList labels() const;

  // Runs the entry at `index` (the alert's own "OK" closes it).
  Q_INVOKABLE void trigger(int index);
  // A tap beside the dialog.
  Q_INVOKABLE void tapOutside();

 private:
  QString title_;
  std::optional<QString> text_;
  QList<Action> actions_;
  bool isAlert_ = false;
  bool barrierDismissible_ = false;
};
