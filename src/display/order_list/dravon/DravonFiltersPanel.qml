pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The view of a DravonFiltersDialog (see dravon_filters_dialog.h): a white
// panel, 40 % of the window wide and 80 % high, with the drop-downs, the
// two day fields and Reset, Cancel and Apply. A tap beside it cancels.
Rectangle {
    id: frame

    required property DravonFiltersDialog dialog
    // 0 none, 1 the start, 2 the end day is being picked.
    property int picking: 0

    anchors.fill: parent
    z: 1000
    visible: frame.dialog.open
    color: KitTheme.screenColors.scrim

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "dravonFiltersPanel"
        anchors.centerIn: parent
        width: Math.max(340, parent.width * 0.4)
        height: parent.height * 0.8
        radius: 8
        color: "white"

        MouseArea { anchors.fill: parent }

        Flickable {
            anchors { fill: parent; margins: 16 }
            contentHeight: content.implicitHeight
            clip: true

            Column {
                id: content
                width: parent.width
                spacing: 8

                VelmarText {
                    objectName: "dravonFiltersTitle"
                    textStyle: KitTheme.text.titleLarge
                    font.bold: true
                    color: "black"
                    text: L10n.tr.format("dravonFilters")
                }
                YorvDropDownTextField {
                    objectName: "dravonFilterSort"
                    label: L10n.tr.format("orderListHintsDateSort")
                    items: frame.dialog.sortItems
                    value: frame.dialog.sortIndex
                    changeAction: value => frame.dialog.choose(0, value)
                }
                YorvDropDownTextField {
                    objectName: "dravonFilterType"
                    label: L10n.tr.format("orderListHintsType")
                    items: frame.dialog.typeItems
                    value: frame.dialog.typeIndex
                    changeAction: value => frame.dialog.choose(1, value)
                }
                YorvDropDownTextField {
                    objectName: "dravonFilterTable"
                    label: L10n.tr.format("dravonOrderSource")
                    items: frame.dialog.tableItems
                    value: frame.dialog.tableIndex
                    changeAction: value => frame.dialog.choose(2, value)
                }
                YorvDropDownTextField {
                    objectName: "dravonFilterStatus"
                    label: L10n.tr.format("dravonOrderStatus")
                    items: frame.dialog.statusItems
                    value: frame.dialog.statusIndex
                    changeAction: value => frame.dialog.choose(3, value)
                }
                YorvDropDownTextField {
                    objectName: "dravonFilterEmployee"
                    label: L10n.tr.format("orderDetailEmployee")
                    items: frame.dialog.employeeItems
                    value: frame.dialog.employeeIndex
                    changeAction: value => frame.dialog.choose(4, value)
                }
                Repeater {
                    model: [1, 2]
                    delegate: Column {
                        id: dayField
                        required property int modelData
                        readonly property bool start: dayField.modelData === 1
                        objectName: start ? "dravonFilterStart" : "dravonFilterEnd"
                        width: content.width
                        spacing: 4
                        padding: 8
                        VelmarText {
                            textStyle: KitTheme.appTheme.textTheme.labelSmall
                            color: KitTheme.screenColors.fieldLabel
                            text: L10n.tr.format(dayField.start ? "dravonStartDate" : "dravonEndDate")
                        }
                        Rectangle {
                            width: 300
                            height: 40
                            color: "transparent"
                            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "black" }
                            VelmarText {
                                objectName: "dayText"
                                anchors.verticalCenter: parent.verticalCenter
                                color: "black"
                                text: dayField.start ? frame.dialog.startText : frame.dialog.endText
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: frame.picking = frame.picking === dayField.modelData ? 0 : dayField.modelData
                            }
                        }
                        KitWheel {
                            objectName: "dayWheel"
                            visible: frame.picking === dayField.modelData
                            width: 300
                            height: visible ? 150 : 0
                            model: frame.dialog.days
                            selectedIndex: dayField.start ? frame.dialog.startDay : frame.dialog.endDay
                            onTurned: index => frame.dialog.pickDay(dayField.start, index)
                        }
                    }
                }
                VelmarText {
                    objectName: "dravonFilterDateMessage"
                    visible: frame.dialog.dateMessage !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                    color: KitTheme.screenColors.danger
                    text: frame.dialog.dateMessage
                }
                Row {
                    anchors.right: parent.right
                    spacing: 8
                    VelmarTextButton {
                        objectName: "dravonFilterReset"
                        text: L10n.tr.format("resetText").toUpperCase()
                        tapAction: () => frame.dialog.resetFilters()
                    }
                    VelmarTextButton {
                        objectName: "dravonFilterCancel"
                        text: L10n.tr.format("orderListHintsCancel").toUpperCase()
                        tapAction: () => frame.dialog.close()
                    }
                    VelmarTextButton {
                        objectName: "dravonFilterApply"
                        text: L10n.tr.format("orderListHintsApply").toUpperCase()
                        tapAction: () => frame.dialog.apply()
                    }
                }
            }
        }
    }
}
