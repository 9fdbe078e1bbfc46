#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

#include <optional>

#include "ui_kit/theme/velmar_theme_data.h"

// Text sizes of the Dravon and Yorv screens by the window's width: narrow
// (below 700), middle (700 up to 1400) and wide (1400 on).
namespace DravonResponsiveUtils {
// 14, 17 and 20; a custom size S gives S x 0.8, S x 0.9 and S.
double getResponsiveFontSize(double screenWidth, std::optional<double> customFontSize = std::nullopt);
}  // namespace DravonResponsiveUtils

// The white theme the Yorv edition's own pages wear (the register's more
// menus and product detail, the clock-time, transactions, display-settings,
// table-guests and help pages). It is built at its first use and kept for
// the run: its kit extensions are those of the brightness of that first use.
namespace YorvUIConstants {
const VelmarThemeData& dravonThemeData(bool lightAtFirstUse);
void resetForTests();
}  // namespace YorvUIConstants

// The Dravon theme for QML, as the singleton DravonTheme: the kept theme,
// built with the interface brightness of its first read, and its roles.
class DravonTheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(VelmarThemeData theme READ theme CONSTANT)
  Q_PROPERTY(QColor background READ background CONSTANT)
  Q_PROPERTY(QColor appBar READ appBar CONSTANT)
  Q_PROPERTY(QColor text READ text CONSTANT)
  Q_PROPERTY(QColor hint READ hint CONSTANT)
  Q_PROPERTY(QColor primary READ primary CONSTANT)
  Q_PROPERTY(QColor divider READ divider CONSTANT)
  // Popup menus and dialogs.
  Q_PROPERTY(QColor popup READ popup CONSTANT)

 public:
  explicit DravonTheme(QObject* parent = nullptr) : QObject(parent) {}
  const VelmarThemeData& theme() const;
  QColor background() const { return theme().scaffoldBackground; }
  QColor appBar() const { return theme().appBarBackground; }
  QColor text() const { return theme().appBarForeground; }
  QColor hint() const { return theme().hintColor; }
  QColor primary() const { return theme().primaryColor; }
  QColor divider() const { return theme().dividerColor; }
  QColor popup() const { return theme().canvasColor; }
};

// The font-size rule for QML, as the singleton DravonSizes.
class DravonSizes : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit DravonSizes(QObject* parent = nullptr) : QObject(parent) {}
  // A custom size of 0 or less asks the plain size.
  Q_INVOKABLE double fontSize(double screenWidth, double customFontSize = 0) const {
    return DravonResponsiveUtils::getResponsiveFontSize(
        screenWidth, customFontSize > 0 ? std::optional<double>(customFontSize) : std::nullopt);
  }
};
