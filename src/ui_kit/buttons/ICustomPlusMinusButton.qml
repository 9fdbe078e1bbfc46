import QtQuick
import Velmar.UiKit

// A caption with a minus and a plus key; the action learns which side was
// pressed: "minus" or "plus".
Row {
    id: pair

    property string caption
    property var action: null
    readonly property color ink: KitTheme.quendaEdition ? KitTheme.screenColors.onPaper : KitTheme.appTheme.colorScheme.onSurface

    spacing: 8

    component PairKey: Rectangle {
        id: key

        property string side
        property color ink
        property var action: null

        implicitWidth: 40
        implicitHeight: 40
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: KitTheme.screenColors.onPaper

        Rectangle {
            anchors.centerIn: parent
            width: 14
            height: 2
            color: key.ink
        }
        Rectangle {
            anchors.centerIn: parent
            visible: key.side === "plus"
            width: 2
            height: 14
            color: key.ink
        }
        MouseArea {
            anchors.fill: parent
            onClicked: KitFields.call(key.action, key.side)
        }
    }

    VelmarText {
        objectName: "plusMinusCaption"
        anchors.verticalCenter: parent.verticalCenter
        text: pair.caption
        textStyle: KitTheme.appTheme.textTheme.bodySmall
        color: KitTheme.quendaEdition ? KitTheme.screenColors.onPaper : textStyle.color
    }
    PairKey {
        objectName: "minusKey"
        side: "minus"
        ink: pair.ink
        action: pair.action
    }
    PairKey {
        objectName: "plusKey"
        side: "plus"
        ink: pair.ink
        action: pair.action
    }
}
