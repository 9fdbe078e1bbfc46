pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.OrderList

// The Quenda order lists: the album table in landscape, the cards in
// portrait, over the same two-row app bar, filters and range.
Rectangle {
    id: screen

    required property QuendaOrderListController controller
    readonly property bool portrait: height > width

    color: KitTheme.screenColors.backdrop

    // The layout below stays out of reach while this one is shown.
    MouseArea { anchors.fill: parent }

    // The app bar: the employee over Back, the two tabs and Transactions.
    Column {
        id: appBar
        objectName: "quendaAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        Rectangle {
            width: parent.width
            height: 31
            color: KitTheme.screenColors.barDark
            Text {
                objectName: "quendaEmployee"
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                color: "white"
                text: screen.controller.employeeName === "" ? "" : "\u263A " + screen.controller.employeeName
            }
            Text {
                objectName: "quendaVersion"
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                color: "white"
                text: screen.controller.version
            }
        }
        Rectangle {
            width: parent.width
            height: 48
            color: KitTheme.screenColors.bar
            VelmarTextButton {
                objectName: "quendaBack"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                text: "\u2190 " + L10n.tr.format("quendaOrderListBack")
                tapAction: () => screen.controller.back()
            }
            Row {
                anchors.centerIn: parent
                Repeater {
                    model: 2
                    delegate: Rectangle {
                        id: tab
                        required property int index
                        objectName: "quendaTab" + tab.index
                        width: screen.width / 4
                        height: 40
                        radius: 8
                        color: screen.controller.tabIndex === tab.index ? KitTheme.screenColors.confirm : "transparent"
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            color: "white"
                            text: tab.index === 0 ? L10n.tr.format("quendaOrderListOpened") : L10n.tr.format("quendaOrderListClosed")
                        }
                        MouseArea { anchors.fill: parent; onClicked: screen.controller.tapTab(tab.index) }
                    }
                }
            }
            VelmarTextButton {
                objectName: "quendaTransactions"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: L10n.tr.format("dravonTransactions")
                tapAction: () => screen.controller.openTransactions()
            }
        }
    }

    // The filters: one row in the album, rows of their own in portrait.
    Flow {
        id: filters
        objectName: "quendaFilters"
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; margins: 8 }
        spacing: 8
        readonly property real share: screen.portrait ? (width - 16) / 3 : 155

        VelmarSearchField {
            id: portraitSearch
            objectName: "quendaPortraitSearch"
            visible: screen.portrait
            width: filters.width
            field.label: L10n.tr.format("quendaOrderListSearch")
            field.submitAction: text => screen.controller.submitSearch(text, true)
            closeAction: () => screen.controller.clearSearch(true)
        }
        QuendaDropdownButtonFormField {
            objectName: "quendaEmployeeFilter"
            visible: screen.portrait || screen.controller.showEmployeeFilter
            width: filters.share
            items: screen.controller.employeeItems
            value: screen.controller.employeeIndex
            changeAction: value => screen.controller.chooseEmployee(value, screen.portrait)
        }
        QuendaDropdownButtonFormField {
            objectName: "quendaTableFilter"
            width: filters.share
            items: screen.controller.tableItems
            value: screen.controller.tableIndex
            changeAction: value => screen.controller.chooseTable(value, screen.portrait)
        }
        QuendaDropdownButtonFormField {
            objectName: "quendaTypeFilter"
            width: filters.share
            items: screen.controller.typeItems
            value: screen.controller.typeIndex
            changeAction: value => screen.controller.chooseType(value, screen.portrait)
        }
        // The range field: closed orders only.
        Rectangle {
            objectName: "quendaRange"
            visible: screen.controller.tabIndex === 1
            width: screen.portrait ? filters.width : 220
            height: screen.portrait ? 40 : 48
            radius: 8
            border.color: KitTheme.colors.outlineVariant
            color: "white"
            Column {
                anchors.centerIn: parent
                visible: !screen.portrait
                Text { textFormat: Text.PlainText; color: KitTheme.colors.onSurface; text: screen.controller.rangeDates }
                Text { textFormat: Text.PlainText; color: KitTheme.colors.onSurface; text: screen.controller.rangeTimes }
            }
            Text {
                visible: screen.portrait
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                color: KitTheme.colors.onSurface
                text: screen.controller.completed ? screen.controller.rangeStart + " - " + screen.controller.rangeEnd + "  \u25BE" : ""
            }
            MouseArea { anchors.fill: parent; onClicked: screen.controller.openRange() }
        }
        VelmarSearchField {
            id: albumSearch
            objectName: "quendaAlbumSearch"
            visible: !screen.portrait
            width: 220
            field.label: L10n.tr.format("quendaOrderListSearchHint")
            field.submitAction: text => screen.controller.submitSearch(text, false)
            closeAction: () => screen.controller.clearSearch(false)
        }
    }

    Text {
        objectName: "quendaMessage"
        visible: screen.controller.message !== ""
        anchors { horizontalCenter: parent.horizontalCenter; top: filters.bottom }
        textFormat: Text.PlainText
        color: KitTheme.screenColors.danger
        text: screen.controller.message
        MouseArea { anchors.fill: parent; onClicked: screen.controller.dismissMessage() }
    }

    CustomLoadingIndicator {
        visible: screen.controller.loading
        anchors.centerIn: parent
    }

    // The album table: the sortable header over the rows with their menus.
    Item {
        id: album
        objectName: "quendaAlbum"
        visible: !screen.portrait && !screen.controller.loading
        anchors { left: parent.left; right: parent.right; top: filters.bottom; topMargin: 16; bottom: parent.bottom }
        readonly property real cell: width / 7

        Row {
            id: head
            width: parent.width
            height: 40
            Repeater {
                model: 7
                delegate: Item {
                    id: headCell
                    required property int index
                    objectName: "quendaHead" + headCell.index
                    width: album.cell
                    height: 40
                    Text {
                        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        font.bold: true
                        color: KitTheme.colors.onSurface
                        text: {
                            const keys = ["quendaOrderListTime", "quendaOrderListOrderNumber", "quendaOrderListTableType",
                                          "quendaOrderListCustomer", "quendaOrderListServer", "quendaOrderListTotal"];
                            const mark = headCell.index < 5 ? screen.controller.marks[headCell.index] : 0;
                            return headCell.index < 6
                                ? L10n.tr.format(keys[headCell.index]) + (mark === 1 ? " \u25B2" : mark === 2 ? " \u25BC" : "") : "";
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: headCell.index < 5
                        onClicked: screen.controller.tapHeader(headCell.index)
                    }
                }
            }
        }
        ListView {
            id: table
            objectName: "quendaAlbumRows"
            anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: parent.bottom }
            clip: true
            spacing: 6
            model: screen.controller.rows
            delegate: Rectangle {
                id: albumRow
                required property int index
                required property string time
                required property string date
                required property string number
                required property string tableOrType
                required property string client
                required property string server
                required property bool voided
                required property string total
                objectName: "quendaAlbumRow" + albumRow.index
                width: ListView.view.width
                height: 56
                color: "white"
                radius: 8
                MouseArea { anchors.fill: parent; onClicked: screen.controller.openRow(albumRow.index) }
                Row {
                    anchors.fill: parent
                    Column {
                        width: album.cell
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: 8
                        // A voided order's badge stands after its time, never over it.
                        Row {
                            spacing: 6
                            Text { objectName: "quendaAlbumTime" + albumRow.index; textFormat: Text.PlainText; text: albumRow.time }
                            Rectangle {
                                objectName: "quendaVoided"
                                visible: albumRow.voided
                                anchors.verticalCenter: parent.verticalCenter
                                width: voidedText.width + 12
                                height: 18
                                radius: 4
                                color: KitTheme.screenColors.danger
                                Text {
                                    id: voidedText
                                    anchors.centerIn: parent
                                    textFormat: Text.PlainText
                                    color: "white"
                                    font.pixelSize: 11
                                    text: L10n.tr.format("quendaOrderListVoided")
                                }
                            }
                        }
                        Text { textFormat: Text.PlainText; color: KitTheme.colors.onSurfaceVariant; text: albumRow.date }
                    }
                    // A repeated cell takes the row's height rather than anchoring to
                    // its parent, which it has not yet while it is being made.
                    Repeater {
                        model: [albumRow.number, albumRow.tableOrType, albumRow.client === "" ? "-" : albumRow.client, albumRow.server,
                                albumRow.total]
                        delegate: Text {
                            id: albumCell
                            required property int index
                            required property string modelData
                            objectName: "quendaAlbumCell" + albumCell.index
                            width: album.cell
                            height: albumRow.height
                            verticalAlignment: Text.AlignVCenter
                            leftPadding: 8
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: albumCell.modelData
                        }
                    }
                    VelmarOutlinedButton {
                        objectName: "quendaActions" + albumRow.index
                        anchors.verticalCenter: parent.verticalCenter
                        width: album.cell - 16
                        text: L10n.tr.format("orderListLabelsTitle")
                        tapAction: () => { actionsMenu.row = albumRow.index; actionsMenu.entries = screen.controller.albumActions(albumRow.index); actionsMenu.popup(); }
                    }
                }
            }
        }
    }

    // The portrait cards; a tap opens the card's actions.
    ListView {
        id: cards
        objectName: "quendaPortrait"
        visible: screen.portrait && screen.controller.completed
        anchors { left: parent.left; right: parent.right; top: filters.bottom; topMargin: 12; bottom: parent.bottom; margins: 8 }
        clip: true
        spacing: 8
        model: screen.controller.rows
        delegate: Rectangle {
            id: card
            required property int index
            required property string time
            required property string date
            required property string number
            required property string tableOrType
            required property bool hasTable
            required property string client
            required property string server
            required property string total
            objectName: "quendaCard" + card.index
            width: ListView.view.width
            height: 96
            radius: 8
            color: "white"
            Rectangle {
                id: strip
                width: parent.width
                height: 32
                radius: 8
                color: KitTheme.screenColors.bar
                Text {
                    anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    color: "white"
                    text: L10n.tr.format("quendaOrderListTimeLabel") + card.time + " " + card.date + "   "
                          + L10n.tr.format("quendaOrderListNumberLabel") + card.number
                }
                Text {
                    objectName: "quendaCardTable"
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    color: "white"
                    text: card.hasTable ? L10n.tr.format("quendaOrderListTableLabel") + card.tableOrType : card.tableOrType
                }
            }
            Column {
                anchors { left: parent.left; leftMargin: 8; top: strip.bottom; topMargin: 8 }
                Text { textFormat: Text.PlainText; color: KitTheme.colors.onSurfaceVariant; text: L10n.tr.format("quendaOrderListServerLabel") }
                Text { textFormat: Text.PlainText; text: card.server }
            }
            Column {
                anchors { horizontalCenter: parent.horizontalCenter; top: strip.bottom; topMargin: 8 }
                Text { textFormat: Text.PlainText; color: KitTheme.colors.onSurfaceVariant; text: L10n.tr.format("quendaOrderListTotalLabel") }
                Text { objectName: "quendaCardTotal"; textFormat: Text.PlainText; font.bold: true; text: card.total }
            }
            Column {
                anchors { right: parent.right; rightMargin: 8; top: strip.bottom; topMargin: 8 }
                Text { textFormat: Text.PlainText; color: KitTheme.colors.onSurfaceVariant; text: L10n.tr.format("quendaOrderListCustomerLabel") }
                Text { objectName: "quendaCardClient"; textFormat: Text.PlainText; text: card.client === "" ? "--" : card.client }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: { actionsMenu.row = card.index; actionsMenu.entries = screen.controller.portraitActions(card.index); actionsMenu.popup(); }
            }
        }
    }

    KitMenu {
        id: actionsMenu
        objectName: "quendaActionsMenu"
        property int row: -1
        property var entries: []
        Repeater {
            model: actionsMenu.entries
            delegate: MenuItem {
                id: entry
                required property var modelData
                height: 48
                text: entry.modelData.label
                onTriggered: screen.controller.runAction(actionsMenu.row, entry.modelData.action, screen.portrait)
            }
        }
    }

    // The range picker: its wheels, then Cancel and Apply.
    Rectangle {
        objectName: "quendaRangePicker"
        visible: screen.controller.rangeOpen
        anchors.fill: parent
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent; onClicked: screen.controller.cancelRange() }
        CustomCupertinoDateTimePicker {
            id: picker
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 900)
            height: Math.min(parent.height - 32, 560)
            // The kit's picker stands its panes side by side when told portrait.
            portrait: screen.controller.sideBySide(screen.width)
            from: screen.controller.start
            to: screen.controller.end
            applyAction: (from, to) => {
                screen.controller.pickStart(from);
                screen.controller.pickEnd(to);
                screen.controller.applyRange();
            }
            onClosed: screen.controller.cancelRange()
        }
        Text {
            objectName: "quendaRangeMessage"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: picker.top }
            visible: screen.controller.rangeMessage !== ""
            textFormat: Text.PlainText
            color: KitTheme.screenColors.danger
            text: screen.controller.rangeMessage
        }
    }
}
