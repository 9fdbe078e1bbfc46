import QtQuick
import Velmar.UiKit

// The app bar's close cross; goes back like VelmarBackButton.
VelmarIconButton {
    objectName: "velmarCloseButton"
    property var router: null

    width: 48
    height: 48
    iconCodePoint: 0xE912
    type: 0
    tapAction: function() { if (router) router.goBack() }
}
