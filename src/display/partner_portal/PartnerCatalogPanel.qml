pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The partner catalogue: "My merchants", then the tree of sub-partners with
// one open branch per level, or the hits of the search field. The partners
// section's panel on wide windows and its first page on narrow ones, over
// the section's controller.
Item {
    id: panel

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property PartnerCatalogController catalogue: portal.sectionController as PartnerCatalogController

    component Divider: Rectangle {
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    component PartnerMenu: VelmarMenu {
        id: partnerMenu
        required property var partnerId
        objectName: "partnerMenu" + partnerId
        items: [{ value: "profile", text: L10n.tr.format("partnerPortalActionMenuItemPartnerProfile") },
                { value: "reassign", text: L10n.tr.format("partnerPortalActionMenuItemReassign") }]
        selectAction: value => {
            if (value === "profile")
                panel.catalogue.openProfile(partnerMenu.partnerId);
            else
                panel.catalogue.reassign(partnerMenu.partnerId);
        }
    }

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: panel.catalogue.searchOpen ? "" : L10n.tr.format("partnerPortalPartnerLabel")
        automaticLeading: false
        leading: VelmarIconButton {
            objectName: "catalogDrawerButton"
            iconCodePoint: 0xE900
            tapAction: () => panel.portal.openDrawer()
        }
        VelmarIconButton {
            objectName: "catalogSearchButton"
            visible: !panel.catalogue.searchOpen
            iconCodePoint: 0xE91E
            tapAction: () => panel.catalogue.openSearch()
        }
        VelmarIconButton {
            objectName: "catalogAdd"
            visible: !panel.catalogue.searchOpen && panel.portal.hostsPage("CreatePartnerRoute")
            iconCodePoint: 0xE90D
            type: 1
            tapAction: () => panel.catalogue.createPartner()
        }
        VelmarIconButton {
            objectName: "catalogSearchClose"
            visible: panel.catalogue.searchOpen
            iconCodePoint: 0xE912
            tapAction: () => panel.catalogue.closeSearch()
        }
    }
    VelmarSearchField {
        id: searchField
        objectName: "catalogSearchField"
        visible: panel.catalogue.searchOpen
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 56; rightMargin: 56 }
        changeAction: text => panel.catalogue.search(text)
        onVisibleChanged: if (visible) searchField.field.takeKeyboard()
    }
    Divider { id: line; anchors { left: parent.left; right: parent.right; top: bar.bottom } }

    Flickable {
        id: treeView
        objectName: "catalogTree"
        visible: panel.catalogue.hasData && !panel.catalogue.searching
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        contentHeight: treeColumn.implicitHeight
        clip: true
        Column {
            id: treeColumn
            width: treeView.width
            Rectangle {
                objectName: "catalogMe"
                width: parent.width
                height: 56
                color: panel.catalogue.ownPageActive
                       ? Qt.rgba(KitTheme.colors.primary.r, KitTheme.colors.primary.g, KitTheme.colors.primary.b, 26 / 255)
                       : "transparent"
                VelmarText {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    text: L10n.tr.format("partnerPortalPartnerCatalogMeTitle")
                    textStyle: KitTheme.text.bodyLarge
                    color: KitTheme.colors.onSurface
                }
                VelmarIcon {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    codePoint: 0xE908
                    size: 24
                    color: KitTheme.colors.onSurface
                }
                MouseArea { anchors.fill: parent; onClicked: panel.catalogue.chooseMe() }
            }
            Divider { width: parent.width }
            Repeater {
                model: panel.catalogue.tree
                delegate: Rectangle {
                    id: node
                    required property int index
                    required property var id
                    required property string username
                    required property int depth
                    required property bool hasSubpartners
                    required property bool expanded
                    required property bool shown
                    required property bool active
                    objectName: "partnerTile" + node.id
                    width: treeColumn.width
                    // Folding rows animate as the accordion does.
                    height: node.shown ? 56 : 0
                    visible: height > 0
                    clip: true
                    Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                    color: node.active
                           ? Qt.rgba(KitTheme.colors.primary.r, KitTheme.colors.primary.g, KitTheme.colors.primary.b, 26 / 255)
                           : KitTheme.colors.surface
                    // A row under a closed branch keeps only its folded frame:
                    // a tree of thousands would otherwise hold every row's
                    // buttons and menu alive, and each collection of the
                    // script heap would stall the page beside the panel.
                    Repeater {
                        model: node.height > 0 ? 1 : 0
                        delegate: Item {
                            width: node.width
                            height: node.height
                            MouseArea { anchors.fill: parent; onClicked: panel.catalogue.choosePartner(node.id) }
                            VelmarText {
                                anchors {
                                    left: parent.left; leftMargin: (node.depth + 1) * 16
                                    right: actions.left; verticalCenter: parent.verticalCenter
                                }
                                text: node.username
                                textStyle: KitTheme.text.bodyLarge
                                color: KitTheme.colors.onSurface
                                elide: Text.ElideRight
                            }
                            Row {
                                id: actions
                                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                                VelmarIconButton {
                                    objectName: "partnerExpand" + node.id
                                    visible: node.hasSubpartners
                                    iconCodePoint: node.expanded ? 0xE90A : 0xE90B
                                    tapAction: () => panel.catalogue.togglePartner(node.id)
                                }
                                PartnerMenu { partnerId: node.id }
                            }
                            Divider {
                                anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                                          leftMargin: (node.depth + 1) * 16 }
                            }
                        }
                    }
                }
            }
        }
    }

    ListView {
        id: hitList
        objectName: "catalogHits"
        visible: panel.catalogue.hasData && panel.catalogue.searching
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom }
        clip: true
        model: panel.catalogue.hits
        delegate: Column {
            id: hit
            required property int index
            required property var id
            required property string username
            required property var owners
            required property bool active
            width: ListView.view.width
            PartnerSearchResultTile {
                objectName: "partnerHit" + hit.id
                width: parent.width
                username: hit.username
                owners: hit.owners
                query: panel.catalogue.query
                selected: hit.active
                tapAction: () => panel.catalogue.choosePartner(hit.id)
                menu: PartnerMenu { partnerId: hit.id }
            }
            Divider { x: 16; width: parent.width - 32 }
        }
    }

    VelmarCircularLoadingIndicator {
        visible: !panel.catalogue.hasData && panel.catalogue.status === PartnerCatalogController.Loading
        anchors.centerIn: parent
        size: 107
    }
}
