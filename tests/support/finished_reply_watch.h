#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include <vector>

// Every network reply that finishes while the watch lives, whichever access
// manager of this thread made it (caught through the managers' children, so
// a manager kept private to its code is seen too), as a guarded pointer: a coroutine resumed from a reply's
// finished signal must leave the reply alive (Qt still uses it once the
// signal returns) and let it go when the event loop runs again.
class FinishedReplyWatch : public QObject {
 public:
  FinishedReplyWatch() { QCoreApplication::instance()->installEventFilter(this); }
  ~FinishedReplyWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

  std::vector<QPointer<QNetworkReply>> replies;

  // Each reply seen so far still exists.
  bool allAlive() const {
    for (const QPointer<QNetworkReply>& reply : replies)
      if (reply.isNull()) return false;
    return !replies.empty();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* manager = qobject_cast<QNetworkAccessManager*>(watched);
    if (event->type() == QEvent::ChildAdded && manager && !managers_.contains(manager)) {
      managers_ << manager;
      QObject::connect(manager, &QNetworkAccessManager::finished, this,
                       [this](QNetworkReply* reply) { replies.emplace_back(reply); });
    }
    return false;
  }

 private:
  QList<QPointer<QNetworkAccessManager>> managers_;
};
