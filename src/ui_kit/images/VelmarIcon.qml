import QtQuick
import Velmar.UiKit

// One glyph of the kit's icon font, addressed by its code point.
Text {
    property int codePoint: 0
    property real size: 24

    textFormat: Text.PlainText
    text: codePoint > 0 ? String.fromCodePoint(codePoint) : ""
    font.family: KitTheme.iconFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
