#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

// What a CustomInkWellButton draws and which of its actions it attaches,
// with the dialog forms Apply and Cancel.
class CustomInkWellLook {
  Q_GADGET
  QML_VALUE_TYPE(customInkWellLook)
  Q_PROPERTY(QColor background MEMBER background CONSTANT)
  Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
  Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
  Q_PROPERTY(double padding MEMBER padding CONSTANT)
  Q_PROPERTY(double height MEMBER height CONSTANT)
  Q_PROPERTY(bool tapsAttached MEMBER tapsAttached CONSTANT)
  Q_PROPERTY(QString textKey MEMBER textKey CONSTANT)
  Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)

 public:
  // In the order QML passes them.
  enum class Form { plain, apply, cancel, makeDefault, print };

  struct Params {
    Form form = Form::plain;
    bool hasTap = false;
    bool disabled = false;
    bool showBorder = false;
    std::optional<QColor> explicitBorder;
    std::optional<QColor> borderColor;
    std::optional<QColor> background;
    bool hasWidth = false;
    std::optional<double> height;
  };

  // `onSurface` colours a shown border the caller left uncoloured.
  static CustomInkWellLook of(const Params& params, const QColor& onSurface);

  QColor background = Qt::transparent;
  QColor borderColor = Qt::transparent;
  double borderWidth = 0;
  double padding = 0;
  // Negative: the button sizes to its face.
  double height = -1;
  // Tap and double tap; a long press is attached whatever the flag.
  bool tapsAttached = true;
  // The message key of the form's face; empty for the plain form.
  QString textKey;
  QColor textColor;
};
