import QtQuick
import Velmar.UiKit

// A settings row with its title, an optional value under it and an icon
// button at the end that opens the row's editor.
Item {
    id: tile

    property string title
    property string subtitle
    property int iconCodePoint: 0xE907
    property bool enabled: true
    signal activated()

    implicitWidth: 320
    implicitHeight: tile.subtitle !== "" ? 60 : 48

    Column {
        anchors { left: parent.left; right: button.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        Text {
            width: parent.width
            textFormat: Text.PlainText
            text: tile.title
            elide: Text.ElideRight
            font: KitTheme.text.titleSmall.font
            color: KitTheme.colors.onSurface
        }
        Text {
            width: parent.width
            visible: tile.subtitle !== ""
            textFormat: Text.PlainText
            text: tile.subtitle
            elide: Text.ElideRight
            font: KitTheme.text.bodySmall.font
            color: KitTheme.colors.onSurfaceVariant
        }
    }
    VelmarIconButton {
        id: button
        objectName: tile.objectName + "Button"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        iconCodePoint: tile.iconCodePoint
        disabled: !tile.enabled
        tapAction: () => tile.activated()
    }
}
