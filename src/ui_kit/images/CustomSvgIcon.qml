import QtQuick
import Velmar.UiKit

// A vector icon of the application's assets, 20 by 20 unless sized,
// fitted inside and tinted with the colour when one is given.
SvgIconPainter {
    property var iconWidth
    property var iconHeight

    implicitWidth: iconWidth !== undefined ? iconWidth : 20
    implicitHeight: iconHeight !== undefined ? iconHeight : 20
}
