pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The options of one guest: four tiles in two columns; only "Move Items"
// acts, the others are drawn disabled. A tap beside the card closes it.
Item {
    id: overlay

    required property DravonTableOptionsDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent; onClicked: overlay.dialog.close() }
    }
    Rectangle {
        objectName: "dravonTableOptions"
        anchors.centerIn: parent
        width: Math.min(overlay.width, overlay.height) >= 600 ? overlay.width / 2 : overlay.width
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.screenColors.paper
        MouseArea { anchors.fill: parent }
        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16
            Text {
                width: parent.width
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.bold: true
                color: KitTheme.screenColors.onPaper
                text: overlay.dialog.title
            }
            Grid {
                id: grid
                visible: overlay.dialog.loaded
                width: parent.width
                columns: 2
                spacing: 8
                Repeater {
                    model: overlay.dialog.options
                    delegate: Item {
                        id: option
                        required property int index
                        required property string title
                        required property bool works
                        width: (grid.width - grid.spacing) / 2
                        height: 100
                        YorvDiscountSelector {
                            objectName: "dravonOption" + option.index
                            anchors.fill: parent
                            title: option.title
                            opacity: option.works ? 1 : 0.5
                            onTapped: if (option.works) overlay.dialog.tap(option.index)
                        }
                    }
                }
            }
        }
    }
}
