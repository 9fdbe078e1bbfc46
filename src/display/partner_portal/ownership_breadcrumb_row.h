#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

// The row of an ownership breadcrumb. Its crumbs are the children that
// carry a `crumbIndex` (owner 1, separator, owner 2, ..., last owner, overflow
// marker); it places them by layoutBreadcrumb in its width and hides the rest.
class OwnershipBreadcrumbRow : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit OwnershipBreadcrumbRow(QQuickItem* parent = nullptr);

  // Places the crumbs now (also done whenever the width or a crumb changes).
  Q_INVOKABLE void relayout();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  std::vector<QQuickItem*> crumbs() const;
  void scheduleRelayout();
  bool pending_ = false;
};
