#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

// Keeps what lies under a dialog, key pad, sheet or popup from taking a tap
// while it holds: the covered item is disabled, so neither it nor anything
// in it, pointer handlers included, is offered a press, a release or a
// touch. A press that an item of the dialog accepted still reaches the
// pointer handlers of the items below it (they take passive grabs), so a
// menu tile under a key pad would add itself on the release; a disabled
// subtree is not offered the press at all.
//
// Covers count: an item stays covered until every cover over it lets go, so
// a popup opened from a sheet, or a dialog raised over a popup, does not
// hand the page back early.
//
// An overlay drawn inside its screen (a sheet or selector over the page)
// cannot disable the screen that holds it: with `beside` it covers
// everything of the screen but the branch that leads to it.
class KitTapCover : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // What is covered; with `page`, the topmost item of the window's content
  // that holds it (the screen itself) is covered instead.
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY changed)
  Q_PROPERTY(bool page READ page WRITE setPage NOTIFY changed)
  Q_PROPERTY(bool beside READ beside WRITE setBeside NOTIFY changed)
  Q_PROPERTY(bool holding READ holding WRITE setHolding NOTIFY changed)

 public:
  explicit KitTapCover(QObject* parent = nullptr) : QObject(parent) {}
  ~KitTapCover() override;

  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);
  bool page() const { return page_; }
  void setPage(bool page);
  bool beside() const { return beside_; }
  void setBeside(bool beside);
  bool holding() const { return holding_; }
  void setHolding(bool holding);

  // How many covers hold `item` now.
  static int holdersOf(const QQuickItem* item);

 signals:
  void changed();

 private:
  QList<QQuickItem*> coveredNow() const;
  void setFlag(bool& flag, bool value);
  void follow();

  QPointer<QQuickItem> target_;
  bool page_ = false;
  bool beside_ = false;
  bool holding_ = false;
  // The items this cover holds now.
  QList<QPointer<QQuickItem>> held_;
};
