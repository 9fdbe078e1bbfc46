pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The workplace editor ("/add-edit-workplace"): the kit's editor page over
// title, login and password, titled with the workplace's name or "Add
// Workplace"; the way back asks first when something changed.
Rectangle {
    id: screen

    required property WorkplaceEditorController controller

    color: KitTheme.colors.surface

    KitEditorPage {
        objectName: "workplaceEditor"
        anchors.fill: parent
        editor: screen.controller.editor
        title: screen.controller.title
    }
}
