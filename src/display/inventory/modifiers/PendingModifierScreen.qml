pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// A modifier for a group not stored yet: name, then min, max and price, and
// "Add Modifier", which hands the texts back to the page that opened it.
ModifierPageScope {
    id: screen

    required property PendingModifierController controller

    readonly property real margin: screen.width >= 900 ? 24 : 16

    onBackAsked: screen.controller.back()

    ModifierPageBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        backObjectName: "pendingModifierBack"
        title: L10n.tr.format("reportsContentAddModifier")
        backAction: () => screen.controller.back()
    }

    Column {
        id: body
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: screen.margin }
        spacing: 16
        ModifierCountsFields {
            width: body.width
            form: screen.controller.form
            namePrefix: "pendingModifier"
        }
        CommonPrimaryButton {
            objectName: "pendingModifierSave"
            width: body.width
            height: 50
            label: L10n.tr.format("reportsContentAddModifier")
            pressAction: () => screen.controller.save()
        }
    }
}
