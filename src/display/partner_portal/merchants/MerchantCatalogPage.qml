pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// A partner's merchant accounts: a sortable table on wide windows, cards on
// narrow ones, the search bar with "Direct only", and each account's menu.
Item {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property MerchantCatalogController catalogue: controller as MerchantCatalogController
    readonly property bool wide: page.portal.wide

    objectName: "merchantCatalogPage"

    component Divider: Rectangle {
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    // Each row's menu button: the one menu of the page opens under it.
    component MerchantMenuButton: VelmarIconButton {
        id: menuButton
        required property var merchantId
        required property RowMenu menu
        required property var openAction
        objectName: "merchantMenu"
        iconCodePoint: 0xE91D
        selected: menuButton.menu.opened && menuButton.menu.merchantId === menuButton.merchantId
        selectedOrHoveredBackground: KitTheme.colors.primary
        tapAction: () => menuButton.openAction(menuButton.merchantId, menuButton)
    }

    // One menu for every row, so that a row of a long list makes no popup of
    // its own; Delete in the error colour.
    component RowMenu: VelmarPopupMenu {
        property var merchantId: null
    }
    RowMenu {
        id: rowMenu
        objectName: "merchantRowMenu"
        anchor: null
        followerAnchor: 1
        entries: [
            { text: L10n.tr.format("partnerPortalActionMenuItemLogin"),
              tapAction: () => page.catalogue.login(rowMenu.merchantId) },
            { text: L10n.tr.format("partnerPortalActionMenuItemProfile"),
              tapAction: () => page.catalogue.openProfile(rowMenu.merchantId) },
            { text: L10n.tr.format("partnerPortalActionMenuItemReassign"),
              tapAction: () => page.catalogue.reassign(rowMenu.merchantId) },
            { text: L10n.tr.format("partnerPortalActionMenuItemDelete"), textColor: KitTheme.colors.error,
              tapAction: () => page.catalogue.remove(rowMenu.merchantId, page.Window.width) }
        ]
    }
    function openRowMenu(merchantId, button) {
        rowMenu.merchantId = merchantId;
        rowMenu.openUnder(button);
    }

    // A text cell of the table: one role of one row of the accounts,
    // padded 16 on either side, at most two lines, selectable. The text is
    // filled from the model without a script value, so that a long scroll
    // leaves the script engine nothing to collect.
    component TableCell: Item {
        property alias row: cellValue.row
        property alias role: cellValue.role
        height: 52
        VelmarSelectableText {
            id: cellText
            anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.onSurface
        }
        KitModelText {
            id: cellValue
            target: cellText
            model: page.catalogue.rows
        }
    }
    component CellSeparator: Rectangle {
        y: 16
        width: 1
        height: 20
        color: KitTheme.colors.outlineVariant
    }

    // Two stacked marks: the upper lit while the column sorts descending, the lower while
    // it sorts ascending.
    component SortIcon: VelmarGroupedIcon {
        id: sortIcon
        required property int column
        required property MerchantCatalogController catalogue
        readonly property bool active: sortIcon.catalogue.sortColumn === sortIcon.column
        objectName: "merchantSort" + column
        size: 18
        gap: 6
        firstColor: sortIcon.active && sortIcon.catalogue.sortDescending ? KitTheme.colors.primary : KitTheme.colors.onSurface
        secondColor: sortIcon.active && !sortIcon.catalogue.sortDescending ? KitTheme.colors.primary : KitTheme.colors.onSurface
        MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: sortIcon.catalogue.tapSort(sortIcon.column) }
    }

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: page.catalogue.searchOpen ? "" : page.catalogue.title
        automaticLeading: false
        leading: Row {
            VelmarIconButton {
                objectName: "portalDrawerButton"
                // Beside the section's panel the panel's own drawer button is
                // the one; a narrow window's page over the catalogue goes back.
                visible: page.wide ? page.portal.panelScreen === ""
                                   : page.portal.section !== PartnerPortalController.Partners
                iconCodePoint: 0xE900
                tapAction: () => page.portal.openDrawer()
            }
            VelmarIconButton {
                objectName: "portalPageBack"
                visible: !page.wide && page.portal.section === PartnerPortalController.Partners
                iconCodePoint: 0xE901
                tapAction: () => page.portal.back()
            }
        }
        VelmarIconButton {
            objectName: "merchantSearchButton"
            visible: !page.catalogue.searchOpen
            iconCodePoint: 0xE91E
            tapAction: () => page.catalogue.openSearch()
        }
        VelmarIconButton {
            objectName: "merchantAdd"
            visible: !page.catalogue.searchOpen && page.catalogue.canAdd
            iconCodePoint: 0xE90D
            type: 1
            tapAction: () => page.catalogue.addMerchant()
        }
        VelmarIconButton {
            objectName: "merchantSearchClose"
            visible: page.catalogue.searchOpen
            iconCodePoint: 0xE912
            tapAction: () => page.catalogue.closeSearch()
        }
    }
    Row {
        id: searchRow
        visible: page.catalogue.searchOpen
        // The bar opens empty and takes the keyboard at once, once it shows:
        // a hidden field cannot take it.
        onVisibleChanged: {
            if (!visible)
                return;
            searchField.controller.clear();
            searchField.field.takeKeyboard();
        }
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 104; rightMargin: 56 }
        height: bar.height
        VelmarCheckbox {
            objectName: "merchantDirectOnly"
            anchors.verticalCenter: parent.verticalCenter
            value: page.catalogue.directOnly ? 1 : 0
            changeAction: next => page.catalogue.setDirectOnly(next === 1)
        }
        VelmarText {
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.tr.format("partnerPortalMerchantCatalogDirectOnly")
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.onSurface
        }
        Item { width: 16; height: 1 }
        VelmarSearchField {
            id: searchField
            objectName: "merchantSearchField"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(120, searchRow.width - x)
            changeAction: text => page.catalogue.search(text)
        }
    }
    Divider { id: line; anchors { left: parent.left; right: parent.right; top: bar.bottom } }

    // The table's header and rows laid out as the kit table lays out its
    // columns; its delegates stay in this file.
    Item {
        id: table
        objectName: "merchantTable"
        readonly property var columns: [{ key: 0, width: 180 }, { key: 1, flex: 1 }, { key: 2, flex: 1 },
                                        { key: 3, flex: 1 }, { key: 4, width: 48 }]
        readonly property var widths: KitTheme.tableColumnWidths(table.columns, table.width, 1)
        readonly property var headers: [L10n.tr.format("partnerPortalMerchantHeaderAccount"),
                                        L10n.tr.format("partnerPortalMerchantHeaderFullName"),
                                        L10n.tr.format("partnerPortalMerchantHeaderPartner"),
                                        L10n.tr.format("partnerPortalMerchantHeaderAccountInfo"), ""]
        visible: page.wide && page.catalogue.hasContent
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }

        Rectangle {
            id: headerRow
            width: parent.width
            height: 52
            color: KitTheme.theme.colorScheme.surfaceContainer
            Row {
                Repeater {
                    model: 5
                    delegate: Row {
                        id: head
                        required property int index
                        Item {
                            objectName: "merchantHeader" + head.index
                            width: table.widths[head.index] ?? 0
                            height: 52
                            clip: true
                            Row {
                                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                                spacing: 4
                                VelmarText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, (table.widths[head.index] ?? 0) - 24 - (head.index < 3 ? 34 : 0))
                                    text: table.headers[head.index]
                                    textStyle: KitTheme.theme.textTheme.bodyMedium
                                    color: KitTheme.colors.onSurface
                                    elide: Text.ElideRight
                                }
                                SortIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: head.index < 3
                                    column: head.index
                                    catalogue: page.catalogue
                                }
                            }
                        }
                        Rectangle {
                            visible: head.index < 4
                            width: 1
                            height: 20
                            anchors.verticalCenter: parent.verticalCenter
                            color: KitTheme.colors.outlineVariant
                        }
                    }
                }
            }
        }
        Rectangle {
            id: headerLine
            anchors.top: headerRow.bottom
            width: parent.width
            height: 1
            color: KitTheme.colors.outlineVariant
        }
        ListView {
            objectName: "merchantTableRows"
            anchors { left: parent.left; right: parent.right; top: headerLine.bottom; bottom: parent.bottom }
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: page.wide ? page.catalogue.rows : null
            // The rows scrolled away are kept and filled anew, so that a long
            // scroll makes few rows and little for the script heap to collect.
            reuseItems: true
            delegate: Item {
                id: record
                // The cells fill their texts from the model by the row's
                // index; the menu reads the account's number from the
                // model's own row object (a number is no script value to
                // collect, a text would be).
                required property int index
                required property var model
                width: ListView.view.width
                height: 53
                Row {
                    TableCell { width: table.widths[0] ?? 0; row: record.index; role: "username" }
                    CellSeparator {}
                    TableCell { width: table.widths[1] ?? 0; row: record.index; role: "name" }
                    CellSeparator {}
                    TableCell { width: table.widths[2] ?? 0; row: record.index; role: "partner" }
                    CellSeparator {}
                    TableCell { width: table.widths[3] ?? 0; row: record.index; role: "accountInfo" }
                    CellSeparator {}
                    Item {
                        width: table.widths[4] ?? 0
                        height: 52
                        MerchantMenuButton {
                            anchors.centerIn: parent
                            merchantId: record.model.id
                            menu: rowMenu
                            openAction: page.openRowMenu
                        }
                    }
                }
                Divider { y: 52; width: parent.width }
            }
        }
    }

    ListView {
        id: cards
        objectName: "merchantCards"
        visible: !page.wide && page.catalogue.hasContent
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        clip: true
        // Cards only while they show: a hidden list would keep a screenful
        // of cards alive beside the table.
        model: page.wide ? null : page.catalogue.rows
        delegate: Column {
            id: card
            required property var id
            required property string username
            required property string name
            required property string partner
            required property string accountInfo
            readonly property string pattern: KitTheme.literalPattern(page.catalogue.query)
            objectName: "merchantCard" + card.id
            width: ListView.view.width
            Item {
                width: parent.width
                height: infoColumn.implicitHeight + 16
                Column {
                    id: infoColumn
                    anchors { left: parent.left; right: cardMenu.left; leftMargin: 16; rightMargin: 8
                              verticalCenter: parent.verticalCenter }
                    spacing: 4
                    Repeater {
                        model: [[L10n.tr.format("partnerPortalMerchantHeaderAccount"), card.username],
                                [L10n.tr.format("partnerPortalMerchantHeaderFullName"), card.name],
                                [L10n.tr.format("partnerPortalMerchantHeaderPartner"), card.partner],
                                [L10n.tr.format("partnerPortalMerchantHeaderAccountInfo"), card.accountInfo]]
                        delegate: Item {
                            id: info
                            required property var modelData
                            // A card keeps one line a value: notes of several lines read as one.
                            readonly property string shown: String(modelData[1]).replace(/\s*\n\s*/g, " ")
                            width: infoColumn.width
                            height: Math.max(label.implicitHeight, value.implicitHeight)
                            VelmarText {
                                id: label
                                anchors.left: parent.left
                                text: info.modelData[0]
                                textStyle: KitTheme.text.bodyMedium
                                color: KitTheme.colors.onSurfaceVariant
                            }
                            // The whole value's width, so that the marked pieces stay on one line at the right.
                            VelmarText {
                                id: measure
                                visible: false
                                text: info.shown
                                textStyle: KitTheme.text.bodyMedium
                            }
                            HighlightedText {
                                id: value
                                anchors.right: parent.right
                                width: Math.min(measure.implicitWidth + 2, info.width - label.implicitWidth - 16)
                                text: info.shown
                                pattern: card.pattern
                                textStyle: KitTheme.text.bodyMedium
                            }
                        }
                    }
                }
                MerchantMenuButton {
                    id: cardMenu
                    merchantId: card.id
                    menu: rowMenu
                    openAction: page.openRowMenu
                    anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                }
            }
            Divider { width: parent.width }
        }
    }

    // A read that found no account: a search or "Direct only" that matched
    // none says so, as every list does.
    VelmarText {
        objectName: "merchantNothingFound"
        anchors { centerIn: parent; verticalCenterOffset: bar.height / 2 }
        width: Math.min(page.width - 32, 480)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: page.catalogue.hasContent && page.catalogue.rowCount === 0
        text: L10n.tr.format(page.catalogue.query !== "" || page.catalogue.directOnly ? "formsNothingFound" : "formsEmpty")
        textStyle: KitTheme.text.bodyLarge
        color: KitTheme.colors.onSurfaceVariant
    }
    VelmarCircularLoadingIndicator {
        visible: !page.catalogue.hasContent && page.catalogue.status === MerchantCatalogController.Loading
        anchors.centerIn: parent
        size: 107
    }
    PortalErrorLayout {
        objectName: "merchantError"
        visible: !page.catalogue.hasContent && page.catalogue.status === MerchantCatalogController.Error
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        errorText: page.catalogue.errorText
        reloadAction: () => page.catalogue.reload()
    }
}
