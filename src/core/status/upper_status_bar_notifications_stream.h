#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

enum class StatusBarNotificationType { delivery };

// One notification of the card at the top of the window.
struct StatusBarNotification {
  QString title;
  QString body;
  std::function<void()> onTap;
  StatusBarNotificationType type = StatusBarNotificationType::delivery;
};

// The card at the top of every screen: at most one at a time, a newer
// notification replacing the older one. A card has no time-out; it goes when
// tapped (after its action ran once), closed or swiped away.
class UpperStatusBarNotificationsStream : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(bool closing READ closing NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString body READ body NOTIFY changed)
  Q_PROPERTY(int revision READ revision NOTIFY changed)

 public:
  // The card's slide and fade, played backwards before a close.
  static constexpr qint64 kAnimationMs = 250;

  static UpperStatusBarNotificationsStream& instance();

  // None removes the card.
  void showNotification(std::optional<StatusBarNotification> notification);

  // A tap runs the action, then removes the card.
  Q_INVOKABLE void tap();
  // The close button: the card animates out, then goes.
  Q_INVOKABLE void closeAnimated();
  // A swipe removes it at once.
  Q_INVOKABLE void hide();

  bool shown() const { return current_.has_value(); }
  bool closing() const { return closing_; }
  QString title() const { return current_ ? current_->title : QString(); }
  QString body() const { return current_ ? current_->body : QString(); }
  // Counts the cards shown, so that a new card plays its animation anew.
  int revision() const { return revision_; }

  void resetForTests();

 Q_SIGNALS:
  void changed();

 private:
  UpperStatusBarNotificationsStream() = default;

  std::optional<StatusBarNotification> current_;
  bool closing_ = false;
  int revision_ = 0;
};

// Whether the status bar's update badge may open its address. Cleared for
// good once the kiosk mode has been entered: a customer must not reach a
// browser from the kiosk.
class UpdateBadgeGate {
 public:
  static bool allowed();
  static void kioskEntered();
  static void resetForTests();
};
