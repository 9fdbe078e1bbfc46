pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Transactions

// The Quenda transactions screen: the album (landscape) with its rows and
// the selected payment's side panel, or the portrait cards that unfold in
// place; the filter controls, the waiter banner and the date range above.
Rectangle {
    id: screen

    required property TransactionsScreenController controller
    readonly property QuendaTransactionsController q: screen.controller.quenda
    readonly property bool portrait: height > width
    readonly property bool loaded: screen.controller.status === TransactionsScreenController.Loaded
    property bool picking: false

    color: KitTheme.colors.surface

    component Chip: Rectangle {
        id: chip
        property string text
        property bool filled: false
        property bool warn: false
        signal tapped()
        width: chipText.implicitWidth + 32
        height: 40
        radius: 20
        color: chip.warn ? KitTheme.screenColors.failure : chip.filled ? KitTheme.screenColors.bar : "transparent"
        border.color: KitTheme.screenColors.bar
        border.width: chip.filled || chip.warn ? 0 : 1
        Text {
            id: chipText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: chip.filled || chip.warn ? KitTheme.colors.onPrimary : KitTheme.screenColors.bar
            text: chip.text
        }
        TapHandler { onTapped: chip.tapped() }
    }
    component Cell: Column {
        id: cell
        required property string caption
        required property string value
        property color valueColor: KitTheme.screenColors.onPaper
        width: 130
        Text { width: cell.width; elide: Text.ElideRight; textFormat: Text.PlainText; font.pixelSize: 12; color: KitTheme.screenColors.placeholder; text: cell.caption }
        Text { width: cell.width; elide: Text.ElideRight; textFormat: Text.PlainText; font.pixelSize: 15; font.bold: true; color: cell.valueColor; text: cell.value }
    }
    component Marker: Rectangle {
        width: markerText.implicitWidth + 16
        height: markerText.implicitHeight + 4
        color: KitTheme.screenColors.placeholder
        Text { id: markerText; anchors.centerIn: parent; textFormat: Text.PlainText; font.pixelSize: 12; color: KitTheme.colors.onPrimary; text: L10n.tr.format("transactionsVoided") }
    }
    component SearchBox: VelmarSearchField {
        id: search
        topPadding: 0
        bottomPadding: 0
        changeAction: text => screen.controller.changeQuendaSearch(text)
        closeAction: () => screen.controller.changeQuendaSearch("")
        Component.onCompleted: search.field.input.maximumLength = 40
        Text {
            visible: search.field.input.text.length === 0
            anchors.verticalCenter: parent.verticalCenter
            x: search.leftPadding + 44
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: KitTheme.colors.onSurfaceVariant
            text: L10n.tr.format("transactionsSearch")
        }
    }

    Column {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        Rectangle {
            objectName: "quendaTransactionsBand"
            visible: !screen.portrait
            width: parent.width
            height: visible ? 32 : 0
            color: KitTheme.screenColors.bar
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.pixelSize: 15
                color: KitTheme.colors.onPrimary
                text: (screen.loaded ? screen.q.bannerName : L10n.tr.format("transactionFiltersAllWaiters"))
            }
        }
        Rectangle {
            width: parent.width
            height: 64
            color: KitTheme.theme.appBarBackground
            Row {
                objectName: "quendaTransactionsBack"
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 6
                VelmarText { text: "\u2190"; textStyle: KitTheme.text.titleLarge; color: KitTheme.colors.onSurface }
                VelmarText { text: L10n.tr.format("transactionsBack"); textStyle: KitTheme.text.titleLarge; color: KitTheme.colors.onSurface }
                TapHandler { onTapped: screen.controller.back() }
            }
            VelmarText {
                objectName: "quendaTransactionsTitle"
                anchors.centerIn: parent
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.colors.onSurface
                text: L10n.tr.format(screen.portrait ? "yorvDrawerTransactions" : "transactionsHistory")
            }
            SearchBox {
                objectName: "quendaTransactionsSearch"
                visible: !screen.portrait
                width: 320
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }

        CustomLoadingIndicator {
            objectName: "quendaTransactionsLoading"
            visible: screen.controller.status === TransactionsScreenController.Loading
            anchors.centerIn: parent
        }
        CommonErrorWidget {
            objectName: "quendaTransactionsError"
            visible: screen.controller.status === TransactionsScreenController.Failed
            anchors { fill: parent; margins: 16 }
            message: screen.controller.errorText
            reloadAction: () => screen.controller.retry()
        }

        Column {
            id: tools
            visible: screen.loaded
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 8 }
            spacing: 8
            Flow {
                id: toolBar
                objectName: "quendaTransactionsToolBar"
                x: Math.max(8, (parent.width - implicitWidth) / 2)
                width: parent.width - 16
                spacing: 8
                SearchBox {
                    visible: screen.portrait
                    width: 320
                    height: 44
                }
                Column {
                    objectName: "quendaTransactionsWaiters"
                    visible: screen.q.showWaiters
                    Text { textFormat: Text.PlainText; font.pixelSize: 12; color: KitTheme.screenColors.placeholder; text: L10n.tr.format("transactionsWaiter") }
                    KitDropdownField {
                        width: 220
                        items: screen.q.waiters
                        textRole: "caption"
                        value: screen.q.waiterIndex < 0 ? undefined : screen.q.waiterIndex
                        hint: L10n.tr.format("transactionFiltersAllWaiters")
                        changeAction: row => screen.q.chooseWaiter(screen.q.waiters.get(row).value)
                    }
                }
                Repeater {
                    objectName: "quendaTransactionsChips"
                    model: screen.q.chips
                    delegate: Chip {
                        id: filterChip
                        required property int index
                        required property string caption
                        required property bool primary
                        text: filterChip.caption
                        filled: filterChip.primary
                        onTapped: screen.q.tapChip(filterChip.index)
                    }
                }
                Rectangle {
                    objectName: "quendaTransactionsDate"
                    width: screen.portrait ? 320 : dateLines.implicitWidth + 24
                    height: screen.portrait ? 44 : 56
                    radius: 6
                    color: "transparent"
                    border.color: KitTheme.screenColors.bar
                    Column {
                        id: dateLines
                        anchors.centerIn: parent
                        Text { textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.onPaper; text: screen.q.dateLine }
                        Text { visible: !screen.portrait; textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.onPaper; text: screen.q.timeLine }
                    }
                    MouseArea { anchors.fill: parent; onClicked: screen.picking = true }
                }
            }
            Rectangle {
                objectName: "quendaTransactionsBanner"
                x: 8
                width: parent.width - 16
                height: 40
                radius: screen.portrait ? 8 : 0
                color: screen.portrait ? KitTheme.screenColors.sheetButton : KitTheme.screenColors.bar
                Text {
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: screen.portrait ? KitTheme.screenColors.onPaper : KitTheme.colors.onPrimary
                    text: screen.q.bannerName
                }
                Text {
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: screen.portrait ? KitTheme.screenColors.onPaper : KitTheme.colors.onPrimary
                    text: screen.q.bannerPosition
                }
            }
        }

        Text {
            objectName: "quendaTransactionsEmpty"
            visible: screen.loaded && screen.controller.rowCount === 0
            anchors { horizontalCenter: parent.horizontalCenter; top: tools.bottom; topMargin: 24 }
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: KitTheme.colors.onSurfaceVariant
            text: L10n.tr.format("transactionsEmpty")
        }

        ListView {
            id: list
            objectName: "quendaTransactionsRows"
            visible: screen.loaded && screen.controller.rowCount > 0
            anchors { left: parent.left; top: tools.bottom; bottom: parent.bottom; topMargin: 8; margins: 8 }
            width: !screen.portrait && screen.q.hasSelection ? (parent.width - 16) * 0.75 : parent.width - 16
            clip: true
            spacing: 6
            model: screen.q.rows
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                required property int index
                required property string time
                required property string day
                required property string orderNo
                required property string table
                required property string payment
                required property string paymentOrNone
                required property string amount
                required property string tips
                required property bool awaitingTip
                required property string refund
                required property string plainRefund
                required property string plainTips
                required property string plainAmount
                required property string waiter
                required property string created
                required property string orderType
                required property bool voided
                required property bool selected
                required property int shade

                objectName: "quendaTransactionsRow" + row.index
                width: ListView.view.width
                height: screen.portrait ? card.implicitHeight + 16 : cells.y + cells.implicitHeight + 10
                radius: screen.portrait ? 8 : 4
                color: row.shade === 2 ? KitTheme.screenColors.sheetButton
                       : Qt.rgba(KitTheme.screenColors.confirm.r, KitTheme.screenColors.confirm.g, KitTheme.screenColors.confirm.b, row.shade === 1 ? 0.6 : 0.3)

                TapHandler { onTapped: screen.q.select(row.index) }

                Flow {
                    id: cells
                    objectName: "quendaTransactionsCells" + row.index
                    visible: !screen.portrait
                    x: 12
                    // A voided row's marker sits in the top left corner: the
                    // captions start below it.
                    y: row.voided ? voidedMarker.height + 6 : 10
                    width: parent.width - 24
                    spacing: 12
                    Cell { caption: L10n.tr.format("transactionsTime"); value: row.time; width: 200 }
                    Cell { caption: L10n.tr.format("transactionsOrder"); value: row.orderNo; width: 80 }
                    Cell { caption: L10n.tr.format("transactionsTable"); value: row.table }
                    Cell { caption: L10n.tr.format("transactionsPayment"); value: row.payment }
                    Cell { caption: L10n.tr.format("transactionsAmount"); value: row.amount; width: 100 }
                    Cell { caption: L10n.tr.format("transactionsColumnTips"); value: row.tips; width: 90; valueColor: row.awaitingTip ? KitTheme.screenColors.danger : KitTheme.screenColors.onPaper }
                    Cell { caption: L10n.tr.format("transactionsKindRefund"); value: row.refund; width: 90 }
                }

                Column {
                    id: card
                    visible: screen.portrait
                    x: 12
                    y: 8
                    width: parent.width - 24
                    spacing: 6
                    Item {
                        width: parent.width
                        height: 22
                        Text { textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.onPaper; text: L10n.tr.format("transactionsCardTime") + row.day + "    " + L10n.tr.format("transactionsCardTable") + row.table }
                        Text { anchors.right: parent.right; textFormat: Text.PlainText; font.pixelSize: 14; font.bold: true; color: KitTheme.screenColors.onPaper; text: row.paymentOrNone }
                    }
                    Item {
                        width: parent.width
                        height: 40
                        Column {
                            Text { textFormat: Text.PlainText; font.pixelSize: 12; color: KitTheme.screenColors.placeholder; text: L10n.tr.format("transactionsCardOrder") }
                            Text { textFormat: Text.PlainText; font.pixelSize: 15; font.bold: true; color: KitTheme.screenColors.onPaper; text: row.orderNo }
                        }
                        Row {
                            anchors.right: parent.right
                            spacing: 24
                            Repeater {
                                model: [[L10n.tr.format("transactionsKindRefund"), row.plainRefund, false],
                                        [L10n.tr.format("transactionsColumnTips"), row.plainTips, row.awaitingTip],
                                        [L10n.tr.format("transactionsAmount"), row.plainAmount, false]]
                                delegate: Column {
                                    id: figure
                                    required property var modelData
                                    Text { anchors.horizontalCenter: parent.horizontalCenter; textFormat: Text.PlainText; font.pixelSize: 12; color: KitTheme.screenColors.placeholder; text: figure.modelData[0] }
                                    Text { anchors.horizontalCenter: parent.horizontalCenter; textFormat: Text.PlainText; font.pixelSize: 15; font.bold: true; color: figure.modelData[2] ? KitTheme.screenColors.danger : KitTheme.screenColors.onPaper; text: figure.modelData[1] }
                                }
                            }
                        }
                    }
                    Column {
                        objectName: "quendaTransactionsCardExpanded"
                        visible: row.selected
                        width: parent.width
                        spacing: 6
                        Row {
                            id: cardActions
                            width: parent.width
                            spacing: 8
                            Repeater {
                                id: cardButtons
                                model: screen.q.cardActions
                                delegate: Rectangle {
                                    id: button
                                    required property int kind
                                    required property string label
                                    width: (cardActions.width - 8 * (cardButtons.count - 1)) / Math.max(1, cardButtons.count)
                                    height: 44
                                    radius: 6
                                    opacity: screen.q.busy ? 0.5 : 1
                                    color: button.kind === QuendaTransactionActionKind.Reprint ? KitTheme.screenColors.bar : KitTheme.screenColors.attention
                                    Text { anchors.centerIn: parent; textFormat: Text.PlainText; font.pixelSize: 15; color: KitTheme.colors.onPrimary; text: button.label }
                                    TapHandler { onTapped: screen.q.runAction(button.kind, true) }
                                }
                            }
                        }
                        Rectangle { width: parent.width; height: 1; color: KitTheme.screenColors.hairline }
                        Text { textFormat: Text.PlainText; font.pixelSize: 15; font.bold: true; color: KitTheme.screenColors.onPaper; text: L10n.tr.format("transactionsDetailsTitle") }
                        Repeater {
                            model: [[L10n.tr.format("transactionsWaiter") + ":", row.waiter], [L10n.tr.format("transactionsTime") + ":", row.created],
                                    [L10n.tr.format("transactionsTableNumber"), row.table], [L10n.tr.format("transactionsOrderNumber") + ":", row.orderNo],
                                    [L10n.tr.format("transactionsOrderType") + ":", row.orderType], [L10n.tr.format("transactionsAmount") + ":", row.amount]]
                            delegate: Item {
                                id: detail
                                required property var modelData
                                width: card.width
                                height: 22
                                Text { textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.placeholder; text: detail.modelData[0] }
                                Text { anchors.right: parent.right; textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.onPaper; text: detail.modelData[1] }
                            }
                        }
                    }
                }
                Marker {
                    id: voidedMarker
                    objectName: "quendaTransactionsVoided" + row.index
                    visible: row.voided
                    anchors { top: parent.top; left: screen.portrait ? undefined : parent.left; horizontalCenter: screen.portrait ? parent.horizontalCenter : undefined }
                }
            }
        }

        Flickable {
            objectName: "quendaTransactionsPanel"
            visible: screen.loaded && !screen.portrait && screen.q.hasSelection
            anchors { left: list.right; right: parent.right; top: tools.bottom; bottom: parent.bottom; margins: 8 }
            contentHeight: panel.implicitHeight
            clip: true
            Column {
                id: panel
                width: parent.width
                spacing: 8
                Repeater {
                    model: screen.q.panelActions
                    delegate: Chip {
                        id: actionChip
                        required property int kind
                        required property string label
                        required property bool negative
                        width: panel.width
                        text: actionChip.label
                        filled: !actionChip.negative
                        warn: actionChip.negative
                        opacity: screen.q.busy ? 0.5 : 1
                        onTapped: screen.q.runAction(actionChip.kind, false)
                    }
                }
                Text {
                    objectName: "quendaTransactionsVoidedNote"
                    visible: screen.q.panelVoidedNote
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: KitTheme.screenColors.failure
                    text: L10n.tr.format("transactionsVoidedTransaction")
                }
                Rectangle {
                    width: panel.width
                    height: detailsBox.implicitHeight + 16
                    radius: 6
                    color: "transparent"
                    border.color: KitTheme.screenColors.hairline
                    Column {
                        id: detailsBox
                        x: 8
                        y: 8
                        width: parent.width - 16
                        Text { textFormat: Text.PlainText; font.pixelSize: 15; font.bold: true; color: KitTheme.screenColors.onPaper; text: L10n.tr.format("transactionsDetailsTitle") }
                        Repeater {
                            model: screen.q.panelDetails
                            delegate: Item {
                                id: line
                                required property string caption
                                required property string value
                                width: detailsBox.width
                                height: 30
                                Text { anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.placeholder; text: line.caption }
                                Text { anchors { right: parent.right; verticalCenter: parent.verticalCenter } width: parent.width * 0.6; horizontalAlignment: Text.AlignRight; elide: Text.ElideRight; textFormat: Text.PlainText; font.pixelSize: 14; color: KitTheme.screenColors.onPaper; text: line.value }
                                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: KitTheme.screenColors.hairline }
                            }
                        }
                    }
                }
            }
        }
    }

    // The range: wheels of 24 hours in portrait, of 12 in the album.
    Rectangle {
        visible: screen.picking
        anchors.fill: parent
        z: 20
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent; onClicked: screen.picking = false }
        // Made afresh at each opening, on the stored range.
        Repeater {
            model: screen.picking ? 1 : 0
            delegate: CustomCupertinoDateTimePicker {
                objectName: "quendaTransactionsRange"
                x: parent.width - width - 16
                y: 16
                width: Math.min(parent.width - 32, 900)
                height: Math.min(parent.height - 32, 560)
                portrait: !screen.portrait
                mode: 2
                timeFormat: screen.portrait ? "HH:mm" : "hh:mm a"
                headingSkeletons: "jm yMMMd"
                from: screen.q.rangeFrom
                to: screen.q.rangeTo
                applyAction: (from, to) => { screen.q.applyRange(from, to, screen.portrait); screen.picking = false; }
                onClosed: screen.picking = false
            }
        }
    }
}
