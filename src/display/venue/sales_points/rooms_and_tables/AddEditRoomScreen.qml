pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The room page ("/add-edit-room"): the kit's editor page over the room's
// title, titled with the room's name or "Add Room"; the way back asks
// first when something changed.
Rectangle {
    id: screen

    required property RoomEditorController controller

    color: KitTheme.colors.surface

    KitEditorPage {
        objectName: "roomEditor"
        anchors.fill: parent
        editor: screen.controller.editor
        title: screen.controller.title
    }
}
