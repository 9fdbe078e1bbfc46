pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The item editor: a progress indicator while the item loads, then the
// house's editor page over the item's form, with the card price under it
// when the venue raises card prices.
Rectangle {
    id: screen

    required property ItemEditorController controller

    color: KitTheme.colors.surface

    CustomLoadingIndicator {
        objectName: "itemEditorLoading"
        anchors.centerIn: parent
        visible: screen.controller.status === ItemEditorController.Loading
        color: KitTheme.colors.primary
    }

    VelmarText {
        objectName: "itemEditorFailed"
        anchors.centerIn: parent
        visible: screen.controller.status === ItemEditorController.Failed
        text: L10n.tr.format("unknownError")
        textStyle: KitTheme.text.bodyLarge
        color: KitTheme.colors.error
    }

    Item {
        id: page
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: cardLine.top }

        // Made once the item has loaded: the page needs its form.
        Repeater {
            model: screen.controller.editor !== null ? 1 : 0
            delegate: KitEditorPage {
                width: page.width
                height: page.height
                editor: screen.controller.editor
            }
        }
    }

    Rectangle {
        id: cardLine
        objectName: "itemEditorCardPrice"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: screen.controller.cardPrice !== "" && screen.controller.editor !== null
        height: visible ? 44 : 0
        color: KitTheme.colors.surfaceContainer

        VelmarText {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: L10n.tr.format("reportsContentCardPrice") + ": " + screen.controller.cardPrice
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.onSurface
        }
    }
}
