#pragma once

#include <QString>
#include <QStringView>

// The icon set the screens draw their named icons with: Material Icons, from
// Debian's fonts-material-design-icons-iconfont, embedded in the kit. An icon
// is asked for by its name in the set ("room_service"), or by the picture
// path the screens' tables give ("assets/images/icons/reserve.svg"), which
// stands for the icon of the same meaning.
namespace KitIconSet {

inline const QString kFamily = QStringLiteral("Material Icons");

// The icon's code point; 0 for a name the set does not have.
char32_t codePoint(QStringView name);
// The icon as text in kFamily; "" for a name the set does not have.
QString glyph(QStringView name);
// The set's icon for a picture path; "" for a path that stands for none.
QString nameOfAsset(QStringView asset);
// Every picture path that stands for an icon, for the checks that each has one.
const QStringList& assets();

}  // namespace KitIconSet
