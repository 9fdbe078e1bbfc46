pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The payment options: "Card" and the sales point's payment types two to a
// row until the check is paid, then "Update" for the tip; veiled when the
// order is closed.
Item {
    id: options

    required property VantorCheckoutController controller

    component OptionButton: Rectangle {
        id: button
        property string label
        property string icon
        property bool light: false
        signal tapped()
        height: 60
        radius: 8
        color: button.light ? KitTheme.screenColors.panelButton : KitTheme.screenColors.darkCard
        Row {
            anchors { verticalCenter: parent.verticalCenter; left: parent.left; leftMargin: 16 }
            spacing: 10
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 18
                name: button.icon
                color: KitTheme.screenColors.onDarkGround
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: button.width - 60
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: button.label
                font.pixelSize: 18
                color: KitTheme.screenColors.onDarkGround
            }
        }
        TapHandler { onTapped: button.tapped() }
    }

    Column {
        id: column
        anchors { fill: parent; margins: 10; topMargin: 60 }
        spacing: 10

        OptionButton {
            objectName: "vantorOptionUpdate"
            visible: options.controller.fullyPaid
            width: column.width
            light: true
            icon: "refresh"
            label: L10n.tr.format("vantorCheckoutUpdate")
            onTapped: options.controller.update()
        }
        OptionButton {
            objectName: "vantorOptionCard"
            visible: !options.controller.fullyPaid
            width: column.width
            light: true
            icon: "credit_card"
            label: L10n.tr.format("vantorCheckoutCard")
            onTapped: options.controller.card()
        }
        Flow {
            id: types
            visible: !options.controller.fullyPaid
            width: column.width
            spacing: 10
            Repeater {
                model: options.controller.paymentTypes
                delegate: OptionButton {
                    id: typeButton
                    required property int index
                    required property string name
                    required property bool wide
                    objectName: "vantorOptionType_" + typeButton.index
                    width: typeButton.wide ? types.width : (types.width - types.spacing) / 2
                    icon: "cookie"
                    label: typeButton.name
                    onTapped: options.controller.payType(typeButton.index)
                }
            }
        }
    }

    Rectangle {
        objectName: "vantorOptionsVeil"
        anchors.fill: parent
        visible: options.controller.veiled
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent }
    }
    // The buttons' tap handlers would still hear a press the veil took.
    KitTapCover {
        target: column
        holding: options.controller.veiled
    }
}
