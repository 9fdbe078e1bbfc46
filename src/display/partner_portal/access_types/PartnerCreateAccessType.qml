import QtQuick
import Velmar.Display.PartnerPortal

// The section's creation page ("create"); its close button leaves it.
PartnerCreateAccessTypeView {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal

    objectName: "createAccessTypePage"
    creation: page.controller as PartnerCreateAccessTypeController
    closeAction: () => page.portal.back()
}
