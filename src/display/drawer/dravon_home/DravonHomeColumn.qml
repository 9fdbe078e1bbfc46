pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Drawer

// The home's information column: the venue, the sign-in and the day, each
// a rounded dark panel, in one scrolling list.
Rectangle {
    id: column

    required property DravonHomeController controller

    color: KitTheme.screenColors.darkGround

    component Panel: Rectangle {
        default property alias content: inner.data
        width: parent.width
        height: inner.implicitHeight + 32
        radius: 16
        color: KitTheme.screenColors.darkPanel
        Column {
            id: inner
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 8
        }
    }
    component Line: Text {
        width: parent ? parent.width : 0
        visible: text !== ""
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: KitTheme.screenColors.onDarkGround
        font.pixelSize: 16
    }
    component Separator: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: KitTheme.screenColors.divider
    }
    component Figure: Item {
        id: figure
        property string label
        property string amount
        width: parent ? parent.width : 0
        height: 28
        Text {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: figure.label
            color: KitTheme.screenColors.onDarkGround
            font.pixelSize: 16
        }
        Text {
            objectName: "dravonHomeFigureAmount"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            visible: column.controller.figures === DravonHomeController.Loaded
            textFormat: Text.PlainText
            text: figure.amount
            color: KitTheme.screenColors.onDarkGround
            font.pixelSize: 16
            font.bold: true
        }
        BusyIndicator {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 24
            height: 24
            visible: column.controller.figures === DravonHomeController.Loading
            running: visible
        }
    }
    component GreenButton: Rectangle {
        id: green
        property string label
        signal tapped()
        width: parent ? parent.width : 0
        height: 48
        radius: 8
        color: KitTheme.screenColors.positive
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: green.label
            color: KitTheme.screenColors.onAction
            font.pixelSize: 18
            font.bold: true
        }
        TapHandler { onTapped: green.tapped() }
    }

    Flickable {
        anchors { fill: parent; margins: 12 }
        contentHeight: panels.implicitHeight
        clip: true
        Column {
            id: panels
            width: parent.width
            spacing: 12

            Panel {
                objectName: "dravonHomeVenue"
                Item { width: 1; height: 34 }
                Line { objectName: "dravonHomeAccountInfo"; text: column.controller.accountInfo }
                Line { objectName: "dravonHomeEmployee"; text: column.controller.employeeName; font.bold: true }
                Line { objectName: "dravonHomeSalesPoint"; text: column.controller.salesPointName }
                Separator { visible: column.controller.addressLine1 !== "" || column.controller.addressLine2 !== "" }
                Line { objectName: "dravonHomeAddress1"; text: column.controller.addressLine1 }
                Line { objectName: "dravonHomeAddress2"; text: column.controller.addressLine2 }
                Separator { visible: column.controller.salesPointPhone !== "" }
                Line { objectName: "dravonHomePhone"; text: column.controller.salesPointPhone }
                Rectangle {
                    objectName: "dravonHomeHelp"
                    width: parent.width
                    height: 44
                    radius: 8
                    color: KitTheme.screenColors.darkPanelOpen
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: L10n.tr.format("dravonHelp")
                        color: KitTheme.screenColors.onDarkGround
                        font.pixelSize: 16
                    }
                    TapHandler { onTapped: column.controller.help() }
                }
            }

            Panel {
                objectName: "dravonHomeSignIn"
                Item {
                    width: parent.width
                    height: workplace.implicitHeight
                    Text {
                        id: workplace
                        objectName: "dravonHomeWorkplace"
                        anchors { left: parent.left; right: lockIcon.left; rightMargin: 8 }
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: column.controller.workplaceTitle
                        color: KitTheme.screenColors.onDarkGround
                        font.pixelSize: 16
                        font.bold: true
                    }
                    KitIcon {
                        id: lockIcon
                        objectName: "dravonHomeLock"
                        anchors { right: parent.right; top: parent.top }
                        size: 28
                        name: "lock"
                        color: KitTheme.screenColors.onDarkGround
                        TapHandler { onTapped: column.controller.lock() }
                    }
                }
                Line { objectName: "dravonHomeAccount"; text: column.controller.accountLine }
                Line { objectName: "dravonHomeVersion"; text: column.controller.versionText; font.pixelSize: 13 }
                Row {
                    width: parent.width
                    Column {
                        width: parent.width / 2
                        Line { text: L10n.tr.format("dravonHomeLastOrder"); font.pixelSize: 13 }
                        Line {
                            objectName: "dravonHomeLastOrder"
                            text: column.controller.lastOrder
                            font.bold: true
                        }
                    }
                    Column {
                        width: parent.width / 2
                        Line { text: L10n.tr.format("dravonHomeLoggedIn"); font.pixelSize: 13; horizontalAlignment: Text.AlignRight }
                        Line {
                            text: column.controller.employeeName
                            font.bold: true
                            horizontalAlignment: Text.AlignRight
                        }
                    }
                }
            }

            Panel {
                objectName: "dravonHomeDay"
                Figure {
                    objectName: "dravonHomeTotalSales"
                    label: L10n.tr.format("dravonHomeTotalSales")
                    amount: column.controller.totalSales
                }
                Figure {
                    objectName: "dravonHomeTips"
                    label: L10n.tr.format("dravonHomeTips")
                    amount: column.controller.tips
                }
                Item {
                    objectName: "dravonHomeCashDiscount"
                    width: parent.width
                    height: 28
                    visible: column.controller.cashDiscountShown
                    Text {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: L10n.tr.format("cashDiscountSaving")
                        color: KitTheme.screenColors.onDarkGround
                        font.pixelSize: 16
                    }
                    Text {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        visible: column.controller.cashDiscountSaving !== ""
                        textFormat: Text.PlainText
                        text: column.controller.cashDiscountSaving
                        color: KitTheme.screenColors.onDarkGround
                        font.pixelSize: 16
                        font.bold: true
                    }
                    BusyIndicator {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: 24
                        height: 24
                        visible: column.controller.cashDiscountSaving === ""
                        running: visible
                    }
                }
                GreenButton {
                    objectName: "dravonHomeClockIn"
                    visible: column.controller.clockView === DravonHomeController.ClockIn
                    label: L10n.tr.format("tableServiceQuendaClockIn")
                    onTapped: column.controller.clockIn()
                }
                GreenButton {
                    objectName: "dravonHomeCloseBatch"
                    visible: column.controller.clockView === DravonHomeController.CloseBatch
                    label: L10n.tr.format("reportsButtonsCloseBatch")
                    onTapped: column.controller.closeBatch()
                }
            }
        }
    }
}
