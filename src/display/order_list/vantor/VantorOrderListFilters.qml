pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The Vantor filters sheet from the bottom of the window: the start and
// end dates, the date sort and the table, then Cancel and Apply. It opens
// at its share of the window's height and may be dragged taller.
Rectangle {
    id: frame

    required property VantorOrderListFiltersDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        id: sheet
        objectName: "vantorFiltersSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.max(frame.height * frame.dialog.heightFraction, 0)
        radius: 16
        color: KitTheme.screenColors.darkPanelOpen

        MouseArea { anchors.fill: parent }
        // The grip: dragging it changes the sheet's height, never to the full window.
        Rectangle {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 }
            width: 40
            height: 4
            radius: 2
            color: "white"
            DragHandler {
                target: null
                yAxis.enabled: true
                onTranslationChanged: sheet.height = Math.min(frame.height - 40, Math.max(120, sheet.height - translation.y))
            }
        }

        Flickable {
            anchors { fill: parent; margins: 16 }
            contentHeight: fields.implicitHeight
            clip: true

            Column {
                id: fields
                width: parent.width
                spacing: 10

                Text {
                    objectName: "vantorFiltersTitle"
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderListHintsFilters")
                    font.pixelSize: 20
                    color: "white"
                }
                Repeater {
                    model: 2
                    delegate: Rectangle {
                        id: dateField
                        required property int index
                        objectName: dateField.index === 0 ? "vantorStartDate" : "vantorEndDate"
                        width: fields.width
                        height: 48
                        radius: 8
                        color: KitTheme.screenColors.darkPanel
                        opacity: frame.dialog.datesEnabled ? 1 : 0.5
                        Text {
                            anchors { left: parent.left; leftMargin: 12; top: parent.top; topMargin: 4 }
                            textFormat: Text.PlainText
                            text: L10n.tr.format(dateField.index === 0 ? "orderListHintsStartDate" : "orderListHintsEndDate")
                            font.pixelSize: 11
                            color: "white"
                        }
                        Text {
                            anchors { left: parent.left; leftMargin: 12; bottom: parent.bottom; bottomMargin: 6 }
                            textFormat: Text.PlainText
                            text: dateField.index === 0 ? frame.dialog.startText : frame.dialog.endText
                            color: "white"
                        }
                        Text {
                            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: "\uD83D\uDCC5"
                            font.pixelSize: 14
                        }
                        TapHandler {
                            enabled: frame.dialog.datesEnabled
                            onTapped: dateField.index === 0 ? frame.dialog.pickStart() : frame.dialog.pickEnd()
                        }
                    }
                }
                OrderListDayPicker {
                    objectName: "vantorDayPicker"
                    dialog: frame.dialog
                }
                OrderListPicker {
                    objectName: "vantorDateSort"
                    width: fields.width
                    captionColor: "white"
                    title: L10n.tr.format("orderListHintsDateSort")
                    currentText: frame.dialog.sortText
                    choices: frame.dialog.sorts
                    onChosen: (index) => frame.dialog.chooseSort(index)
                }
                OrderListPicker {
                    objectName: "vantorTable"
                    width: fields.width
                    captionColor: "white"
                    title: L10n.tr.format("orderListHintsTable")
                    currentText: frame.dialog.tableText
                    choices: frame.dialog.tables
                    onChosen: (index) => frame.dialog.chooseTable(index)
                }
                Row {
                    width: fields.width
                    spacing: 12
                    VantorOrderDataButton {
                        objectName: "vantorFiltersCancel"
                        width: (parent.width - 12) / 2
                        radius: 8
                        fill: "transparent"
                        edge: KitTheme.screenColors.switchActive
                        text: L10n.tr.format("orderListHintsCancel")
                        tapAction: () => frame.dialog.close()
                    }
                    VantorOrderDataButton {
                        objectName: "vantorFiltersApply"
                        width: (parent.width - 12) / 2
                        radius: 8
                        fill: KitTheme.screenColors.switchActive
                        text: L10n.tr.format("orderListHintsApply")
                        tapAction: () => frame.dialog.apply()
                    }
                }
            }
        }
    }
}
