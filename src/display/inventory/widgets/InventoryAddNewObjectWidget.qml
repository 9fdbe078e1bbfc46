import QtQuick
import Velmar.UiKit

// The "add new" row of the catalogue lists: full width, 40 high, its label
// centred in the accent colour inside a rounded border of that colour.
Rectangle {
    id: row

    property string label
    property var tapAction: null

    implicitHeight: 40
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: KitTheme.colors.primary

    VelmarText {
        objectName: "inventoryAddLabel"
        anchors.centerIn: parent
        text: row.label
        textFormat: Text.PlainText
        color: KitTheme.colors.primary
    }
    MouseArea {
        objectName: "inventoryAddArea"
        anchors.fill: parent
        onClicked: KitFields.call(row.tapAction)
    }
}
