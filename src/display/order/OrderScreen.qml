import QtQuick
import Velmar.Display.Order

// The order route's page: the interface edition's order screen over the
// controller the route made for it (the main edition's page; the second
// edition's page: landscape, or portrait while the window is taller than
// wide, both over one controller, so turning the terminal keeps the order,
// the modes and the search; or the Vantor layout's page).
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
            const dravon = route.controller as DravonAlbumRegisterController;
            if (velmar !== null)
                page.setSource("velmar/VelmarOrderScreen.qml", { controller: velmar });
            else if (vantor !== null)
                page.setSource("vantor/VantorOrderScreen.qml", { controller: vantor });
            else if (dravon !== null)
                page.setSource("dravon/register/DravonAlbumRegister.qml", { controller: dravon });
            else
                route.showQuenda();
        }
    }

    readonly property bool portrait: route.height > route.width
    onPortraitChanged: if (route.controller as QuendaAlbumOrderController) route.showQuenda()
    function showQuenda() {
        page.setSource(route.portrait ? "quenda/QuendaPortraitOrderScreen.qml" : "quenda/QuendaAlbumOrderScreen.qml",
                       { controller: route.controller as QuendaAlbumOrderController });
    }
}
