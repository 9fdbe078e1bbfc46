pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Transactions

// The Quenda transactions list: back, the title, the search and the reload
// over the rows; the date range, filters and actions have their place
// under the bar and say that they are not offered yet.
Rectangle {
    id: screen

    required property TransactionsScreenController controller
    readonly property bool portrait: height > width

    color: KitTheme.colors.surface

    Rectangle {
        id: appBar
        objectName: "quendaTransactionsAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.theme.appBarBackground

        Row {
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            spacing: 8
            VelmarIconButton {
                objectName: "quendaTransactionsBack"
                iconCodePoint: 0xE901
                tapAction: () => screen.controller.back()
            }
            VelmarText {
                objectName: "quendaTransactionsTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr.format("yorvDrawerTransactions")
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.colors.onSurface
            }
        }
        Row {
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            spacing: 4
            VelmarSearchField {
                id: search
                objectName: "quendaTransactionsSearch"
                width: screen.portrait ? screen.width / 2 : 360
                topPadding: 0
                bottomPadding: 0
                anchors.verticalCenter: parent.verticalCenter
                changeAction: text => screen.controller.changeSearch(text)
                closeAction: () => screen.controller.clearSearch(false)
                Text {
                    // The hint inside the empty field.
                    visible: search.field.input.text.length === 0
                    anchors.verticalCenter: parent.verticalCenter
                    x: search.leftPadding + 44
                    width: parent.width - x - 56
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: KitTheme.colors.onSurfaceVariant
                    text: L10n.tr.format("transactionsSearchHint")
                }
            }
            VelmarIconButton {
                objectName: "quendaTransactionsReload"
                anchors.verticalCenter: parent.verticalCenter
                label: VelmarText { text: "\u21BB"; color: KitTheme.colors.onSurface; textStyle: KitTheme.text.titleLarge }
                tapAction: () => { search.controller.clear(); screen.controller.reload(); }
            }
        }
    }

    Rectangle {
        id: filters
        objectName: "quendaTransactionsFilters"
        anchors { left: parent.left; right: parent.right; top: appBar.bottom }
        height: 48
        color: KitTheme.colors.surfaceContainerHigh
        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            width: parent.width - 32
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: KitTheme.colors.onSurfaceVariant
            text: L10n.tr.format("transactionsQuendaFiltersLater")
        }
    }

    CustomLoadingIndicator {
        objectName: "quendaTransactionsLoading"
        visible: screen.controller.status === TransactionsScreenController.Loading
        anchors.centerIn: parent
    }

    CommonErrorWidget {
        objectName: "quendaTransactionsError"
        visible: screen.controller.status === TransactionsScreenController.Failed
        anchors { left: parent.left; right: parent.right; top: filters.bottom; bottom: parent.bottom; margins: 16 }
        message: screen.controller.errorText
        reloadAction: () => screen.controller.retry()
    }

    Text {
        objectName: "quendaTransactionsEmpty"
        visible: screen.controller.status === TransactionsScreenController.Loaded && screen.controller.rowCount === 0
        anchors { horizontalCenter: parent.horizontalCenter; top: filters.bottom; topMargin: 16 }
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: KitTheme.colors.onSurfaceVariant
        text: L10n.tr.format("transactionsEmpty")
    }

    ListView {
        objectName: "quendaTransactionsRows"
        visible: screen.controller.status === TransactionsScreenController.Loaded
        anchors { left: parent.left; right: parent.right; top: filters.bottom; bottom: parent.bottom; topMargin: 8 }
        clip: true
        model: screen.controller.rows
        ScrollBar.vertical: ScrollBar {}
        delegate: Rectangle {
            id: row

            required property int index
            required property string date
            required property string order
            required property string typeName
            required property string cardNumber
            required property bool card
            required property string tipLine
            required property string amount
            required property string status
            required property bool voided
            required property string employee
            readonly property real cell: (width - 32) / (screen.portrait ? 5 : 6)

            objectName: "quendaTransactionsRow" + row.index
            width: ListView.view.width
            height: 64
            color: row.index % 2 === 0 ? KitTheme.colors.surface : KitTheme.colors.surfaceContainerLow

            Row {
                x: 16
                height: parent.height
                Text {
                    width: row.cell
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: KitTheme.colors.onSurface
                    text: row.date
                }
                Text {
                    width: row.cell
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: KitTheme.colors.onSurface
                    text: row.order
                }
                Column {
                    width: row.cell
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.bold: true
                        color: KitTheme.colors.onSurface
                        text: row.typeName
                    }
                    Text {
                        visible: row.card
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: KitTheme.screenColors.muted
                        text: row.cardNumber
                    }
                }
                Column {
                    width: row.cell
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.bold: true
                        color: KitTheme.colors.onSurface
                        text: row.amount
                    }
                    Text {
                        visible: row.tipLine.length > 0
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: KitTheme.screenColors.danger
                        text: row.tipLine
                    }
                }
                Text {
                    width: row.cell
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: row.voided ? KitTheme.screenColors.danger : KitTheme.screenColors.positive
                    text: row.status
                }
                Text {
                    visible: !screen.portrait
                    width: row.cell
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: KitTheme.colors.onSurface
                    text: row.employee
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.openRow(row.index)
            }
        }
    }
}
