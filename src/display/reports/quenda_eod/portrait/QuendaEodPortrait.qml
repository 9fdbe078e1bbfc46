pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The portrait end of day: the title bar with the employee picker, the
// search (sent on submit), the report buttons, the range field, then each
// shift's cell followed by its payment cards.
Rectangle {
    id: portrait

    required property QuendaEodController controller
    property bool pickingEmployee: false

    color: KitTheme.colors.surface

    component EodButton: Rectangle {
        id: button
        property string text
        property bool red: false
        signal tapped()
        height: 40
        radius: 8
        color: "transparent"
        border.color: KitTheme.screenColors.divider
        Text { anchors.centerIn: parent; width: parent.width - 8; horizontalAlignment: Text.AlignHCenter; elide: Text.ElideRight; textFormat: Text.PlainText; font.pixelSize: 13; color: button.red ? KitTheme.screenColors.danger : KitTheme.screenColors.onPaper; text: button.text }
        TapHandler { onTapped: button.tapped() }
    }

    Column {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        Rectangle {
            width: parent.width
            height: 30
            color: KitTheme.screenColors.barDark
            Row {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 12
                Text { textFormat: Text.PlainText; color: KitTheme.colors.onPrimary; font.pixelSize: 14; text: "\u263A" }
                Text { objectName: "quendaEodEmployee"; textFormat: Text.PlainText; color: KitTheme.colors.onPrimary; font.pixelSize: 14; text: portrait.controller.currentEmployeeName }
            }
        }
        Rectangle {
            width: parent.width
            height: 60
            color: KitTheme.screenColors.bar
            Row {
                objectName: "keys.quenda.eod.back"
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 6
                Text { textFormat: Text.PlainText; font.pixelSize: 20; color: KitTheme.colors.onPrimary; text: "\u2190" }
                Text { textFormat: Text.PlainText; font.pixelSize: 18; color: KitTheme.colors.onPrimary; text: L10n.tr.format("quendaEodBack") }
                TapHandler { onTapped: portrait.controller.goBack() }
            }
            Text { anchors.centerIn: parent; textFormat: Text.PlainText; font.pixelSize: 20; font.bold: true; color: KitTheme.colors.onPrimary; text: L10n.tr.format("tableServiceQuendaEod") }
            Rectangle {
                objectName: "quendaEodEmployeePicker"
                visible: portrait.controller.showEmployeePicker
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                width: portrait.width / 5
                height: 36
                radius: 18
                color: "transparent"
                border.color: KitTheme.colors.onPrimary
                Text { anchors.centerIn: parent; width: parent.width - 12; elide: Text.ElideRight; horizontalAlignment: Text.AlignHCenter; textFormat: Text.PlainText; font.pixelSize: 12; color: KitTheme.colors.onPrimary; text: portrait.controller.employeeLabel }
                TapHandler { onTapped: portrait.pickingEmployee = !portrait.pickingEmployee }
            }
        }
    }

    Column {
        id: tools
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; margins: 16 }
        spacing: 12
        Item {
            width: parent.width
            height: searchField.implicitHeight
            VelmarTextController { id: searchText }
            VelmarOutlinedTextField {
                id: searchField
                objectName: "quendaEodSearch"
                width: parent.width
                controller: searchText
                showClear: true
                // Sent on submit only; emptying the field shows every order again.
                submitAction: text => portrait.controller.search(text)
                changeAction: text => { if (text.length === 0) portrait.controller.search(""); }
            }
            Text {
                visible: searchField.input.text.length === 0
                anchors { left: searchField.left; leftMargin: 16; verticalCenter: searchField.verticalCenter }
                textFormat: Text.PlainText
                font.pixelSize: 15
                color: KitTheme.screenColors.placeholder
                text: L10n.tr.format("quendaEodSearch")
            }
        }
        Row {
            objectName: "quendaEodReports"
            visible: portrait.controller.showReports
            width: parent.width
            spacing: 8
            EodButton { objectName: "quendaEodDayReport"; width: (parent.width - 16) / 3; text: L10n.tr.format("quendaEodPrintDayReport"); onTapped: portrait.controller.printDayReport() }
            EodButton { objectName: "quendaEodVoids"; width: (parent.width - 16) / 3; red: true; text: L10n.tr.format("quendaEodVoidReport"); onTapped: portrait.controller.openVoidReport() }
            EodButton { objectName: "quendaEodMulti"; width: (parent.width - 16) / 3; text: L10n.tr.format("orderListHintsMultiReport"); onTapped: portrait.controller.openMultiReport() }
        }
        Rectangle {
            objectName: "quendaEodRange"
            width: parent.width
            height: 48
            radius: 6
            color: "transparent"
            border.color: KitTheme.screenColors.fieldFrame
            Text { anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter } textFormat: Text.PlainText; font.pixelSize: 18; color: KitTheme.screenColors.onPaper; text: "\u25A6" }
            Text { anchors { left: parent.left; leftMargin: 44; right: parent.right; rightMargin: 36; verticalCenter: parent.verticalCenter } elide: Text.ElideRight; textFormat: Text.PlainText; font.pixelSize: 15; color: KitTheme.screenColors.onPaper; text: portrait.controller.rangeText }
            Text { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } textFormat: Text.PlainText; font.pixelSize: 15; color: KitTheme.screenColors.onPaper; text: "\u25BE" }
            TapHandler { onTapped: portrait.controller.openRange(true, portrait.width) }
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: tools.bottom; bottom: parent.bottom; topMargin: 12 }
        CustomLoadingIndicator {
            anchors.centerIn: parent
            visible: portrait.controller.status === QuendaEodController.Loading
        }
        Text {
            objectName: "quendaEodNoData"
            anchors.centerIn: parent
            visible: portrait.controller.status === QuendaEodController.Failed || portrait.controller.status === QuendaEodController.Initial
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: KitTheme.screenColors.onPaper
            text: L10n.tr.format("quendaEodNoData")
        }
        ListView {
            id: list
            objectName: "quendaEodList"
            anchors.fill: parent
            clip: true
            spacing: 8
            visible: portrait.controller.status === QuendaEodController.Completed
            model: portrait.controller.rows
            delegate: Item {
                id: line
                required property int index
                required property bool isShift
                required property string employeeName
                required property string portraitClockIn
                required property string portraitClockOut
                required property string portraitDate
                required property string cardNumber
                required property string orderNo
                required property string portraitSum
                required property string tip
                required property bool tipAwaited
                width: list.width
                height: line.isShift ? 128 : 92
                Column {
                    objectName: "quendaEodShiftCell"
                    visible: line.isShift
                    x: 16
                    width: parent.width - 32
                    Rectangle {
                        width: parent.width; height: 36; color: KitTheme.screenColors.info
                        Text { anchors { left: parent.left; leftMargin: 12; right: parent.right; verticalCenter: parent.verticalCenter } elide: Text.ElideRight; maximumLineCount: 1; textFormat: Text.PlainText; font.pixelSize: 15; color: KitTheme.screenColors.onPaper; text: L10n.tr.format("quendaEodManager") + line.employeeName }
                    }
                    Rectangle {
                        width: parent.width; height: 48; color: KitTheme.colors.surface; border.color: KitTheme.screenColors.divider
                        Text { anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter } textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.onPaper; text: L10n.tr.format("quendaEodClockInColon") + " " + line.portraitClockIn }
                        Text { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.onPaper; text: L10n.tr.format("quendaEodClockOutColon") + " " + line.portraitClockOut }
                    }
                    Rectangle {
                        objectName: "quendaEodShiftButton"
                        width: parent.width; height: 44; color: KitTheme.screenColors.bar
                        Text { anchors.centerIn: parent; textFormat: Text.PlainText; font.pixelSize: 15; color: KitTheme.colors.onPrimary; text: L10n.tr.format("quendaEodCloseShift") }
                        TapHandler { onTapped: portrait.controller.shiftAction(line.index) }
                    }
                }
                Column {
                    objectName: "quendaEodPaymentCard"
                    visible: !line.isShift
                    x: 16
                    width: parent.width - 32
                    Rectangle {
                        width: parent.width; height: 36; color: KitTheme.screenColors.warning
                        Text { anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter } textFormat: Text.PlainText; font.pixelSize: 13; color: KitTheme.screenColors.onPaper; text: L10n.tr.format("quendaEodDateColon") + line.portraitDate + "   " + L10n.tr.format("quendaEodCardNo") + line.cardNumber }
                        Text { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } textFormat: Text.PlainText; font.pixelSize: 13; color: KitTheme.screenColors.onPaper; text: L10n.tr.format("quendaEodCard") }
                    }
                    Rectangle {
                        width: parent.width; height: 56; color: KitTheme.colors.surface; border.color: KitTheme.screenColors.divider
                        Column {
                            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                            Text { textFormat: Text.PlainText; font.pixelSize: 12; color: KitTheme.screenColors.placeholder; text: L10n.tr.format("quendaEodRefColon") }
                            Text { textFormat: Text.PlainText; font.pixelSize: 15; color: KitTheme.screenColors.onPaper; text: line.orderNo }
                        }
                        Column {
                            anchors { right: parent.right; rightMargin: 56; verticalCenter: parent.verticalCenter }
                            Text { textFormat: Text.PlainText; font.pixelSize: 12; color: KitTheme.screenColors.placeholder; text: L10n.tr.format("quendaEodAmountsColon") }
                            Row {
                                Text { objectName: "quendaEodAmounts"; textFormat: Text.PlainText; font.pixelSize: 15; color: KitTheme.screenColors.bar; text: line.portraitSum + "/0.00/" }
                                Text { objectName: "quendaEodTip"; textFormat: Text.PlainText; font.pixelSize: 15; color: line.tipAwaited ? KitTheme.screenColors.danger : KitTheme.screenColors.bar; text: line.tip }
                            }
                        }
                        Text {
                            objectName: "quendaEodSheetButton"
                            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText; font.pixelSize: 24; color: KitTheme.screenColors.onPaper; text: "\u22EE"
                            TapHandler { onTapped: portrait.controller.openSheet(line.index) }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "quendaEodEmployeeMenu"
        visible: portrait.pickingEmployee
        anchors { right: parent.right; rightMargin: 12 }
        y: appBar.height
        width: 260
        height: Math.min(employeeColumn.implicitHeight, portrait.height - y - 16)
        color: KitTheme.colors.surface
        border.color: KitTheme.screenColors.divider
        clip: true
        Flickable {
            anchors.fill: parent
            contentHeight: employeeColumn.implicitHeight
            Column {
                id: employeeColumn
                width: parent.width
                Repeater {
                    model: portrait.controller.employees
                    delegate: Rectangle {
                        id: person
                        required property int index
                        required property string caption
                        width: employeeColumn.width
                        height: 48
                        color: "transparent"
                        Text { anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter } textFormat: Text.PlainText; font.pixelSize: 15; color: KitTheme.screenColors.onPaper; text: person.caption }
                        TapHandler { onTapped: { portrait.pickingEmployee = false; portrait.controller.chooseEmployee(person.index); } }
                    }
                }
            }
        }
    }
}
