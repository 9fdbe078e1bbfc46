#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One colour the picker offers.
struct ColorSwatchRow {
  Q_GADGET
  Q_PROPERTY(QColor colour MEMBER colour)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QColor colour;
  bool selected = false;

  bool operator==(const ColorSwatchRow&) const = default;
};

// The colour editor: the colour as "#RRGGBB" in a text field and a picker
// of two palettes, the primary colours and black and white. Typing makes
// the text what was typed, in upper case and unchecked; a pick writes the
// picked colour's text; the clear button gives "#FFFFFF" and puts the
// picker back on the colour it opened with. Save closes, then hands the
// text on; Cancel and a tap beside it only close.
class ColorEditDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(int palette READ palette NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* swatches READ swatches CONSTANT)

 public:
  enum Palette { Primary = 0, BlackAndWhite = 1 };
  Q_ENUM(Palette)

  // Without a colour it opens on the standard blue.
  ColorEditDialog(QString title, std::optional<QColor> start, std::function<void(QString)> saved,
                  QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { cancel(); }

  QString title() const { return title_; }
  QString text() const { return text_; }
  int palette() const { return palette_; }
  QAbstractItemModel* swatches() { return &swatches_; }
  const std::vector<ColorSwatchRow>& swatchRows() const { return swatches_.records(); }

  // "#" and the upper-case red, green and blue digits.
  static QString hexOf(const QColor& colour);

  Q_INVOKABLE void type(const QString& typed);
  Q_INVOKABLE void showPalette(int palette);
  Q_INVOKABLE void pick(int index);
  Q_INVOKABLE void clear();
  Q_INVOKABLE void save();
  Q_INVOKABLE void cancel();

 signals:
  void changed();

 private:
  void showSwatches();

  QString title_;
  QColor start_;
  QColor chosen_;  // the picker's colour
  QString text_;
  int palette_ = Primary;
  std::function<void(QString)> saved_;
  RecordListModel<ColorSwatchRow> swatches_;
};
