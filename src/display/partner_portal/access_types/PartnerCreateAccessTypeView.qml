pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// A new access type or a copy: the turning indicator while the starting
// point is read, then the form; a failed preparation shows why with a retry.
Rectangle {
    id: page

    property PartnerCreateAccessTypeController creation: null
    property var closeAction: null

    color: KitTheme.colors.surface
    // Taps on the page never reach what lies under it.
    MouseArea { anchors.fill: parent }

    PartnerAccessTypeForm {
        objectName: "createAccessTypeForm"
        anchors.fill: parent
        visible: page.creation !== null && page.creation.form !== null
        form: page.creation ? page.creation.form : null
        busy: page.creation !== null && page.creation.status === PartnerCreateAccessTypeController.Saving
        saveAction: () => page.creation.save()
        closeAction: page.closeAction
    }
    VelmarCircularLoadingIndicator {
        objectName: "createAccessTypePreparing"
        anchors.centerIn: parent
        visible: page.creation !== null && page.creation.status === PartnerCreateAccessTypeController.Preparing
    }
    PortalErrorLayout {
        objectName: "createAccessTypeError"
        anchors.fill: parent
        visible: page.creation !== null && page.creation.status === PartnerCreateAccessTypeController.Failed
        errorText: page.creation ? page.creation.errorText : ""
        reloadAction: () => page.creation.retry()
    }
}
