pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The album end of day: the app bar with its filters and report buttons,
// then each shift's bar, its column titles and its card payments; "More"
// opens a payment's panel at the right.
Rectangle {
    id: album

    required property QuendaEodController controller
    property bool pickingEmployee: false

    color: KitTheme.screenColors.fieldFill

    component Tile: Column {
        id: tile
        required property string caption
        required property string value
        width: 170
        Text { width: tile.width; elide: Text.ElideRight; textFormat: Text.PlainText; font.pixelSize: 12; color: KitTheme.screenColors.placeholder; text: tile.caption }
        Text { width: tile.width; elide: Text.ElideRight; maximumLineCount: 1; textFormat: Text.PlainText; font.pixelSize: 15; color: KitTheme.screenColors.onPaper; text: tile.value }
    }
    component Cell: Text {
        property int lines: 1
        width: (list.width - 16) / 7
        maximumLineCount: lines
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: KitTheme.screenColors.onPaper
        anchors.verticalCenter: parent.verticalCenter
    }
    component Divider: Rectangle { width: 1; height: 50; color: KitTheme.screenColors.divider; anchors.verticalCenter: parent.verticalCenter }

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
                Text { objectName: "quendaEodEmployee"; textFormat: Text.PlainText; color: KitTheme.colors.onPrimary; font.pixelSize: 14; text: album.controller.currentEmployeeName }
                Text { textFormat: Text.PlainText; color: KitTheme.colors.onPrimary; font.pixelSize: 14; text: album.controller.appVersion }
            }
        }
        Rectangle {
            width: parent.width
            height: 70
            color: KitTheme.colors.surface
            Row {
                id: tools
                anchors.fill: parent
                spacing: 0
                readonly property real unit: width / (6 + (album.controller.showEmployeePicker ? 1 : 0) + (album.controller.showReports ? 4 : 0))
                Item {
                    objectName: "keys.quenda.eod.back"
                    width: tools.unit * 0.6
                    height: parent.height
                    Text { anchors.centerIn: parent; textFormat: Text.PlainText; font.pixelSize: 28; color: KitTheme.screenColors.onPaper; text: "\u00AB" }
                    TapHandler { onTapped: album.controller.goBack() }
                }
                Divider {}
                Item {
                    objectName: "quendaEodEmployeePicker"
                    visible: album.controller.showEmployeePicker
                    width: visible ? tools.unit : 0
                    height: parent.height
                    Text { anchors.centerIn: parent; width: parent.width - 8; elide: Text.ElideRight; horizontalAlignment: Text.AlignHCenter; textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.onPaper; text: album.controller.employeeLabel + " \u25BE" }
                    TapHandler { onTapped: album.pickingEmployee = !album.pickingEmployee }
                }
                Divider { visible: album.controller.showEmployeePicker }
                Item {
                    objectName: "quendaEodRange"
                    width: tools.unit * 2
                    height: parent.height
                    Column {
                        anchors.centerIn: parent
                        Text { textFormat: Text.PlainText; font.pixelSize: 13; color: KitTheme.screenColors.onPaper; text: album.controller.rangeFromText }
                        Text { textFormat: Text.PlainText; font.pixelSize: 13; color: KitTheme.screenColors.onPaper; text: album.controller.rangeToText }
                    }
                    TapHandler { onTapped: album.controller.openRange(false, album.width) }
                }
                Repeater {
                    model: album.controller.showReports ? [
                        {key: "quendaEodPrintDayReport", name: "quendaEodDayReport", red: false},
                        {key: "quendaEodVoidsReport", name: "quendaEodVoids", red: true},
                        {key: "orderListHintsMultiReport", name: "quendaEodMulti", red: false},
                        {key: "quendaEodHistory", name: "quendaEodHistory", red: false}] : []
                    delegate: Rectangle {
                        id: report
                        required property var modelData
                        required property int index
                        objectName: report.modelData.name
                        width: tools.unit
                        height: tools.height
                        color: report.modelData.red ? KitTheme.screenColors.danger : "transparent"
                        border.color: KitTheme.screenColors.divider
                        Text { anchors.centerIn: parent; width: parent.width - 8; wrapMode: Text.Wrap; horizontalAlignment: Text.AlignHCenter; textFormat: Text.PlainText; font.pixelSize: 14; color: report.modelData.red ? KitTheme.colors.onPrimary : KitTheme.screenColors.onPaper; text: L10n.tr.format(report.modelData.key) }
                        TapHandler {
                            onTapped: {
                                if (report.index === 0) album.controller.printDayReport();
                                else if (report.index === 1) album.controller.openVoidReport();
                                else if (report.index === 2) album.controller.openMultiReport();
                                else album.controller.openHistory();
                            }
                        }
                    }
                }
                Item {
                    width: tools.unit * 2 - 8
                    height: parent.height
                    VelmarTextController { id: searchText }
                    VelmarOutlinedTextField {
                        id: searchField
                        objectName: "quendaEodSearch"
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
                        controller: searchText
                        showClear: true
                        changeAction: text => album.controller.search(text)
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
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        CustomLoadingIndicator {
            anchors.centerIn: parent
            visible: album.controller.status === QuendaEodController.Loading || album.controller.status === QuendaEodController.Initial
        }
        Text {
            objectName: "quendaEodError"
            anchors.centerIn: parent
            width: parent.width - 64
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: album.controller.status === QuendaEodController.Failed
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: KitTheme.screenColors.onPaper
            text: album.controller.errorText
        }
        ListView {
            id: list
            objectName: "quendaEodList"
            anchors { fill: parent; margins: 8 }
            clip: true
            visible: album.controller.status === QuendaEodController.Completed
            model: album.controller.rows
            delegate: Item {
                id: line
                required property int index
                required property bool isShift
                required property string employeeName
                required property string positionName
                required property string clockIn
                required property string clockOut
                required property bool closed
                required property string shiftButton
                required property string orderNo
                required property string date
                required property string cardLine
                required property string albumSum
                required property string tip
                required property bool tipAwaited
                required property bool voided
                required property string tipButton
                width: list.width
                height: line.isShift ? 110 : 56
                Column {
                    visible: line.isShift
                    width: parent.width
                    Rectangle {
                        objectName: "quendaEodShiftBar"
                        width: parent.width
                        height: 66
                        color: KitTheme.screenColors.captionShade
                        Row {
                            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                            spacing: 16
                            Tile { caption: line.positionName; value: line.employeeName }
                            Tile { caption: L10n.tr.format("quendaEodClockIn"); value: line.clockIn }
                            Tile { caption: L10n.tr.format("quendaEodClockOut"); value: line.clockOut }
                            Tile { visible: line.closed; caption: L10n.tr.format("quendaEodStatus"); value: L10n.tr.format("quendaEodClosed") }
                        }
                        VelmarOutlinedButton {
                            objectName: "quendaEodShiftButton"
                            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            width: 170
                            buttonHeight: 44
                            text: line.shiftButton
                            tapAction: () => album.controller.shiftAction(line.index)
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 44
                        color: KitTheme.screenColors.divider
                        Row {
                            anchors { fill: parent; leftMargin: 8 }
                            Repeater {
                                model: ["quendaEodRefNo", "quendaEodDate", "quendaEodCardNumber", "quendaEodType", "quendaEodAmounts", "quendaEodAction", "quendaEodMore"]
                                delegate: Cell { required property string modelData; font.bold: true; text: L10n.tr.format(modelData) }
                            }
                        }
                    }
                }
                Row {
                    objectName: "quendaEodPayment"
                    visible: !line.isShift
                    anchors { fill: parent; leftMargin: 8 }
                    Cell { text: line.orderNo }
                    Cell { lines: 2; text: line.date }
                    Cell { lines: 2; text: line.cardLine }
                    Cell { text: L10n.tr.format("quendaEodCard") }
                    Row {
                        width: (list.width - 16) / 7
                        anchors.verticalCenter: parent.verticalCenter
                        Text { textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.onPaper; text: line.albumSum + "/0.00/" }
                        Text { objectName: "quendaEodTip"; textFormat: Text.PlainText; font.pixelSize: 14; color: line.tipAwaited ? KitTheme.screenColors.danger : KitTheme.screenColors.onPaper; text: line.tip }
                    }
                    Item {
                        width: (list.width - 16) / 7
                        height: parent.height
                        VelmarOutlinedButton {
                            objectName: "quendaEodAdjustTip"
                            anchors.centerIn: parent
                            width: parent.width - 8
                            buttonHeight: 40
                            paddingHorizontal: 4
                            disabled: line.voided || album.controller.busyRow >= 0
                            text: line.tipButton
                            tapAction: () => album.controller.adjustTip(line.index)
                        }
                    }
                    Item {
                        width: (list.width - 16) / 7
                        height: parent.height
                        VelmarOutlinedButton {
                            objectName: "quendaEodMoreButton"
                            anchors.centerIn: parent
                            width: parent.width - 8
                            buttonHeight: 40
                            paddingHorizontal: 4
                            text: L10n.tr.format("quendaEodMore")
                            tapAction: () => album.controller.toggleMore(line.index)
                        }
                    }
                }
                Rectangle { visible: !line.isShift; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: KitTheme.screenColors.divider }
            }
        }
    }

    // The employee menu under the picker.
    Rectangle {
        objectName: "quendaEodEmployeeMenu"
        visible: album.pickingEmployee
        x: tools.unit * 0.6
        y: appBar.height
        width: 260
        height: Math.min(employeeColumn.implicitHeight, album.height - y - 16)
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
                    model: album.controller.employees
                    delegate: Rectangle {
                        id: person
                        required property int index
                        required property string caption
                        width: employeeColumn.width
                        height: 48
                        color: "transparent"
                        Text { anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter } textFormat: Text.PlainText; font.pixelSize: 15; color: KitTheme.screenColors.onPaper; text: person.caption }
                        TapHandler { onTapped: { album.pickingEmployee = false; album.controller.chooseEmployee(person.index); } }
                    }
                }
            }
        }
    }

    // The payment's panel: its actions and details once its order is read.
    Rectangle {
        objectName: "quendaEodMorePanel"
        visible: album.controller.moreRow >= 0 && album.controller.status !== QuendaEodController.Failed
        anchors { right: parent.right; top: appBar.bottom; bottom: parent.bottom; margins: 8 }
        width: 300
        color: KitTheme.colors.surface
        border.color: KitTheme.screenColors.divider
        radius: 6
        Text {
            anchors { right: parent.right; top: parent.top; margins: 8 }
            textFormat: Text.PlainText; font.pixelSize: 20; color: KitTheme.screenColors.placeholder; text: "\u2715"
            TapHandler { onTapped: album.controller.closeMore() }
        }
        CustomLoadingIndicator {
            anchors.centerIn: parent
            visible: album.controller.moreStatus === QuendaEodController.Waiting
        }
        Text {
            objectName: "quendaEodMoreMessage"
            visible: album.controller.moreStatus === QuendaEodController.Failed
            anchors.centerIn: parent
            width: parent.width - 32
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: KitTheme.screenColors.onPaper
            text: album.controller.moreMessage
        }
        Flickable {
            visible: album.controller.moreStatus === QuendaEodController.Shown
            anchors { fill: parent; margins: 12; topMargin: 36 }
            contentHeight: moreColumn.implicitHeight
            clip: true
            Column {
                id: moreColumn
                width: parent.width
                spacing: 8
                Repeater {
                    model: album.controller.moreActions
                    delegate: VelmarOutlinedButton {
                        id: action
                        required property int kind
                        required property string label
                        width: moreColumn.width
                        buttonHeight: 44
                        text: action.label
                        tapAction: () => album.controller.runMoreAction(action.kind)
                    }
                }
                Rectangle { width: parent.width; height: 1; color: KitTheme.screenColors.divider }
                Text { textFormat: Text.PlainText; font.pixelSize: 16; font.bold: true; color: KitTheme.screenColors.onPaper; text: L10n.tr.format("quendaEodDetails") }
                Text { objectName: "quendaEodMoreVoided"; visible: album.controller.moreVoided; textFormat: Text.PlainText; font.pixelSize: 15; color: KitTheme.screenColors.danger; text: L10n.tr.format("quendaEodVoided") }
                Repeater {
                    model: album.controller.moreDetails
                    delegate: Item {
                        id: detail
                        required property string caption
                        required property string value
                        width: moreColumn.width
                        height: 24
                        Text { anchors.left: parent.left; textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.placeholder; text: detail.caption }
                        Text { anchors.right: parent.right; width: parent.width / 2; horizontalAlignment: Text.AlignRight; elide: Text.ElideRight; textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.onPaper; text: detail.value }
                    }
                }
            }
        }
    }
}
