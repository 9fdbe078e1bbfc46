import QtQuick
import Velmar.UiKit

// A text in one of the kit's styles: size, weight, spacing and line height
// from the style, colour from the style unless given.
Text {
    property velmarTextStyle textStyle: KitTheme.text.bodyMedium

    textFormat: Text.PlainText
    font: textStyle.font
    color: textStyle.color
    lineHeightMode: textStyle.lineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: textStyle.lineHeight > 0 ? textStyle.lineHeight : 1
    elide: textStyle.ellipsis ? Text.ElideRight : Text.ElideNone
}
