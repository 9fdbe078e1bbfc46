import QtQuick
import Velmar.UiKit

// The kit's bottom bar: the actions side by side at the start, the main
// view (usually a filled button) at the end.
Rectangle {
    id: bar

    default property alias actions: actionRow.data
    property alias main: mainSlot.data

    implicitWidth: 360
    implicitHeight: 80
    color: KitTheme.colors.surfaceContainer

    Row {
        id: actionRow
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 8
    }
    Row {
        id: mainSlot
        objectName: "bottomBarMain"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
    }
}
