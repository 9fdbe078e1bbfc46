import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The keys under an expanded order line: the cooking priority (fire, hold,
// delay), the modifier editor, the line discount, the note and the quantity
// counter, whose quantity opens the quantity calculator while the line is
// not printed. A key's sign alone does not say what it does to someone new
// on the floor, so each sign carries its word (the counter's − and + are
// named for assistive reading only). What each key does is decided by the
// line tools.
Flickable {
    id: bar

    required property OrderLineTools tools
    required property string lineId
    required property string quantity
    required property bool plusKey
    required property bool removeKey
    required property bool removeIsTrash
    required property bool noteKey
    required property bool modifyKey
    required property bool priorityKeys
    required property bool discountKey
    required property bool quantityEditable
    required property bool weight
    required property int priority
    required property string delayText
    required property bool printed

    height: 36
    contentWidth: keys.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    // Keys that fit reach past nothing: only a bar that scrolls is clipped.
    clip: bar.contentWidth > bar.width
    Component.onCompleted: KitTexts.quietShortTexts(bar)

    component ToolKey: Rectangle {
        id: key

        property string label
        // The word after the sign; also the key's name when read aloud.
        property string caption: ""
        // The key's name when it shows no word.
        property string hint: ""
        // A sign of the kit's icon set before the label, by its name.
        property string icon: ""
        property bool chosen: false
        property bool danger: false
        property var tapAction: null
        property var doubleTapAction: null
        readonly property color ink: key.chosen ? KitTheme.screenColors.onAction
                                                : key.danger ? KitTheme.screenColors.danger : KitTheme.colors.onSurface

        implicitWidth: Math.max(32, keyContent.implicitWidth + 16)
        implicitHeight: 32
        Accessible.role: Accessible.Button
        Accessible.name: key.caption !== "" ? key.caption : key.hint
        radius: 6
        color: key.chosen ? KitTheme.screenColors.primary : KitTheme.colors.surface
        border.width: 1
        border.color: key.danger ? KitTheme.screenColors.danger : KitTheme.screenColors.hairline

        Row {
            id: keyContent
            anchors.centerIn: parent
            spacing: 4

            KitIcon {
                visible: key.icon !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: key.icon
                size: 16
                color: key.ink
            }
            Text {
                id: keyText
                visible: key.label !== ""
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: key.label
                font.pixelSize: 14
                color: key.ink
            }
            Text {
                objectName: "orderLineKeyCaption"
                visible: key.caption !== ""
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: key.caption
                font.pixelSize: 13
                color: key.ink
            }
        }
        // A mouse area takes the tap for itself, so the line under the key
        // does not fold.
        MouseArea {
            anchors.fill: parent
            enabled: typeof key.tapAction === "function"
            onClicked: KitFields.call(key.tapAction)
            onDoubleClicked: KitFields.call(typeof key.doubleTapAction === "function" ? key.doubleTapAction : key.tapAction)
        }
    }

    Row {
        id: keys
        spacing: 8

        ToolKey {
            objectName: "orderLineFire"
            visible: bar.priorityKeys
            label: "\u2668"
            caption: L10n.tr.format("orderLineKeyFire")
            chosen: bar.priority === -1
            tapAction: () => bar.tools.priorityKey(bar.lineId, -1)
        }
        ToolKey {
            objectName: "orderLineHold"
            visible: bar.priorityKeys
            label: "\u2016"
            caption: L10n.tr.format("orderLineKeyHold")
            chosen: bar.priority === -2
            tapAction: () => bar.tools.priorityKey(bar.lineId, -2)
        }
        ToolKey {
            objectName: "orderLineDelay"
            visible: bar.priorityKeys
            icon: "schedule"
            label: bar.delayText
            caption: bar.delayText === "" ? L10n.tr.format("orderLineKeyDelay") : ""
            hint: L10n.tr.format("orderLineKeyDelay")
            chosen: bar.delayText !== ""
            tapAction: bar.printed ? null : () => bar.tools.delayKey(bar.lineId)
        }
        ToolKey {
            objectName: "orderLineModify"
            visible: bar.modifyKey
            label: "\u270E"
            caption: L10n.tr.format("orderLineKeyModify")
            tapAction: () => bar.tools.modify(bar.lineId)
        }
        ToolKey {
            objectName: VelmarCalculators.testKey("keys.order.order_item.discount_button")
            visible: bar.discountKey
            label: "%"
            caption: L10n.tr.format("orderLineKeyDiscount")
            tapAction: () => bar.tools.discountKey(bar.lineId)
        }
        ToolKey {
            objectName: "orderLineNote"
            visible: bar.noteKey
            label: L10n.tr.format("orderOrderScreenOrderItemNote")
            tapAction: () => bar.tools.note(bar.lineId)
        }
        ToolKey {
            objectName: "remove"
            visible: bar.removeKey
            danger: bar.removeIsTrash
            label: bar.removeIsTrash ? "\u2715" : "\u2212"
            caption: bar.removeIsTrash ? L10n.tr.format("orderLineKeyVoid") : ""
            hint: L10n.tr.format("orderLineKeyLess")
            tapAction: () => bar.tools.removeKey(bar.lineId, false)
            doubleTapAction: () => bar.tools.removeKey(bar.lineId, true)
        }
        Text {
            objectName: "orderLineQuantity"
            width: bar.weight ? 48 : 27
            height: 32
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: bar.quantity
            font.pixelSize: 14
            color: KitTheme.colors.onSurface

            MouseArea {
                anchors.fill: parent
                enabled: bar.quantityEditable
                onClicked: bar.tools.quantityTap(bar.lineId)
            }
        }
        ToolKey {
            objectName: "orderLinePlus"
            visible: bar.plusKey
            label: "+"
            hint: L10n.tr.format("orderLineKeyMore")
            tapAction: () => bar.tools.plus(bar.lineId)
        }
    }
}
