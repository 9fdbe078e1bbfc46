import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The order route's page: the interface edition's order screen over the
// controller the route made for it (the main edition's page, or the second
// edition's landscape page).
Item {
    id: route

    required property QtObject controller

    readonly property OrderScreenController velmar: route.controller as OrderScreenController
    readonly property QuendaAlbumOrderController quendaAlbum: route.controller as QuendaAlbumOrderController

    Loader {
        objectName: "velmarOrderScreen"
        anchors.fill: parent
        focus: true
        active: route.velmar !== null
        sourceComponent: VelmarOrderScreen {
            controller: route.velmar
        }
    }

    Loader {
        objectName: "quendaAlbumOrderScreen"
        anchors.fill: parent
        active: route.quendaAlbum !== null
        sourceComponent: QuendaAlbumOrderScreen {
            controller: route.quendaAlbum
        }
    }
}
