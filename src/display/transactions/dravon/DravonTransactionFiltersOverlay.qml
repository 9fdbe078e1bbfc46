pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Transactions

// The view of a DravonTransactionFiltersDialog: a white panel, 40 % of the
// window wide (80 % in portrait) and 70 % high, with the three choosers, the
// two day fields and Reset, Cancel and Apply. A tap beside it cancels.
Rectangle {
    id: frame

    required property DravonTransactionFiltersDialog dialog
    // 0 none, 1 the start, 2 the end day is being picked.
    property int picking: 0
    readonly property bool portrait: height > width

    anchors.fill: parent
    z: 1000
    visible: frame.dialog.open
    color: KitTheme.screenColors.scrim

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "transactionFiltersPanel"
        anchors.centerIn: parent
        width: parent.width * (frame.portrait ? 0.8 : 0.4)
        height: parent.height * 0.7
        radius: 8
        color: KitTheme.screenColors.paper

        MouseArea { anchors.fill: parent }

        CustomLoadingIndicator {
            visible: frame.dialog.status === DravonTransactionFiltersDialog.Loading
            anchors.centerIn: parent
        }
        CommonErrorWidget {
            visible: frame.dialog.status === DravonTransactionFiltersDialog.Failed
            anchors { fill: parent; margins: 16 }
            message: frame.dialog.errorText
            reloadAction: () => frame.dialog.retry()
        }

        Flickable {
            visible: frame.dialog.status === DravonTransactionFiltersDialog.Loaded
            anchors { fill: parent; margins: 16 }
            contentHeight: content.implicitHeight
            clip: true

            Column {
                id: content
                width: parent.width
                spacing: 8

                VelmarText {
                    objectName: "transactionFiltersTitle"
                    textStyle: KitTheme.text.titleLarge
                    color: KitTheme.screenColors.onPaper
                    text: L10n.tr.format("transactionFiltersTitle")
                }
                YorvDropDownTextField {
                    objectName: "transactionFilterPayment"
                    label: L10n.tr.format("transactionFiltersPaymentSource")
                    items: frame.dialog.paymentTypes
                    value: frame.dialog.paymentTypeIndex
                    changeAction: value => frame.dialog.chooseAt(0, value === undefined ? -1 : value)
                }
                YorvDropDownTextField {
                    objectName: "transactionFilterTips"
                    label: L10n.tr.format("transactionFiltersTips")
                    items: frame.dialog.tipsChoices
                    value: frame.dialog.tipsIndex
                    changeAction: value => frame.dialog.chooseAt(1, value === undefined ? -1 : value)
                }
                YorvDropDownTextField {
                    objectName: "transactionFilterEmployee"
                    label: L10n.tr.format("orderDetailEmployee")
                    items: frame.dialog.employees
                    value: frame.dialog.employeeIndex
                    changeAction: value => frame.dialog.chooseAt(2, value === undefined ? -1 : value)
                }
                Repeater {
                    model: [1, 2]
                    delegate: Column {
                        id: dayField
                        required property int modelData
                        readonly property bool start: dayField.modelData === 1
                        objectName: start ? "transactionFilterStart" : "transactionFilterEnd"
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
                            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: KitTheme.screenColors.onPaper }
                            VelmarText {
                                objectName: "dayText"
                                anchors.verticalCenter: parent.verticalCenter
                                color: KitTheme.screenColors.onPaper
                                text: dayField.start ? frame.dialog.startText : frame.dialog.endText
                            }
                            VelmarText {
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                color: KitTheme.screenColors.onPaper
                                text: "\u25BE"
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
                Row {
                    width: parent.width
                    spacing: 8
                    VelmarTextButton {
                        objectName: "transactionFilterReset"
                        text: L10n.tr.format("resetText").toUpperCase()
                        tapAction: () => frame.dialog.reset()
                    }
                    Item { width: Math.max(0, content.width - 360); height: 1 }
                    VelmarTextButton {
                        objectName: "transactionFilterCancel"
                        text: L10n.tr.format("orderListHintsCancel").toUpperCase()
                        tapAction: () => frame.dialog.cancel()
                    }
                    VelmarTextButton {
                        objectName: "transactionFilterApply"
                        text: L10n.tr.format("orderListHintsApply").toUpperCase()
                        tapAction: () => frame.dialog.apply()
                    }
                }
            }
        }

        // The refused day, for its four seconds.
        Rectangle {
            objectName: "transactionFilterRefusal"
            visible: frame.dialog.refusal !== ""
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: refusalText.implicitHeight + 24
            color: KitTheme.screenColors.danger
            Text {
                id: refusalText
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: KitTheme.colors.onPrimary
                text: frame.dialog.refusal
            }
        }
    }
}
