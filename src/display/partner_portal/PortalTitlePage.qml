import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// A section whose pages come later: its title and the drawer's button.
Item {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal

    objectName: "portalTitlePage"

    VelmarAppBar {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: page.portal.section === PartnerPortalController.AccessTypes
               ? L10n.tr.format("partnerPortalAccessTypesCatalogTitle")
               : L10n.tr.format("partnerPortalDrawerEmployeesLabel")
        automaticLeading: false
        leading: VelmarIconButton {
            objectName: "portalDrawerButton"
            iconCodePoint: 0xE900
            tapAction: () => page.portal.openDrawer()
        }
    }
}
