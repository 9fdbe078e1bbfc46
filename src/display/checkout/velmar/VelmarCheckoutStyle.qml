pragma Singleton
import QtQuick
import Velmar.UiKit

// The colour roles and text sizes of the Velmar checkout, in both
// brightnesses: cash actions green, card actions blue, empty or disabled
// values muted, and the light grey of borders and dividers.
QtObject {
    readonly property color cash: "#FF55AA65"
    readonly property color card: "#FF3A61EA"
    readonly property color muted: "#FF9DABBD"
    readonly property color edge: "#FFBDBDBD"
    readonly property color due: "#FFFFEB3B"
    readonly property color refused: "#FFE53935"
    readonly property color onAction: "#FFFFFFFF"
    readonly property color frame: KitTheme.light ? "#FAF2F2F2" : KitTheme.colors.primaryContainer
    readonly property color onFrame: KitTheme.light ? KitTheme.colors.onSurface : KitTheme.colors.onPrimaryContainer

    // Text sizes: headline, title, label, body and text; the keys' size
    // follows the window's width (VelmarCheckoutController.keyTextSize).
    readonly property int headline: 24
    readonly property int title: 18
    readonly property int label: 15
    readonly property int body: 16
    readonly property int text: 15
}
