pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The sort and order-type panel: a chip per sort and per order kind, the
// chosen ones with a white border, and "Done".
Rectangle {
    id: filters

    required property VantorOrderListController controller

    color: KitTheme.screenColors.darkPanelOpen
    radius: 8

    Flickable {
        anchors { fill: parent; margins: 12 }
        contentHeight: content.implicitHeight
        clip: true
        Column {
            id: content
            width: parent.width
            spacing: 12
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorListSortBy")
                font.pixelSize: 20
                color: "white"
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: filters.controller.sortChips
                    delegate: VantorOrderDataButton {
                        id: chip
                        required property int index
                        required property string label
                        required property bool chosen
                        objectName: "vantorSortChip" + chip.index
                        width: 150
                        text: chip.label
                        edge: chip.chosen ? "white" : "transparent"
                        tapAction: () => filters.controller.tapSort(chip.index)
                    }
                }
            }
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorListOrderType")
                font.pixelSize: 20
                color: "white"
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: filters.controller.typeChips
                    delegate: VantorOrderDataButton {
                        id: type
                        required property int index
                        required property string label
                        required property bool chosen
                        objectName: "vantorTypeChip" + type.index
                        width: 150
                        text: type.label
                        edge: type.chosen ? "white" : "transparent"
                        tapAction: () => filters.controller.tapType(type.index)
                    }
                }
            }
            VantorOrderDataButton {
                objectName: "vantorFiltersDone"
                width: parent.width
                fill: KitTheme.screenColors.switchActive
                text: L10n.tr.format("vantorListDone")
                tapAction: () => filters.controller.done()
            }
        }
    }
}
