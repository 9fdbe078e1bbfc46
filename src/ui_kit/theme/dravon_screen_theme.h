#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <optional>

// Text sizes of the Dravon and Yorv screens by the window's width: narrow
// (below 700), middle (700 up to 1400) and wide (1400 on).
namespace DravonResponsiveUtils {
// 14, 17 and 20; a custom size S gives S x 0.8, S x 0.9 and S.
double getResponsiveFontSize(double screenWidth, std::optional<double> customFontSize = std::nullopt);
}  // namespace DravonResponsiveUtils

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
