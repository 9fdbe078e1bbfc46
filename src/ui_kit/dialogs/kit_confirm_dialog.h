#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// A question raised through the dialog host: a title, a message and two
// actions. "confirm" closes it and then runs the confirmed action, so that
// what the action raises is not under the question; the other action closes
// it and changes nothing. A tap beside it cancels, closes it without an
// answer or is ignored, as its look says. Whoever follows closed() reads
// the answer from confirmed(); a screen that tells "no" from no answer
// hands an `answered` action, which hears each answer once.
//
// Every edition's question is this one dialog and panel; an edition styles
// it through its look (which answer stands first and which is drawn full,
// red for an answer that destroys, the card's width) and the theme's roles.
class KitConfirmDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString message READ message CONSTANT)
  Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
  Q_PROPERTY(QString cancelText READ cancelText CONSTANT)
  Q_PROPERTY(Emphasis emphasis READ emphasis CONSTANT)
  Q_PROPERTY(bool cancelFirst READ cancelFirst CONSTANT)
  Q_PROPERTY(double cardWidth READ cardWidth CONSTANT)

 public:
  // The answer drawn full: the confirming one, the cancelling one, or the
  // confirming one in the danger role with both answers as wide.
  enum class Emphasis { Confirm, Cancel, Danger };
  Q_ENUM(Emphasis)
  enum class Beside { Cancels, Closes, Ignored };
  struct Look {
    Emphasis emphasis = Emphasis::Confirm;
    bool cancelFirst = false;
    Beside beside = Beside::Cancels;
    // At most, within the window's margins.
    double cardWidth = 420;
  };

  KitConfirmDialog(QString title, QString message, QString confirmText, QString cancelText,
                   std::function<void()> onConfirmed = {}, QObject* parent = nullptr);
  KitConfirmDialog(QString title, QString message, QString confirmText, QString cancelText, Look look,
                   std::function<void(bool confirmed)> answered, QObject* parent = nullptr);

  QUrl source() const override;
  // The window went: a question that a tap beside cancels is cancelled,
  // any other ends without an answer.
  void dismiss() override;

  QString title() const { return title_; }
  QString message() const { return message_; }
  QString confirmText() const { return confirmText_; }
  QString cancelText() const { return cancelText_; }
  Emphasis emphasis() const { return look_.emphasis; }
  bool cancelFirst() const { return look_.cancelFirst; }
  double cardWidth() const { return look_.cardWidth; }
  Beside beside() const { return look_.beside; }
  bool confirmed() const { return confirmed_; }

  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void tapBeside();

 private:
  QString title_;
  QString message_;
  QString confirmText_;
  QString cancelText_;
  Look look_;
  std::function<void()> onConfirmed_;
  std::function<void(bool)> answered_;
  bool confirmed_ = false;
};
