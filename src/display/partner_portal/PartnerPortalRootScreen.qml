pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The partner portal: the drawer's sections; the partners section shows the
// catalogue beside the open partner's page on wide windows, and the
// catalogue alone on narrow ones until a partner is chosen.
Rectangle {
    id: screen

    required property PartnerPortalController controller
    readonly property bool wide: KitLayout.isWide(width)
    property bool drawerOpen: false
    // On a narrow window a chosen partner's page lies over the catalogue.
    property bool narrowPageOpen: false

    color: KitTheme.colors.surface
    objectName: "partnerPortalRoot"

    Connections {
        target: screen.controller.catalogue
        function onActiveChanged() { screen.narrowPageOpen = true; }
    }

    component Divider: Rectangle {
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    component MenuButton: VelmarIconButton {
        objectName: "portalDrawerButton"
        iconCodePoint: 0xE900
        tapAction: () => { screen.drawerOpen = true; }
    }

    // The open partner: the signed-in partner's own page or a chosen one.
    component PartnerPage: Item {
        VelmarAppBar {
            id: pageBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: screen.controller.ownPage ? L10n.tr.format("partnerPortalPartnerCatalogMeTitle")
                                             : screen.controller.pageUsername
            automaticLeading: false
            leading: Row {
                MenuButton { visible: screen.wide }
                VelmarIconButton {
                    objectName: "portalPageBack"
                    visible: !screen.wide
                    iconCodePoint: 0xE901
                    tapAction: () => { screen.narrowPageOpen = false; }
                }
            }
        }
        Divider { id: pageLine; anchors { left: parent.left; right: parent.right; top: pageBar.bottom } }
        Column {
            objectName: "partnerPage"
            visible: screen.controller.pageStatus === PartnerPortalController.Idle
            anchors { left: parent.left; right: parent.right; top: pageLine.bottom; margins: 16 }
            spacing: 8
            VelmarText {
                objectName: "partnerPageName"
                width: parent.width
                text: screen.controller.pageName
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.colors.onSurface
                wrapMode: Text.Wrap
            }
            VelmarText {
                width: parent.width
                text: screen.controller.pageUsername
                textStyle: KitTheme.text.bodyMedium
                color: KitTheme.colors.onSurfaceVariant
            }
            VelmarText {
                objectName: "partnerPageCounts"
                text: L10n.tr.format("partnerPortalMerchantCatalogAppBarFallback") + ": " + screen.controller.pageMerchants + "   "
                      + L10n.tr.format("partnerPortalPartnerLabel") + ": " + screen.controller.pageSubPartners
                textStyle: KitTheme.text.bodyLarge
                color: KitTheme.colors.onSurface
            }
        }
        PortalErrorLayout {
            visible: screen.controller.pageStatus === PartnerPortalController.Error
            anchors { left: parent.left; right: parent.right; top: pageLine.bottom; bottom: parent.bottom }
            errorText: screen.controller.pageError
            reloadAction: () => screen.controller.reloadPage()
        }
        VelmarCircularLoadingIndicator {
            visible: screen.controller.pageStatus === PartnerPortalController.Loading
            anchors.centerIn: parent
            size: 107
        }
    }

    // Sections that come with later pages show their title only.
    component SectionPage: Item {
        property string title
        VelmarAppBar {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: parent.title
            automaticLeading: false
            leading: MenuButton {}
        }
    }

    Item {
        id: partners
        anchors.fill: parent
        visible: screen.controller.section === PartnerPortalController.Partners

        PartnerCatalogPanel {
            id: cataloguePanel
            objectName: "catalogPanel"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: screen.wide ? 321 : parent.width
            visible: screen.wide || !screen.narrowPageOpen
            catalogue: screen.controller.catalogue
            openDrawer: () => { screen.drawerOpen = true; }
        }
        Rectangle {
            visible: screen.wide
            anchors { left: cataloguePanel.right; top: parent.top; bottom: parent.bottom }
            width: 1
            color: KitTheme.colors.outlineVariant
        }
        PartnerPage {
            objectName: "partnerPagePane"
            visible: screen.wide || screen.narrowPageOpen
            anchors {
                left: screen.wide ? cataloguePanel.right : parent.left
                leftMargin: screen.wide ? 1 : 0
                right: parent.right; top: parent.top; bottom: parent.bottom
            }
        }
    }
    PartnerPage {
        anchors.fill: parent
        visible: screen.controller.section === PartnerPortalController.Profile
    }
    SectionPage {
        anchors.fill: parent
        visible: screen.controller.section === PartnerPortalController.AccessTypes
        title: L10n.tr.format("partnerPortalAccessTypesCatalogTitle")
    }
    SectionPage {
        anchors.fill: parent
        visible: screen.controller.section === PartnerPortalController.Employees
        title: L10n.tr.format("partnerPortalDrawerEmployeesLabel")
    }
    SectionPage {
        anchors.fill: parent
        visible: screen.controller.section === PartnerPortalController.Knowledge
        title: L10n.tr.format("partnerPortalDrawerMenuItemKnowledge")
        VelmarText {
            objectName: "knowledgeUnavailable"
            anchors.centerIn: parent
            text: L10n.tr.format("partnerPortalKnowledgeNotConfigured")
            textStyle: KitTheme.text.bodyLarge
            color: KitTheme.colors.onSurfaceVariant
        }
    }

    PartnerPortalDrawer {
        anchors.fill: parent
        open: screen.drawerOpen
        controller: screen.controller
        closeAction: () => { screen.drawerOpen = false; }
        chooseAction: section => {
            screen.drawerOpen = false;
            screen.narrowPageOpen = false;
            screen.controller.show(section);
        }
    }
}
