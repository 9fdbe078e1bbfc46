import QtQuick
import Velmar.UiKit

// The kit's busy ring, white to the kit's blue, turning once every 1.5 s,
// with an optional caption under it. Always in the light kit theme.
Column {
    id: indicator

    property string caption
    property real size: 107

    spacing: 0

    Item {
        objectName: "loadingRing"
        Accessible.role: Accessible.ProgressBar
        Accessible.name: L10n.tr.format("kitLoading")
        anchors.horizontalCenter: parent.horizontalCenter
        width: indicator.size
        height: indicator.size

        GradientArcPainter {
            anchors.fill: parent
            colors: [KitTheme.lightTheme.colorScheme.onPrimary, KitTheme.lightTheme.colorScheme.primary]

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1500
                loops: Animation.Infinite
                running: indicator.visible
            }
        }
    }
    Item {
        width: 1
        height: 12
        visible: indicator.caption !== ""
    }
    VelmarText {
        objectName: "loadingCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: indicator.caption !== ""
        text: indicator.caption
        textStyle: KitTheme.lightTheme.textTheme.bodyLarge
    }
}
