import QtQuick
import Velmar.UiKit

// A one-line search input. Every change reaches `changeAction` at once;
// owners that want fewer debounce in their state machine.
Item {
    id: search

    property var changeAction: null
    property var closeAction: null
    property real leftPadding: 16
    property real topPadding: 8
    property real rightPadding: 4
    property real bottomPadding: 8
    readonly property alias controller: own
    readonly property alias field: field

    implicitHeight: field.implicitHeight + topPadding + bottomPadding

    VelmarTextController {
        id: own
    }
    Row {
        x: search.leftPadding
        y: search.topPadding
        width: search.width - search.leftPadding - search.rightPadding
        VelmarOutlinedTextField {
            id: field
            objectName: "searchInput"
            width: parent.width - (close.visible ? close.width : 10)
            controller: own
            prefixIconCodePoint: 0xE91E
            showClear: true
            changeAction: search.changeAction
        }
        VelmarIconButton {
            id: close
            objectName: "searchClose"
            visible: typeof search.closeAction === "function"
            anchors.verticalCenter: field.verticalCenter
            iconCodePoint: 0xE912
            tapAction: () => {
                own.clear();
                search.closeAction();
            }
        }
    }
}
