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

    // Inline components see none of the file's ids: the page hands down its catalogue.
    component MerchantMenu: VelmarMenu {
        id: merchantMenu
        required property var merchantId
        required property MerchantCatalogController catalogue
        required property real windowWidth
        objectName: "merchantMenu" + merchantId
        items: [{ value: "login", text: L10n.tr.format("partnerPortalActionMenuItemLogin") },
                { value: "profile", text: L10n.tr.format("partnerPortalActionMenuItemProfile") },
                { value: "reassign", text: L10n.tr.format("partnerPortalActionMenuItemReassign") },
                { value: "delete", text: L10n.tr.format("partnerPortalActionMenuItemDelete") }]
        itemColor: active => KitTheme.theme.colorScheme.onSurface
        selectAction: value => {
            if (value === "login")
                merchantMenu.catalogue.login(merchantMenu.merchantId);
            else if (value === "profile")
                merchantMenu.catalogue.openProfile(merchantMenu.merchantId);
            else if (value === "reassign")
                merchantMenu.catalogue.reassign(merchantMenu.merchantId);
            else
                merchantMenu.catalogue.remove(merchantMenu.merchantId, merchantMenu.windowWidth);
        }
    }

    // Two stacked marks: the upper lit while the column sorts descending,
    // the lower while it sorts ascending.
    // The upper mark lit while the column sorts descending, the lower while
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
                visible: page.wide || page.portal.section !== PartnerPortalController.Partners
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
    // The bar opens empty and takes the keyboard at once.
    Connections {
        target: page.catalogue
        function onSearchOpenChanged() {
            if (!page.catalogue.searchOpen)
                return;
            searchField.controller.clear();
            searchField.field.forceActiveFocus();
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
            anchors { left: parent.left; right: parent.right; top: headerLine.bottom; bottom: parent.bottom }
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: page.catalogue.rows
            delegate: Column {
                id: record
                required property var id
                required property string username
                required property string name
                required property string partner
                required property string accountInfo
                width: ListView.view.width
                Row {
                    Repeater {
                        model: 5
                        delegate: Row {
                            id: cell
                            required property int index
                            Item {
                                width: table.widths[cell.index] ?? 0
                                height: 52
                                VelmarText {
                                    visible: cell.index < 4
                                    anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16
                                              verticalCenter: parent.verticalCenter }
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    textStyle: KitTheme.text.bodyMedium
                                    color: KitTheme.colors.onSurface
                                    text: [record.username, record.name, record.partner, record.accountInfo, ""][cell.index]
                                }
                                MerchantMenu {
                                    anchors.centerIn: parent
                                    visible: cell.index === 4
                                    merchantId: record.id
                                    catalogue: page.catalogue
                                    windowWidth: page.Window.width
                                }
                            }
                            Rectangle {
                                visible: cell.index < 4
                                width: 1
                                height: 20
                                anchors.verticalCenter: parent.verticalCenter
                                color: KitTheme.colors.outlineVariant
                            }
                        }
                    }
                }
                Rectangle { width: parent.width; height: 1; color: KitTheme.colors.outlineVariant }
            }
        }
    }

    ListView {
        id: cards
        objectName: "merchantCards"
        visible: !page.wide && page.catalogue.hasContent
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        clip: true
        model: page.catalogue.rows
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
                                text: info.modelData[1]
                                textStyle: KitTheme.text.bodyMedium
                            }
                            HighlightedText {
                                id: value
                                anchors.right: parent.right
                                width: Math.min(measure.implicitWidth + 2, info.width - label.implicitWidth - 16)
                                text: info.modelData[1]
                                pattern: card.pattern
                                textStyle: KitTheme.text.bodyMedium
                            }
                        }
                    }
                }
                MerchantMenu {
                    id: cardMenu
                    merchantId: card.id
                    catalogue: page.catalogue
                    windowWidth: page.Window.width
                    anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                }
            }
            Divider { width: parent.width }
        }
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
