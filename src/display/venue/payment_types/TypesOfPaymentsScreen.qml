pragma ComponentBehavior: Bound
import QtQuick
import Velmar.Display.Venue

// The payment types: the list and the editor of one
// (TypesOfPaymentsEditor.qml) on the venue's section of names.
VenueNamesSection {
    id: screen

    required property TypesOfPaymentsController controller

    detail: screen.controller.detail
    records: screen.controller.list
    editorSource: Qt.resolvedUrl("TypesOfPaymentsEditor.qml")
    editorProperties: ({controller: screen.controller})
    titleKey: "typesOfPayments"
    namePrefix: "typesOfPayments"
    rowName: "typesOfPaymentsRow"

    Component.onCompleted: screen.controller.start()
    // A closing page loses its controller before its last resize.
    onWidthChanged: if (screen.controller) screen.controller.updateLayout()
    onDrawerAsked: screen.controller.openDrawer()
}
