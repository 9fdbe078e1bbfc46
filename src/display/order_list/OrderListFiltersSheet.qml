pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The sheet of filters and sorts, from the bottom of the window: the date
// range, the sort, the order type, the table, the order number, the waiter
// and the payment type, then Cancel and Apply.
Rectangle {
    id: frame

    required property OrderListFiltersDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        id: sheet
        objectName: "orderListFiltersSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(parent.height - 40, fields.implicitHeight + 32)
        radius: 16
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Flickable {
            anchors { fill: parent; margins: 16 }
            contentHeight: fields.implicitHeight
            clip: true

            Column {
                id: fields
                width: parent.width
                spacing: 10

                VelmarText {
                    objectName: "orderListFiltersTitle"
                    text: L10n.tr.format("orderListHintsFilters")
                    textStyle: KitTheme.text.titleLarge
                    color: KitTheme.colors.onSurface
                }
                Repeater {
                    model: 2
                    delegate: Column {
                        id: dateField
                        required property int index
                        width: fields.width
                        spacing: 4
                        VelmarText {
                            text: L10n.tr.format(dateField.index === 0 ? "orderListHintsStartDate" : "orderListHintsEndDate")
                            textStyle: KitTheme.text.labelMedium
                            color: KitTheme.colors.onSurfaceVariant
                        }
                        Rectangle {
                            objectName: dateField.index === 0 ? "orderListStartDate" : "orderListEndDate"
                            width: dateField.width
                            height: 44
                            radius: 8
                            color: KitTheme.screenColors.unselected
                            VelmarText {
                                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                                text: dateField.index === 0 ? frame.dialog.startText : frame.dialog.endText
                                color: KitTheme.colors.onSurface
                            }
                            TapHandler {
                                onTapped: dateField.index === 0 ? frame.dialog.pickStart() : frame.dialog.pickEnd()
                            }
                        }
                    }
                }
                OrderListDayPicker {
                    objectName: "orderListDayPicker"
                    dialog: frame.dialog
                }
                OrderListPicker {
                    objectName: "orderListDateSort"
                    width: fields.width
                    title: L10n.tr.format("orderListHintsDateSort")
                    currentText: frame.dialog.sortText
                    choices: frame.dialog.sorts
                    onChosen: (index) => frame.dialog.chooseSort(index)
                }
                OrderListPicker {
                    objectName: "orderListOrderType"
                    width: fields.width
                    title: L10n.tr.format("orderListHintsType")
                    currentText: frame.dialog.orderTypeText
                    choices: frame.dialog.orderTypes
                    onChosen: (index) => frame.dialog.chooseOrderType(index)
                }
                OrderListPicker {
                    objectName: "orderListTable"
                    width: fields.width
                    title: L10n.tr.format("orderListHintsTable")
                    currentText: frame.dialog.tableText
                    choices: frame.dialog.tables
                    onChosen: (index) => frame.dialog.chooseTable(index)
                }
                VelmarTextField {
                    objectName: "orderListOrderNumber"
                    width: fields.width
                    title: L10n.tr.format("orderOrderScreenTitle")
                    changeAction: (text) => frame.dialog.setOrderNumber(text)
                    Component.onCompleted: effectiveController.text = frame.dialog.orderNumber
                }
                OrderListPicker {
                    objectName: "orderListEmployee"
                    visible: frame.dialog.showEmployee
                    width: fields.width
                    title: L10n.tr.format("orderDetailEmployee")
                    currentText: frame.dialog.employeeText
                    choices: frame.dialog.employees
                    locked: !frame.dialog.employeeUnlocked
                    onChosen: (index) => frame.dialog.chooseEmployee(index)
                    onLockedTap: frame.dialog.unlockEmployee()
                }
                OrderListPicker {
                    objectName: "orderListPaymentType"
                    width: fields.width
                    title: L10n.tr.format("orderListHintsPriceType")
                    currentText: frame.dialog.paymentTypeText
                    choices: frame.dialog.paymentTypes
                    onChosen: (index) => frame.dialog.choosePaymentType(index)
                }
                Row {
                    width: fields.width
                    spacing: 12
                    VelmarOutlinedButton {
                        objectName: "orderListFiltersCancel"
                        width: (parent.width - 12) / 2
                        text: L10n.tr.format("orderListHintsCancel")
                        tapAction: () => frame.dialog.close()
                    }
                    VelmarFilledButton {
                        objectName: "orderListFiltersApply"
                        width: (parent.width - 12) / 2
                        text: L10n.tr.format("orderListHintsApply")
                        tapAction: () => frame.dialog.apply()
                    }
                }
            }
        }
    }
}
