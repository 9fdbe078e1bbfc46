import QtQuick
import Velmar.UiKit

// A body cell: its text padded 16 on either side.
Item {
    id: cell

    property string text

    implicitHeight: label.implicitHeight
    implicitWidth: label.implicitWidth + 32

    VelmarText {
        id: label
        anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16; verticalCenter: parent.verticalCenter }
        text: cell.text
        textStyle: KitTheme.text.bodyMedium
        elide: Text.ElideRight
    }
}
