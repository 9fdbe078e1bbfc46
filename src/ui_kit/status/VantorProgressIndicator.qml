import QtQuick
import Velmar.UiKit

// The Vantor layout's busy page: a white spinner in the middle of a black page.
Rectangle {
    id: page

    // The spinner's radius, in the screen's scaled units.
    property real spinnerRadius: 30

    color: KitTheme.screenColors.spinnerGround

    Item {
        objectName: "vantorSpinner"
        anchors.centerIn: parent
        width: 2 * page.spinnerRadius
        height: 2 * page.spinnerRadius

        GradientArcPainter {
            anchors.fill: parent
            colors: [KitTheme.screenColors.spinnerFade, KitTheme.screenColors.onDarkGround]
            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
            }
        }
    }
}
