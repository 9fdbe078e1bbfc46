pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmar.UiKit
import Velmar.Display.Kitchen

// The kitchen display: the orders in progress and the done ones as tiles in
// columns, the sort direction and the quick settings in the bar.
Rectangle {
    id: screen

    required property KitchenScreenController controller

    readonly property bool loading: controller.status === KitchenScreenController.Loading

    function faded(c: color, alpha: real): color {
        return Qt.rgba(c.r, c.g, c.b, alpha);
    }

    function statusColor(status: int): color {
        if (status === 1) return KitTheme.screenColors.warning;
        if (status === 2) return KitTheme.screenColors.positive;
        if (status === 3) return KitTheme.screenColors.info;
        return KitTheme.screenColors.muted;
    }

    color: KitTheme.colors.surface

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: KitTheme.screenColors.sheet

        Text {
            objectName: "kitchenLeading"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: screen.controller.leading === KitchenScreenController.Back ? "\u2190" : "\u2630"
            font.pixelSize: 26
            color: KitTheme.colors.onSurface
            MouseArea {
                anchors { fill: parent; margins: -12 }
                onClicked: screen.controller.leadingTapped()
            }
        }
        Text {
            objectName: "kitchenTitle"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: L10n.tr.format("kdsTitle")
            font.pixelSize: 20
            font.bold: true
            color: KitTheme.colors.onSurface
        }
        Row {
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 24
            Item {
                width: 32
                height: 32
                BusyIndicator {
                    objectName: "kitchenSortBusy"
                    anchors.fill: parent
                    visible: screen.loading
                    running: visible
                }
                Text {
                    objectName: "kitchenSort"
                    anchors.centerIn: parent
                    visible: screen.controller.status === KitchenScreenController.Completed
                    textFormat: Text.PlainText
                    text: screen.controller.sortDescending ? "\u2B07" : "\u2B06"
                    font.pixelSize: 24
                    color: KitTheme.colors.onSurface
                    MouseArea {
                        anchors { fill: parent; margins: -12 }
                        onClicked: screen.controller.toggleSort()
                    }
                }
            }
            Text {
                objectName: "kitchenSettingsButton"
                textFormat: Text.PlainText
                text: "\u2699"
                font.pixelSize: 26
                color: KitTheme.colors.onSurface
                MouseArea {
                    anchors { fill: parent; margins: -12 }
                    onClicked: screen.controller.openSettings()
                }
            }
        }
    }

    TabBar {
        id: tabs
        objectName: "kitchenTabs"
        anchors { left: parent.left; right: parent.right; top: bar.bottom }
        TabButton { text: L10n.tr.format("kitchenInProgress") }
        TabButton { text: L10n.tr.format("kdsButtonsDone") }
        onCurrentIndexChanged: screen.controller.progressTabShown(currentIndex !== 1)
    }

    // One tab's tiles in columns at most 450 wide, each tile in the next column
    // and made once, in its own column.
    component TileColumns: Flickable {
        id: flick
        required property var tiles
        required property Component tile
        readonly property int columns: Math.max(1, Math.floor((width - 12) / 462) + 1)
        contentHeight: cols.implicitHeight + 24
        clip: true
        Row {
            id: cols
            x: 12
            y: 12
            spacing: 12
            Repeater {
                model: flick.columns
                KitchenTileColumn {
                    id: column
                    required property int index
                    width: (flick.width - 12 * (flick.columns + 1)) / flick.columns
                    spacing: 12
                    viewTop: flick.contentY - cols.y
                    viewBottom: viewTop + flick.height
                    Repeater {
                        model: KitchenColumnTiles {
                            source: flick.tiles
                            column: column.index
                            columns: flick.columns
                        }
                        delegate: flick.tile
                    }
                }
            }
        }
    }

    component StatusButton: Rectangle {
        id: button
        property int status: 0
        property string label
        property bool large: false
        signal tapped()
        implicitWidth: caption.implicitWidth + (large ? 32 : 16)
        implicitHeight: caption.implicitHeight + (large ? 20 : 8)
        radius: 6
        color: screen.statusColor(status)
        opacity: screen.loading ? 0.6 : 1
        Text {
            id: caption
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: button.label
            color: KitTheme.screenColors.onAction
            font.pixelSize: button.large ? 16 : 13
            font.bold: true
        }
        MouseArea {
            anchors.fill: parent
            enabled: !screen.loading
            onClicked: button.tapped()
        }
    }

    component LineRows: Column {
        id: linesView
        required property var lines
        required property string orderId
        required property color tint
        property bool progress: true
        spacing: 2
        Repeater {
            model: linesView.lines
            Rectangle {
                id: line
                required property int kind
                required property int group
                required property string itemId
                required property string text
                required property string note
                required property string seat
                required property bool struck
                required property bool done
                required property bool isVoid
                required property bool button
                required property int status
                required property string statusText
                required property int priority
                width: linesView.width
                height: Math.max(lineColumn.implicitHeight, trailing.implicitHeight) + 8
                color: line.done && linesView.progress ? KitTheme.screenColors.info
                                                       : (linesView.progress ? screen.faded(linesView.tint, 0.5) : KitTheme.colors.surface)
                Row {
                    id: lead
                    anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                    spacing: 4
                    visible: line.kind === KitchenLineKind.Line
                    Text {
                        objectName: "kitchenPriority"
                        visible: line.priority !== 0
                        textFormat: Text.PlainText
                        text: line.priority === -1 ? "FIRE" : (line.priority === -2 ? "HOLD" : "HOLD " + line.priority)
                        color: line.priority === -1 ? KitTheme.screenColors.danger : KitTheme.colors.onSurface
                        font.pixelSize: 12
                        font.bold: true
                        SequentialAnimation on opacity {
                            running: line.priority === -1
                            loops: Animation.Infinite
                            NumberAnimation { to: 0.4; duration: 500 }
                            NumberAnimation { to: 1; duration: 500 }
                        }
                    }
                    Rectangle {
                        objectName: "kitchenSeat"
                        visible: line.seat !== ""
                        width: seatText.implicitWidth + 10
                        height: seatText.implicitHeight + 4
                        radius: 4
                        color: KitTheme.screenColors.muted
                        Text {
                            id: seatText
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: line.seat
                            font.strikeout: line.isVoid
                            font.pixelSize: 12
                            color: KitTheme.screenColors.onAction
                        }
                    }
                }
                Column {
                    id: lineColumn
                    anchors { left: lead.visible ? lead.right : parent.left; leftMargin: line.kind === KitchenLineKind.Modifier ? 24 : 6
                              right: trailing.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "kitchenLineText"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: (line.kind === KitchenLineKind.Modifier ? "\u2022 " : "") + line.text
                        horizontalAlignment: line.kind === KitchenLineKind.SendingTime ? Text.AlignRight : Text.AlignLeft
                        font.strikeout: line.struck
                        font.pixelSize: line.kind === KitchenLineKind.Line ? 16 : 13
                        font.bold: line.kind === KitchenLineKind.Line
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        wrapMode: Text.Wrap
                        color: KitTheme.colors.onSurface
                    }
                    Text {
                        width: parent.width
                        visible: line.note !== ""
                        textFormat: Text.PlainText
                        text: line.note
                        font.pixelSize: 13
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        wrapMode: Text.Wrap
                        color: KitTheme.colors.onSurface
                    }
                }
                Item {
                    id: trailing
                    anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                    implicitWidth: line.kind === KitchenLineKind.Line ? Math.max(statusButton.implicitWidth, mark.implicitWidth) : 0
                    implicitHeight: line.kind === KitchenLineKind.Line ? Math.max(statusButton.implicitHeight, mark.implicitHeight) : 0
                    width: implicitWidth
                    height: implicitHeight
                    Text {
                        id: mark
                        anchors.centerIn: parent
                        visible: line.kind === KitchenLineKind.Line && !line.button
                        textFormat: Text.PlainText
                        text: line.isVoid ? "\u2716" : "\u2714"
                        font.pixelSize: 18
                        color: KitTheme.colors.onSurface
                    }
                    StatusButton {
                        id: statusButton
                        objectName: "kitchenLineStatus"
                        anchors.centerIn: parent
                        visible: line.kind === KitchenLineKind.Line && line.button
                        status: line.status
                        label: line.statusText
                        onTapped: screen.controller.tapLine(linesView.orderId, line.itemId)
                    }
                }
            }
        }
    }

    Component {
        id: progressTile
        Rectangle {
            id: tile
            required property var model
            readonly property var d: model
            readonly property color tint: d && d.color.a > 0 ? d.color : KitTheme.screenColors.info
            width: parent ? parent.width : 0
            readonly property KitchenTileColumn holder: parent as KitchenTileColumn
            readonly property bool inView: holder ? y + height >= holder.viewTop && y <= holder.viewBottom
                                                  : true
            height: tileColumn.implicitHeight + 16
            radius: 8
            color: screen.faded(tile.tint, 0.3)
            border.color: tile.tint
            border.width: 4
            Column {
                id: tileColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                spacing: 4
                Item {
                    width: parent.width
                    height: Math.max(employee.implicitHeight, chip.height)
                    Text {
                        id: employee
                        objectName: "kitchenEmployee"
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: tile.d ? tile.d.employee : ""
                        font.pixelSize: 14
                        color: KitTheme.colors.onSurface
                    }
                    Rectangle {
                        id: chip
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: elapsed.implicitWidth + 12
                        height: elapsed.implicitHeight + 6
                        radius: 10
                        color: KitTheme.colors.surface
                        Text {
                            id: elapsed
                            objectName: "kitchenElapsed"
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: tile.d && tile.inView ? tile.d.elapsed : ""
                            font.pixelSize: 13
                            color: KitTheme.colors.onSurface
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: kind.implicitHeight
                    Text {
                        id: kind
                        anchors.left: parent.left
                        textFormat: Text.PlainText
                        text: tile.d ? tile.d.kind : ""
                        font.pixelSize: 14
                        color: KitTheme.colors.onSurface
                    }
                    Text {
                        objectName: "kitchenPaid"
                        anchors.right: parent.right
                        textFormat: Text.PlainText
                        text: tile.d && tile.d.paid ? L10n.tr.format("kdsLabelsPaid") : L10n.tr.format("kdsLabelsUnpaid")
                        color: tile.d && tile.d.paid ? KitTheme.screenColors.positive : KitTheme.screenColors.info
                        font.pixelSize: 14
                        font.bold: true
                    }
                }
                Text {
                    objectName: "kitchenOrderTitle"
                    width: parent.width
                    textFormat: Text.PlainText
                    text: tile.d ? tile.d.title : ""
                    wrapMode: Text.Wrap
                    font.pixelSize: 18
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
                Text {
                    visible: text !== ""
                    textFormat: Text.PlainText
                    text: tile.d ? tile.d.time : ""
                    font.pixelSize: 12
                    color: KitTheme.colors.onSurface
                }
                LineRows {
                    width: parent.width
                    lines: tile.d ? tile.d.lines : null
                    orderId: tile.d ? tile.d.orderId : ""
                    tint: tile.tint
                }
                Row {
                    id: buttons
                    width: parent.width
                    spacing: 4
                    readonly property int shown: (tile.d && tile.d.allCooking ? 1 : 0) + (tile.d && tile.d.allReady ? 1 : 0)
                                                 + (tile.d && tile.d.allDone ? 1 : 0)
                    readonly property real each: shown > 0 ? (width - 4 * (shown - 1)) / shown : 0
                    StatusButton {
                        objectName: "kitchenAllCooking"
                        visible: tile.d ? tile.d.allCooking : false
                        width: buttons.each
                        large: true
                        status: 1
                        label: L10n.tr.format("kdsButtonsCookingAll")
                        onTapped: screen.controller.orderButton(tile.d.orderId, 1)
                    }
                    StatusButton {
                        objectName: "kitchenAllReady"
                        visible: tile.d ? tile.d.allReady : false
                        width: buttons.each
                        large: true
                        status: 2
                        label: L10n.tr.format("kdsButtonsAllReady")
                        onTapped: screen.controller.orderButton(tile.d.orderId, 2)
                    }
                    StatusButton {
                        objectName: "kitchenAllDone"
                        visible: tile.d ? tile.d.allDone : false
                        width: buttons.each
                        large: true
                        status: 3
                        label: L10n.tr.format("kdsButtonsAllDone")
                        onTapped: screen.controller.orderButton(tile.d.orderId, 3)
                    }
                }
            }
        }
    }

    Component {
        id: doneTile
        Rectangle {
            id: tile
            required property var model
            readonly property var d: model
            width: parent ? parent.width : 0
            height: doneColumn.implicitHeight + 16
            radius: 8
            color: screen.faded(KitTheme.screenColors.neutral, 0.3)
            border.color: KitTheme.screenColors.neutral
            border.width: 4
            Column {
                id: doneColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                spacing: 8
                Item {
                    width: parent.width
                    height: Math.max(doneEmployee.implicitHeight, doneChip.height)
                    Text {
                        id: doneEmployee
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: tile.d ? tile.d.employee : ""
                        font.pixelSize: 14
                        color: KitTheme.colors.onSurface
                    }
                    Rectangle {
                        id: doneChip
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: doneTime.implicitWidth + 12
                        height: doneTime.implicitHeight + 6
                        radius: 10
                        color: KitTheme.colors.surface
                        Text {
                            id: doneTime
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: tile.d ? tile.d.elapsed : ""
                            font.pixelSize: 13
                            color: KitTheme.colors.onSurface
                        }
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    text: tile.d ? tile.d.kind : ""
                    font.pixelSize: 14
                    color: KitTheme.colors.onSurface
                }
                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: tile.d ? tile.d.title : ""
                    wrapMode: Text.Wrap
                    font.pixelSize: 18
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
                Row {
                    width: parent.width
                    spacing: 6
                    Rectangle { width: 2; height: doneLines.height; color: KitTheme.screenColors.neutral }
                    LineRows {
                        id: doneLines
                        width: parent.width - 8
                        lines: tile.d ? tile.d.lines : null
                        orderId: tile.d ? tile.d.orderId : ""
                        tint: KitTheme.colors.surface
                        progress: false
                    }
                }
                StatusButton {
                    objectName: "kitchenRecall"
                    width: parent.width
                    large: true
                    status: 0
                    opacity: 1
                    label: L10n.tr.format("kdsButtonsRecall")
                    onTapped: screen.controller.recall(tile.d.orderId)
                }
            }
        }
    }

    StackLayout {
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
        currentIndex: tabs.currentIndex
        Item {
            TileColumns {
                objectName: "kitchenProgress"
                anchors.fill: parent
                tiles: screen.controller.progress
                tile: progressTile
            }
            Text {
                objectName: "kitchenProgressEmpty"
                anchors.centerIn: parent
                visible: screen.controller.progress.count === 0
                textFormat: Text.PlainText
                text: L10n.tr.format("kdsNoOrders")
                font.pixelSize: 20
                color: KitTheme.colors.onSurface
            }
        }
        Item {
            TileColumns {
                objectName: "kitchenDone"
                anchors.fill: parent
                visible: screen.controller.status === KitchenScreenController.Completed
                tiles: screen.controller.done
                tile: doneTile
            }
            BusyIndicator {
                objectName: "kitchenDoneBusy"
                anchors.centerIn: parent
                visible: screen.loading
                running: visible
            }
            Text {
                objectName: "kitchenDoneEmpty"
                anchors.centerIn: parent
                visible: !screen.loading && (screen.controller.status !== KitchenScreenController.Completed
                                             || screen.controller.done.count === 0)
                textFormat: Text.PlainText
                text: L10n.tr.format("kdsNoOrders")
                font.pixelSize: 20
                color: KitTheme.colors.onSurface
            }
        }
    }
}
