#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include "ui_kit/styles/velmar_button_style.h"
#include "ui_kit/styles/velmar_selection_style.h"
#include "ui_kit/theme/velmar_screen_colors.h"
#include "ui_kit/theme/velmar_theme_data.h"

class QJSEngine;
class QQmlEngine;
class UiAppearance;

// The kit's theme in QML, as the singleton KitTheme: the kit theme for the
// current brightness, the application's root theme, and the kit's decisions
// (colours by state, sizes by preset), so the QML components only bind.
class KitTheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool light READ light WRITE setLight NOTIFY themeChanged)
  Q_PROPERTY(VelmarThemeData theme READ theme NOTIFY themeChanged)
  Q_PROPERTY(VelmarThemeData appTheme READ appTheme NOTIFY themeChanged)
  Q_PROPERTY(VelmarThemeData lightTheme READ lightTheme CONSTANT)
  Q_PROPERTY(VelmarColorScheme colors READ colors NOTIFY themeChanged)
  Q_PROPERTY(VelmarTextTheme text READ text NOTIFY themeChanged)
  Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
  // The icon set's family (KitIconSet), registered before it is read.
  Q_PROPERTY(QString iconSetFamily READ iconSetFamily CONSTANT)
  // The second edition draws captions and small inputs in black.
  Q_PROPERTY(bool quendaEdition READ quendaEdition NOTIFY themeChanged)
  // Bindings that ask a decision pass it, so that they re-run on a theme change:
  //   color: KitTheme.listTileBackground(selected, KitTheme.revision)
  Q_PROPERTY(int revision READ revision NOTIFY themeChanged)
  // --- Colour roles of screens beyond the kit's scheme, in the edition's family and the brightness ---
  Q_PROPERTY(VelmarScreenColors screenColors READ screenColors NOTIFY themeChanged)
  // The same in the light brightness, for pages drawn light whatever it is.
  Q_PROPERTY(VelmarScreenColors lightScreenColors READ lightScreenColors CONSTANT)

 public:
  static KitTheme& instance();
  static KitTheme* create(QQmlEngine* engine, QJSEngine* js);

  bool light() const { return light_; }
  void setLight(bool light);
  // Follows the interface state from now on.
  void follow(UiAppearance* appearance);
  // A page drawn in the dark theme whatever the brightness (the settings of
  // an edition that always shows them dark) holds it while it shows; the
  // brightness returns when the last hold is released.
  Q_INVOKABLE void holdDark();
  Q_INVOKABLE void releaseDark();

  const VelmarThemeData& theme() const { return theme_; }
  const VelmarThemeData& appTheme() const { return appTheme_; }
  const VelmarThemeData& lightTheme() const { return lightTheme_; }
  VelmarColorScheme colors() const { return theme_.kitColors; }
  VelmarTextTheme text() const { return theme_.kitText; }
  QString iconFamily() const;
  QString iconSetFamily() const;
  // An icon of the set as text in iconSetFamily: by its name, or by the
  // picture path that stands for it; "" for none.
  Q_INVOKABLE QString iconGlyph(const QString& name) const;
  Q_INVOKABLE QString assetGlyph(const QString& asset) const;
  bool quendaEdition() const { return quendaEdition_; }
  int revision() const { return revision_; }
  const VelmarScreenColors& screenColors() const { return screenColors_; }
  VelmarScreenColors lightScreenColors() const { return VelmarScreenColors::light(); }

  // Variants, types and sizes as the kit declares them, passed as numbers.
  Q_INVOKABLE VelmarButtonStyle buttonStyle(int variant, double height, double paddingHorizontal,
                                            double paddingVertical, int tipsSize, bool disabled,
                                            bool selected, bool pressed, bool hovered,
                                            int revision = 0) const;
  // xxSmall 0, small 1, medium 2, custom 3 (negative answers: the caller's).
  Q_INVOKABLE double buttonPresetHeight(int preset) const;
  Q_INVOKABLE double buttonPresetPaddingHorizontal(int preset) const;
  Q_INVOKABLE double buttonPresetPaddingVertical(int preset) const;
  Q_INVOKABLE QColor tipsContentColor(bool disabled, bool selected, bool pressed, bool hovered,
                                      int revision = 0) const;
  Q_INVOKABLE VelmarButtonStyle iconButtonStyle(int type, bool disabled, bool selected, bool pressed,
                                                bool hovered, const QColor& background,
                                                const QColor& selectedOrHovered, int revision = 0) const;
  Q_INVOKABLE VelmarButtonStyle squareButtonStyle(int type, double side, bool pressed, bool hovered,
                                                  int revision = 0) const;
  Q_INVOKABLE VelmarSelectionStyle switchColors(bool selected, bool disabled, bool pressed,
                                                int revision = 0) const;
  Q_INVOKABLE VelmarSelectionStyle checkboxColors(bool selected, bool disabled, bool pressed, bool hovered,
                                                  int revision = 0) const;
  // 0 unchecked, 1 checked, 2 mixed.
  Q_INVOKABLE int nextCheckboxValue(int value, bool tristate) const;
  Q_INVOKABLE double listTileMinHeight(bool hasSubtitle) const;
  Q_INVOKABLE QColor listTileBackground(bool selected, int revision = 0) const;
  // The text colour for a face drawn on the dark ground (a plan's object,
  // a table's strip): the ground's text colour on a dark face, the ground's
  // own colour on a light one.
  Q_INVOKABLE QColor inkOnDarkGround(const QColor& face) const;
  // Whether such a face counts as dark (then the ground's text reads on it).
  Q_INVOKABLE bool darkFace(const QColor& face) const;
  // The luminance of a colour as the eye weighs it (0 black, 1 white), and
  // the contrast of two colours by it (1 to 21).
  static double relativeLuminance(const QColor& colour);
  static double contrastRatio(const QColor& a, const QColor& b);
  Q_INVOKABLE double appBarHeight(int size) const;
  Q_INVOKABLE VelmarTextStyle appBarTitleStyle(int size, int revision = 0) const;
  // 0 the given view, 1 menu, 2 back, 3 none.
  Q_INVOKABLE int appBarLeading(bool hasLeadingView, bool automaticLeading, bool pageHasDrawer,
                                bool routeCanPop) const;
  // [{text, highlighted}] of `text` at the matches of `pattern` (case-insensitive).
  Q_INVOKABLE QVariantList highlightSpans(const QString& text, const QString& pattern) const;
  // The regular expression that finds typed text literally.
  Q_INVOKABLE QString literalPattern(const QString& typed) const;
  Q_INVOKABLE QVariantList tableColumnKeys(const QVariantList& columns) const;
  Q_INVOKABLE QVariantList tableColumnWidths(const QVariantList& columns, double total,
                                             double separator) const;
  Q_INVOKABLE QString fieldCaptionText(int form, const QString& caption) const;
  Q_INVOKABLE double fieldCaptionLeftPadding(int form) const;
  Q_INVOKABLE double fieldCaptionRightPadding(int form) const;
  Q_INVOKABLE bool fieldCaptionElides(int form) const;

 signals:
  void themeChanged();

 private:
  KitTheme();
  void rebuild();

  bool light_ = true;
  bool chosenLight_ = true;  // the brightness without holds, when nothing is followed
  int darkHolds_ = 0;
  bool quendaEdition_ = false;
  int revision_ = 0;
  QPointer<UiAppearance> appearance_;
  VelmarThemeData theme_;
  VelmarThemeData appTheme_;
  VelmarThemeData lightTheme_;
  VelmarScreenColors screenColors_;
};
