pragma ComponentBehavior: Bound
import QtQuick
import Velmar.Display.Venue

// The access types: the roles and the rights editor of one
// (AccessTypesRightsEditor.qml) on the venue's section of names.
VenueNamesSection {
    id: screen

    required property AccessTypesController controller

    detail: screen.controller.detail
    records: screen.controller.list
    editorSource: Qt.resolvedUrl("AccessTypesRightsEditor.qml")
    editorProperties: ({controller: screen.controller})
    titleKey: "accessTypes"
    namePrefix: "accessTypes"
    rowName: "accessTypesRole"

    Component.onCompleted: screen.controller.start()
    // A closing page loses its controller before its last resize.
    onWidthChanged: if (screen.controller) screen.controller.updateLayout()
    onDrawerAsked: screen.controller.openDrawer()
}
