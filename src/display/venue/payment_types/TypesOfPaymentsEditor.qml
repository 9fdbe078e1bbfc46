pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The editor of one payment type on the kit's editor page: its name as the
// form's field and Clone in the bar for a stored type.
KitEditorPage {
    id: editorPage

    required property TypesOfPaymentsController controller

    objectName: "typesOfPaymentsEditor"
    title: ""
    barActions: [
        VelmarTextButton {
            objectName: "typesOfPaymentsClone"
            visible: !editorPage.controller.isNew && !editorPage.controller.busy
            buttonHeight: 48
            text: L10n.tr.format("accessTypesClone")
            tapAction: () => editorPage.controller.clone()
        }
    ]
}
