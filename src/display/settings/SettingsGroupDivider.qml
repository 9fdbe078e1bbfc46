import QtQuick
import Velmar.UiKit

// A group heading of a settings page.
Text {
    property string title

    textFormat: Text.PlainText
    text: title
    font: KitTheme.text.titleMedium.font
    color: KitTheme.colors.onSurface
    topPadding: 16
    bottomPadding: 8
}
