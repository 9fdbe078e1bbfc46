import QtQuick
import Velmar.UiKit

// A header cell: its text in body medium, kit onSurface, padded 16 on
// either side, and an optional sort mark after it.
Item {
    id: head

    property string text
    property int sortIconCodePoint: 0

    implicitHeight: label.implicitHeight
    implicitWidth: row.implicitWidth + 32

    Row {
        id: row
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 4

        VelmarText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: head.text
            textStyle: KitTheme.theme.textTheme.bodyMedium
            color: KitTheme.colors.onSurface
            width: Math.min(implicitWidth, head.width - 32 - (sort.visible ? sort.width + 4 : 0))
            elide: Text.ElideRight
        }
        VelmarIcon {
            id: sort
            anchors.verticalCenter: parent.verticalCenter
            visible: head.sortIconCodePoint > 0
            codePoint: head.sortIconCodePoint
            size: 18
            color: KitTheme.colors.onSurface
        }
    }
}
