#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

class VelmarAmbientColorScheme;

// The kinds of the application's own button, in the order QML passes them.
enum class CustomButtonType {
  elevatedPrimary,
  elevatedSecondary,
  elevatedDanger,
  fabPrimaryBig,
  fabPrimarySmall,
  fabSecondaryBig,
  blueRegisterButton,
};

// The round keys' icon size class.
enum class CustomButtonSize { big, small };

// What a CustomButton of one kind draws: an elevated button or a pad key,
// its colours, its box and how its label wraps.
class CustomButtonLook {
  Q_GADGET
  QML_VALUE_TYPE(customButtonLook)
  Q_PROPERTY(bool key MEMBER key CONSTANT)
  Q_PROPERTY(QColor background MEMBER background CONSTANT)
  Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
  Q_PROPERTY(double width MEMBER width CONSTANT)
  Q_PROPERTY(double height MEMBER height CONSTANT)
  Q_PROPERTY(double maxWidth MEMBER maxWidth CONSTANT)
  Q_PROPERTY(double radius MEMBER radius CONSTANT)
  Q_PROPERTY(bool fillsScreenWidth MEMBER fillsScreenWidth CONSTANT)
  Q_PROPERTY(int maxLines MEMBER maxLines CONSTANT)
  Q_PROPERTY(bool smallLabel MEMBER smallLabel CONSTANT)
  Q_PROPERTY(double iconSize MEMBER iconSize CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(bool acceptsTaps MEMBER acceptsTaps CONSTANT)

 public:
  struct Params {
    CustomButtonType type = CustomButtonType::elevatedPrimary;
    bool enabled = true;
    std::optional<QColor> background;
    std::optional<QColor> textColor;
    std::optional<double> width;
    std::optional<double> height;
    QString label;
  };

  static CustomButtonLook of(const Params& params, const VelmarAmbientColorScheme& scheme);
  static CustomButtonSize sizeOf(CustomButtonType type);

  bool key = false;
  QColor background;
  QColor foreground;
  // Negative: the button sizes to its label.
  double width = -1;
  double height = 40;
  double maxWidth = -1;
  double radius = 20;
  bool fillsScreenWidth = false;
  int maxLines = 1;
  // Keys draw their label in the title-small style instead of title-large.
  bool smallLabel = false;
  double iconSize = 0;
  // The label as drawn: elevated kinds in upper case.
  QString label;
  // A button switched off takes neither a tap nor a long press, so no
  // caller can reach a refused action through it.
  bool acceptsTaps = true;
};
