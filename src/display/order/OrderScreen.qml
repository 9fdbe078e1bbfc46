import QtQuick
import Velmar.Display.Order

// The order route's page: the interface edition's order screen over the
// controller the route made for it (the main edition's page, the second
// edition's landscape page or the Vantor layout's page).
Item {
    id: route

    required property QtObject controller

    Loader {
        id: page
        objectName: "orderEditionScreen"
        anchors.fill: parent
        focus: true
        Component.onCompleted: {
            const velmar = route.controller as OrderScreenController;
            const vantor = route.controller as VantorOrderScreenController;
            if (velmar !== null)
                page.setSource("velmar/VelmarOrderScreen.qml", { controller: velmar });
            else if (vantor !== null)
                page.setSource("vantor/VantorOrderScreen.qml", { controller: vantor });
            else
                page.setSource("quenda/QuendaAlbumOrderScreen.qml",
                               { controller: route.controller as QuendaAlbumOrderController });
        }
    }
}
