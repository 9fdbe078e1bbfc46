pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// One access type: an empty page until it is read, then the form with Save
// and the menu (Delete asks first, Copy opens the copy page over it). The
// name is its editor's field; a refusal shows under it or on the banner;
// while a write waits the kit's waiting card takes every touch.
Rectangle {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property PartnerAccessTypeEditorController editor: page.controller as PartnerAccessTypeEditorController
    readonly property FormModel formModel: page.editor !== null ? page.editor.editor.form : null
    // The editor is the only page of its own: closing leaves it, after the
    // question when something was changed.
    property var closeAction: () => {
        if (page.editor)
            page.editor.editor.cancel();
        else
            page.portal.back();
    }

    objectName: "accessTypeEditor"

    color: KitTheme.colors.surface
    MouseArea { anchors.fill: parent }
    Connections {
        target: page.editor
        function onLeft() { page.portal.back() }
    }

    PartnerAccessTypeForm {
        objectName: "accessTypeEditorForm"
        anchors.fill: parent
        visible: page.editor !== null && page.editor.rights !== null
                 && page.editor.status !== PartnerAccessTypeEditorController.Failed
        form: page.editor ? page.editor.rights : null
        nameField: page.formModel !== null ? page.formModel.field("name") : null
        busy: page.editor !== null && page.editor.status === PartnerAccessTypeEditorController.Busy
              && !(page.formModel !== null && page.formModel.saving)
        saveAction: () => page.editor.editor.save()
        closeAction: page.closeAction
        menuEntries: [
            { text: L10n.tr.format("commonDelete"), textColor: KitTheme.colors.error,
              tapAction: () => page.editor.askDelete(page.Window.window ? page.Window.window.width : page.width) },
            { text: L10n.tr.format("commonCopy"), tapAction: () => page.editor.openCopy() }
        ]
    }
    KitFormBanner {
        objectName: "accessTypeEditorFormError"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        shown: page.editor !== null && page.editor.rights !== null
        text: page.formModel !== null ? page.formModel.error : ""
        notice: page.formModel !== null && page.formModel.notice
        margin: 16
    }
    KitWaitingCard {
        objectName: "accessTypeEditorWaiting"
        visible: page.formModel !== null && page.formModel.saving
        // Cancel stops waiting for the write; the form stays as edited.
        stopAction: () => page.editor.editor.cancel()
    }
    // A question of the editor is open: its taps go to it alone.
    MouseArea {
        anchors.fill: parent
        visible: page.editor !== null && page.editor.editor.asking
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
