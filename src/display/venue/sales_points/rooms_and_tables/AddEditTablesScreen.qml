pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The table page ("/add-edit-table"): the kit's editor page over the
// table's name and number of seats, titled with the table's name or "Add
// Table"; the way back asks first when something changed.
Rectangle {
    id: screen

    required property TableEditorController controller

    color: KitTheme.colors.surface

    KitEditorPage {
        objectName: "tableEditor"
        anchors.fill: parent
        editor: screen.controller.editor
        title: screen.controller.title
    }
}
