import QtQuick
import Velmar.UiKit

// The app bar's back arrow: asks `router` (an object with goBack()) to go
// back, which pops the nested stack, or its parent's when it holds one page.
VelmarIconButton {
    objectName: "velmarBackButton"
    property var router: null

    width: 48
    height: 48
    iconCodePoint: 0xE901
    type: 0
    tapAction: function() { if (router) router.goBack() }
}
