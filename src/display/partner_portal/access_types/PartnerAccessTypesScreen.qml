pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The access-type section as a page of its own ("access_types"): its menu
// button goes back to the portal, whose drawer leads to the other sections.
PartnerAccessTypesFlow {
    id: screen

    required property PartnerAccessTypesFlowController controller

    flow: screen.controller
    openDrawer: () => screen.controller.leaveSection()
}
