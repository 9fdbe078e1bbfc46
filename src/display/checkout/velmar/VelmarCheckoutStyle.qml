pragma Singleton
import QtQuick
import Velmar.UiKit

// The Velmar checkout's names for the kit's checkout colour roles, in both
// brightnesses, and its text sizes.
QtObject {
    readonly property color cash: KitTheme.screenColors.cash
    readonly property color card: KitTheme.screenColors.card
    readonly property color muted: KitTheme.screenColors.neutral
    readonly property color edge: KitTheme.screenColors.divider
    readonly property color due: KitTheme.screenColors.due
    readonly property color refused: KitTheme.screenColors.danger
    readonly property color onAction: KitTheme.screenColors.onAction
    readonly property color frame: KitTheme.light ? KitTheme.screenColors.panelFrame : KitTheme.colors.primaryContainer
    readonly property color onFrame: KitTheme.light ? KitTheme.colors.onSurface : KitTheme.colors.onPrimaryContainer

    // Text sizes: headline, title, label, body and text; the keys' size
    // follows the window's width (VelmarCheckoutController.keyTextSize).
    readonly property int headline: 24
    readonly property int title: 18
    readonly property int label: 15
    readonly property int body: 16
    readonly property int text: 15
}
