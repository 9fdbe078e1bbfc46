import QtQuick
import Velmar.UiKit

// One finishing key of the order page: 48 high, a glyph and an optional
// label; a disabled key is dimmed and ignores taps.
Rectangle {
    id: key

    property string glyph
    property string label
    property bool showLabel: true
    property color ground: KitTheme.colors.surface
    property color ink: KitTheme.colors.onSurface

    signal tapped()

    height: 48
    width: content.implicitWidth + 24
    radius: 10
    color: tap.pressed ? Qt.darker(key.ground, 1.1) : key.ground
    border.width: 1
    border.color: KitTheme.screenColors.hairline
    opacity: key.enabled ? 1 : 0.45

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4

        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: key.glyph
            font.pixelSize: 20
            color: key.ink
        }
        Text {
            objectName: key.objectName + "Label"
            visible: key.showLabel
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: key.label
            font.pixelSize: 13
            font.bold: true
            color: key.ink
        }
    }
    TapHandler {
        id: tap
        enabled: key.enabled
        onTapped: key.tapped()
    }
}
