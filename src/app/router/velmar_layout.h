#pragma once

#include <QObject>

// Layout classes by window width in logical pixels.
enum class VelmarLayout { compact, medium, expanded, large, xLarge };

// Up to 599 compact, up to 839 medium, up to 1199 expanded, up to 1599
// large, wider xLarge.
VelmarLayout layoutForWidth(double width);
// Expanded and wider: sections show their list beside the open page.
bool isWideLayout(VelmarLayout layout);

// The current layout class of the window; the router re-runs its layout
// guards when it changes.
class VelmarLayoutNotifier : public QObject {
  Q_OBJECT
  Q_PROPERTY(int layout READ layoutIndex NOTIFY layoutChanged)

 public:
  explicit VelmarLayoutNotifier(QObject* parent = nullptr) : QObject(parent) {}

  VelmarLayout value() const { return value_; }
  int layoutIndex() const { return static_cast<int>(value_); }
  Q_INVOKABLE void updateLayout(double width);

 signals:
  void layoutChanged();

 private:
  VelmarLayout value_ = VelmarLayout::compact;  // the class of a zero-width window
};
