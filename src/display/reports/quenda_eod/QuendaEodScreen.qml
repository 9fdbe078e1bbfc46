pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The end of day: the album while the window is wider than high, the
// portrait layout otherwise, over the same controller; a turn of the
// terminal swaps the layout and keeps the report.
Rectangle {
    id: screen

    required property QuendaEodController controller
    readonly property bool portrait: height > width

    color: KitTheme.colors.surface

    Loader {
        id: layout
        objectName: "quendaEodLayout"
        anchors.fill: parent
        function pick() {
            setSource(screen.portrait ? "portrait/QuendaEodPortrait.qml" : "album/QuendaEodAlbum.qml",
                      {controller: screen.controller});
        }
        Component.onCompleted: pick()
    }
    onPortraitChanged: layout.pick()
}
