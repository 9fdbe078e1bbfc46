pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// "Order Discounts": the presets, then the custom percentage and amount
// tiles in two columns, and a red cancel under them; a custom tile opens
// the layout's calculator over the whole window.
Item {
    id: overlay

    required property DravonOrderDiscountDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent; onClicked: overlay.dialog.close() }
    }
    Rectangle {
        objectName: "dravonOrderDiscount"
        anchors.centerIn: parent
        width: Math.min(overlay.width, overlay.height) >= 600 ? overlay.width * 0.4 : overlay.width
        height: Math.min(content.implicitHeight + 32, overlay.height - 32)
        radius: 12
        color: KitTheme.screenColors.paper
        MouseArea { anchors.fill: parent }
        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.bold: true
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("dravonDiscountTitle")
            }
            Grid {
                id: grid
                visible: overlay.dialog.loaded
                width: parent.width
                columns: 2
                spacing: 8
                Repeater {
                    model: overlay.dialog.tiles
                    delegate: Item {
                        id: tile
                        required property int index
                        required property string title
                        required property string value
                        required property bool highlighted
                        required property bool works
                        width: (grid.width - grid.spacing) / 2
                        height: 100
                        YorvDiscountSelector {
                            objectName: "dravonDiscountTile" + tile.index
                            anchors.fill: parent
                            opacity: tile.works ? 1 : 0.5
                            title: tile.title
                            value: tile.value
                            selected: tile.highlighted
                            onTapped: overlay.dialog.tapTile(tile.index)
                        }
                    }
                }
            }
            DravonDialogButton {
                objectName: "dravonDiscountCancel"
                width: parent.width
                face: KitTheme.screenColors.danger
                text: L10n.tr.format("buttonCancel").toUpperCase()
                onTapped: overlay.dialog.close()
            }
        }
    }
}
