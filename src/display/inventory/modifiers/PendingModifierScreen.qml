pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// A modifier for a group not stored yet: the house's editor page over its
// name, min, max and price; Save hands the texts back to the page that
// opened it.
KitEditorPage {
    id: screen

    required property PendingModifierController controller

    objectName: "pendingModifier"
    editor: screen.controller.editor
}
