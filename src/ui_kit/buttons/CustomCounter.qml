import QtQuick
import Velmar.UiKit

// A minus and a plus key for a count with a maximum (0: none). The counter
// never changes the count itself; the callbacks do. Inactive keys are grey
// and take no tap.
Row {
    id: counter

    property real count: 0
    property real maximum: 0
    property var minusAction: null
    property var plusAction: null

    spacing: 10

    component CounterKey: Rectangle {
        id: key

        property bool active: true
        property bool plus: false
        property var action: null
        readonly property color ink: active ? KitTheme.colors.onSurface : KitComponents.counterInactiveColor()

        implicitWidth: 32
        implicitHeight: 32
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: ink

        Rectangle {
            anchors.centerIn: parent
            width: 12
            height: 2
            color: key.ink
        }
        Rectangle {
            anchors.centerIn: parent
            visible: key.plus
            width: 2
            height: 12
            color: key.ink
        }
        MouseArea {
            anchors.fill: parent
            enabled: key.active
            onClicked: KitFields.call(key.action)
        }
    }

    CounterKey {
        objectName: "remove"
        active: KitComponents.counterMinusActive(counter.count)
        action: counter.minusAction
    }
    CounterKey {
        objectName: "add"
        plus: true
        active: KitComponents.counterPlusActive(counter.count, counter.maximum)
        action: counter.plusAction
    }
}
