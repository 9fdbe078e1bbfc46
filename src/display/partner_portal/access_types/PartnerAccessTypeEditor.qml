pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// One access type: an empty page until it is read, then the form with Save
// and the menu (Delete asks first, Copy opens the copy page over it).
Rectangle {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property PartnerAccessTypeEditorController editor: page.controller as PartnerAccessTypeEditorController
    // The editor is the only page of its own: closing leaves it, after the
    // question when something was changed.
    property var closeAction: () => {
        if (!page.editor || !page.editor.askLeave())
            page.portal.back();
    }

    objectName: "accessTypeEditor"

    color: KitTheme.colors.surface
    MouseArea { anchors.fill: parent }
    Connections {
        target: page.editor
        function onLeaveAgreed() { page.portal.back() }
    }

    PartnerAccessTypeForm {
        objectName: "accessTypeEditorForm"
        anchors.fill: parent
        visible: page.editor !== null && page.editor.form !== null
                 && page.editor.status !== PartnerAccessTypeEditorController.Failed
        form: page.editor ? page.editor.form : null
        busy: page.editor !== null && page.editor.status === PartnerAccessTypeEditorController.Busy
        saveAction: () => page.editor.save()
        closeAction: page.closeAction
        menuEntries: [
            { text: L10n.tr.format("commonDelete"), textColor: KitTheme.colors.error,
              tapAction: () => page.editor.askDelete(page.Window.window ? page.Window.window.width : page.width) },
            { text: L10n.tr.format("commonCopy"), tapAction: () => page.editor.openCopy() }
        ]
    }
    PortalErrorLayout {
        objectName: "accessTypeEditorError"
        anchors.fill: parent
        visible: page.editor !== null && page.editor.status === PartnerAccessTypeEditorController.Failed
        errorText: page.editor ? page.editor.errorText : ""
        reloadAction: () => page.editor.retry()
    }
    PartnerCreateAccessTypeView {
        objectName: "accessTypeCopyPage"
        anchors.fill: parent
        visible: page.editor !== null && page.editor.copy !== null
        creation: page.editor ? page.editor.copy : null
        closeAction: () => page.editor.closeCopy()
    }
}
