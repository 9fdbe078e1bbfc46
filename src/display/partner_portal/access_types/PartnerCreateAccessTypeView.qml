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

    Loader {
        objectName: "createAccessTypeForm"
        anchors.fill: parent
        active: page.creation !== null && page.creation.form !== null
        sourceComponent: PartnerAccessTypeForm {
            form: page.creation.form
            busy: page.creation.status === PartnerCreateAccessTypeController.Saving
            saveAction: () => page.creation.save()
            closeAction: page.closeAction
        }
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
        errorText: page.creation.errorText
        reloadAction: () => page.creation.retry()
    }
}
