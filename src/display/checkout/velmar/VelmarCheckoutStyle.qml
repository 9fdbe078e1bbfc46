pragma Singleton
import QtQuick
import Velmar.UiKit

// The Velmar checkout's names for the kit's checkout colour roles, in both
// brightnesses, and its text sizes.
QtObject {
    readonly property color cash: KitTheme.screenColors.checkoutCash
    readonly property color card: KitTheme.screenColors.checkoutCard
    readonly property color muted: KitTheme.screenColors.checkoutMuted
    readonly property color edge: KitTheme.screenColors.checkoutEdge
    readonly property color due: KitTheme.screenColors.checkoutDue
    readonly property color refused: KitTheme.screenColors.orderRed
    readonly property color onAction: KitTheme.screenColors.checkoutOnAction
    readonly property color frame: KitTheme.light ? KitTheme.screenColors.checkoutFrame : KitTheme.colors.primaryContainer
    readonly property color onFrame: KitTheme.light ? KitTheme.colors.onSurface : KitTheme.colors.onPrimaryContainer

    // Text sizes: headline, title, label, body and text; the keys' size
    // follows the window's width (VelmarCheckoutController.keyTextSize).
    readonly property int headline: 24
    readonly property int title: 18
    readonly property int label: 15
    readonly property int body: 16
    readonly property int text: 15
}
