pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// A partner's page: the signed-in partner's own or a chosen one's. On
// narrow windows it lies over the catalogue and goes back to it.
Item {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property PartnerPageController partner: controller as PartnerPageController
    readonly property bool wide: page.portal.wide

    objectName: "partnerPagePane"

    VelmarAppBar {
        id: pageBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: page.portal.section === PartnerPortalController.Profile
               ? L10n.tr.format("partnerPortalDrawerProfileLabel")
               : page.partner.ownPage ? L10n.tr.format("partnerPortalPartnerCatalogMeTitle") : page.partner.username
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
    }
    Rectangle {
        id: pageLine
        anchors { left: parent.left; right: parent.right; top: pageBar.bottom }
        height: 1
        color: KitTheme.colors.outlineVariant
    }
    Column {
        objectName: "partnerPage"
        visible: page.partner.status === PartnerPageController.Idle
        anchors { left: parent.left; right: parent.right; top: pageLine.bottom; margins: 16 }
        spacing: 8
        VelmarText {
            objectName: "partnerPageName"
            width: parent.width
            text: page.partner.name
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
            wrapMode: Text.Wrap
        }
        VelmarText {
            width: parent.width
            text: page.partner.username
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.onSurfaceVariant
        }
        VelmarText {
            objectName: "partnerPageCounts"
            text: L10n.tr.format("partnerPortalMerchantCatalogAppBarFallback") + ": " + page.partner.merchants + "   "
                  + L10n.tr.format("partnerPortalPartnerLabel") + ": " + page.partner.subPartners
            textStyle: KitTheme.text.bodyLarge
            color: KitTheme.colors.onSurface
        }
    }
    PortalErrorLayout {
        visible: page.partner.status === PartnerPageController.Error
        anchors { left: parent.left; right: parent.right; top: pageLine.bottom; bottom: parent.bottom }
        errorText: page.partner.errorText
        reloadAction: () => page.partner.reload()
    }
    VelmarCircularLoadingIndicator {
        visible: page.partner.status === PartnerPageController.Loading
        anchors.centerIn: parent
        size: 107
    }
}
