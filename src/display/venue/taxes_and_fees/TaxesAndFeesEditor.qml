pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The editor of one tax or fee on the kit's editor page: its fields from
// the controller's table, a fee's taxes as ticks, and a stored record's
// Clone and Delete in the bar's menu.
KitEditorPage {
    id: editorPage

    required property TaxesAndFeesController controller

    objectName: "taxesAndFeesEditorPane"
    title: ""
    savable: editorPage.controller.hasRecord
    deleteAtFoot: false
    barActions: [
        // A stored record's own actions; a new one has none.
        VelmarPopupMenu {
            objectName: "taxesAndFeesMenu"
            followerAnchor: 1
            visible: editorPage.controller.hasRecord && !editorPage.controller.isNew
                     && !editorPage.controller.busy
            entries: [
                { text: L10n.tr.format("taxesAndFeesClone"), tapAction: () => editorPage.controller.clone() },
                { text: L10n.tr.format("accessTypesDelete"), textColor: KitTheme.colors.error,
                  tapAction: () => editorPage.controller.remove() }
            ]
        }
    ]
}
