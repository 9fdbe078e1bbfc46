import QtQuick
import Velmar.UiKit

// One figure of the current status: the info mark, the figure with its
// label, and the search mark; the whole row opens what it counts. It lets
// the page through, so it writes in the page's ink, dark page or light.
Rectangle {
    id: row

    property string text
    property var tapAction: null

    height: 64
    radius: 8
    color: area.pressed ? KitTheme.screenColors.selected : "transparent"
    border.color: KitTheme.screenColors.muted

    KitIcon {
        id: info
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        name: "info"
        size: 40
        color: KitTheme.colors.onSurface
    }
    Text {
        objectName: "currentStatusRowText"
        anchors {
            left: info.right; leftMargin: 12; right: search.left; rightMargin: 12
            verticalCenter: parent.verticalCenter
        }
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.text
        color: KitTheme.colors.onSurface
        font.pixelSize: 18
    }
    KitIcon {
        id: search
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        name: "search"
        color: KitTheme.colors.onSurface
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: KitFields.call(row.tapAction)
    }
}
