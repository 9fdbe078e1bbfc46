pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Transactions

// The Dravon transactions list: the app bar with the drawer, the search,
// the filters and the reload, the sortable column header and the rows.
Rectangle {
    id: screen

    required property TransactionsScreenController controller
    readonly property bool portrait: height > width
    readonly property var headerCells: screen.portrait ? screen.controller.portraitHeader : screen.controller.landscapeHeader
    // Every text of the header and the rows takes the Dravon size of the width.
    readonly property real fontSize: DravonSizes.fontSize(screen.width)

    // The transactions wear the Dravon theme.
    color: DravonTheme.background

    function flexTotal() { return screen.portrait ? 10 : 20; }

    Rectangle {
        id: appBar
        objectName: "transactionsAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: DravonTheme.appBar

        Row {
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            spacing: 8
            VelmarIconButton {
                objectName: "transactionsMenu"
                iconCodePoint: 0xE900
                tapAction: () => screen.controller.openDrawer()
            }
            // The page's list icon, which must not read as a second menu button.
            KitIcon {
                objectName: "transactionsListIcon"
                anchors.verticalCenter: parent.verticalCenter
                name: "list"
                size: 24
                color: DravonTheme.text
            }
            VelmarText {
                objectName: "transactionsTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr.format("yorvDrawerTransactions")
                textStyle: KitTheme.text.titleLarge
                color: DravonTheme.text
            }
        }
        Row {
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            spacing: 4
            VelmarSearchField {
                id: landscapeSearch
                objectName: "transactionsSearch"
                visible: !screen.portrait
                width: 300
                height: 40
                anchors.verticalCenter: parent.verticalCenter
                topPadding: 0
                bottomPadding: 0
                changeAction: text => screen.controller.changeSearch(text)
                closeAction: () => screen.controller.clearSearch(false)
                Text {
                    // The hint inside the empty field.
                    visible: landscapeSearch.field.input.text.length === 0
                    anchors.verticalCenter: parent.verticalCenter
                    x: landscapeSearch.leftPadding + 44
                    width: parent.width - x - 56
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: DravonTheme.text
                    text: L10n.tr.format("transactionsSearchHint")
                }
            }
            VelmarIconButton {
                objectName: "transactionsSearchToggle"
                visible: screen.portrait
                anchors.verticalCenter: parent.verticalCenter
                iconCodePoint: screen.controller.showSearch ? 0xE912 : 0xE91E
                tapAction: () => screen.controller.toggleSearch()
            }
            VelmarIconButton {
                objectName: "transactionsFilters"
                anchors.verticalCenter: parent.verticalCenter
                label: VelmarText { text: "\u21C5"; color: DravonTheme.text; textStyle: KitTheme.text.titleLarge }
                tapAction: () => screen.controller.openFilters()
            }
            VelmarIconButton {
                objectName: "transactionsReload"
                anchors.verticalCenter: parent.verticalCenter
                label: VelmarText { text: "\u21BB"; color: DravonTheme.text; textStyle: KitTheme.text.titleLarge }
                tapAction: () => { landscapeSearch.controller.clear(); portraitSearch.controller.clear(); screen.controller.reload(); }
            }
        }
    }

    VelmarSearchField {
        id: portraitSearch
        objectName: "transactionsPortraitSearch"
        visible: screen.portrait && screen.controller.showSearch
        anchors { left: parent.left; right: parent.right; top: appBar.bottom }
        height: visible ? 40 + topPadding + bottomPadding : 0
        topPadding: 4
        bottomPadding: 4
        changeAction: text => screen.controller.changeSearch(text)
        closeAction: () => screen.controller.clearSearch(true)
        Text {
            // The hint inside the empty field.
            visible: portraitSearch.field.input.text.length === 0
            anchors.verticalCenter: parent.verticalCenter
            x: portraitSearch.leftPadding + 44
            width: parent.width - x - 56
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: DravonTheme.text
            text: L10n.tr.format("transactionsSearchHint")
        }
    }

    CustomLoadingIndicator {
        objectName: "transactionsLoading"
        visible: screen.controller.status === TransactionsScreenController.Loading
        anchors.centerIn: parent
    }

    CommonErrorWidget {
        objectName: "transactionsError"
        visible: screen.controller.status === TransactionsScreenController.Failed
        anchors { left: parent.left; right: parent.right; top: portraitSearch.bottom; bottom: parent.bottom; margins: 16 }
        message: screen.controller.errorText
        reloadAction: () => screen.controller.retry()
    }

    Rectangle {
        id: header
        objectName: "transactionsHeader"
        visible: screen.controller.status === TransactionsScreenController.Loaded
        anchors { left: parent.left; right: parent.right; top: portraitSearch.bottom; topMargin: 4 }
        height: 44
        color: DravonTheme.hint

        Row {
            id: headerRow
            anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
            Repeater {
                model: screen.headerCells
                delegate: Item {
                    id: cell
                    required property int index
                    required property string labelKey
                    required property int flex
                    required property bool centred
                    required property int field
                    required property int arrow
                    required property bool current

                    objectName: "transactionsHeaderCell" + cell.index
                    width: headerRow.width * cell.flex / screen.flexTotal()
                    height: headerRow.height

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: cell.centred || screen.portrait ? (parent.width - width) / 2 : 0
                        spacing: 2
                        Text {
                            objectName: "transactionsHeaderLabel"
                            textFormat: Text.PlainText
                            font.bold: true
                            font.pixelSize: screen.fontSize
                            color: DravonTheme.text
                            text: L10n.tr.format(cell.labelKey)
                        }
                        Text {
                            objectName: "transactionsHeaderArrow" + cell.index
                            visible: cell.field >= 0
                            textFormat: Text.PlainText
                            font.pixelSize: screen.fontSize
                            color: cell.current ? DravonTheme.text : KitTheme.screenColors.muted
                            text: cell.arrow === 1 ? "\u2191" : "\u2193"
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: cell.field >= 0
                        onClicked: screen.controller.tapSort(cell.field)
                    }
                }
            }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: DravonTheme.divider
        }
    }

    Text {
        objectName: "transactionsEmpty"
        visible: screen.controller.status === TransactionsScreenController.Loaded && screen.controller.rowCount === 0
        anchors { horizontalCenter: parent.horizontalCenter; top: header.bottom; topMargin: 16 }
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: DravonTheme.text
        text: L10n.tr.format("transactionsEmpty")
    }

    ListView {
        id: list
        objectName: "transactionsRows"
        visible: screen.controller.status === TransactionsScreenController.Loaded
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        spacing: 8
        model: screen.controller.rows
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: row

            required property int index
            required property string date
            required property string transactionNo
            required property string order
            required property string typeName
            required property bool card
            required property string cardNumber
            required property string tipLine
            required property string amount
            required property string total
            required property string status
            required property bool voided
            required property string kind
            required property string employee
            readonly property real unit: (width - 16) / screen.flexTotal()

            objectName: "transactionsRow" + row.index
            width: ListView.view.width
            height: 64

            Row {
                x: 8
                height: parent.height
                Text {
                    objectName: "cellDate"
                    width: row.unit * 2
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.pixelSize: screen.fontSize
                    color: DravonTheme.text
                    text: row.date
                }
                Text {
                    objectName: "cellTransaction"
                    visible: !screen.portrait
                    width: row.unit * 3
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: screen.fontSize
                    color: DravonTheme.text
                    text: row.transactionNo
                }
                Text {
                    objectName: "cellOrder"
                    width: row.unit * 2
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    font.pixelSize: screen.fontSize
                    color: DravonTheme.text
                    text: row.order
                }
                Column {
                    width: row.unit * 2
                    anchors.verticalCenter: parent.verticalCenter
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        Text {
                            textFormat: Text.PlainText
                            font.pixelSize: screen.fontSize
                            color: DravonTheme.text
                            text: row.card ? "\u25AD" : "$"
                        }
                        Text {
                            objectName: "cellType"
                            width: Math.min(implicitWidth, row.unit * 2 - 24)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.bold: true
                            font.pixelSize: screen.fontSize
                            color: DravonTheme.text
                            text: row.typeName
                        }
                    }
                    Text {
                        objectName: "cellTypeCard"
                        visible: screen.portrait && row.card
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        font.pixelSize: screen.fontSize
                        color: KitTheme.screenColors.muted
                        text: row.cardNumber
                    }
                }
                Column {
                    width: row.unit * 2
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "cellTip"
                        visible: row.tipLine.length > 0
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        font.pixelSize: screen.fontSize
                        color: KitTheme.screenColors.danger
                        text: row.tipLine
                    }
                    Text {
                        objectName: "cellAmount"
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: screen.fontSize
                        color: DravonTheme.text
                        text: row.amount
                    }
                }
                Text {
                    objectName: "cellTotal"
                    visible: !screen.portrait
                    width: row.unit * 2
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.pixelSize: screen.fontSize
                    color: DravonTheme.text
                    text: row.total
                }
                Text {
                    objectName: "cellStatus"
                    width: row.unit * 2
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.pixelSize: screen.fontSize
                    color: row.voided ? KitTheme.screenColors.danger : KitTheme.screenColors.positive
                    text: row.status
                }
                Column {
                    visible: !screen.portrait
                    width: row.unit * 3
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "cellKind"
                        width: parent.width
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font.pixelSize: screen.fontSize
                        color: DravonTheme.text
                        text: "\u2713 " + row.kind
                    }
                    Text {
                        objectName: "cellCard"
                        visible: row.card
                        textFormat: Text.PlainText
                        font.pixelSize: screen.fontSize
                        color: KitTheme.screenColors.muted
                        text: row.cardNumber
                    }
                }
                Text {
                    objectName: "cellEmployee"
                    visible: !screen.portrait
                    width: row.unit * 2
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    font.pixelSize: screen.fontSize
                    color: DravonTheme.text
                    text: row.employee
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: -4 }
                height: 1
                color: DravonTheme.divider
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.openRow(row.index)
            }
        }
    }

    // One payment's page over the list while it is open.
    Loader {
        id: detailsPage
        objectName: "transactionDetailsPage"
        anchors.fill: parent
        z: 10

        function pick() {
            if (screen.controller.details)
                setSource("DravonTransactionDetailsPage.qml", {details: screen.controller.details});
            else
                setSource("");
        }
        Component.onCompleted: pick()
        Connections {
            target: screen.controller
            function onDetailsChanged() { detailsPage.pick(); }
        }
    }
}
