pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The amount column: the balance, the entered fields, the key pad or the
// split tiles, and under a closed order the veil that takes every touch.
Item {
    id: pad

    required property VantorCheckoutController controller

    readonly property bool mobile: pad.controller.mobile
    readonly property int columns: pad.mobile ? 5 : 4

    component Field: Column {
        id: field
        property string caption
        property string value
        property bool selected: false
        signal tapped()
        spacing: 4
        Text {
            textFormat: Text.PlainText
            text: field.caption
            font.pixelSize: 14
            color: KitTheme.screenColors.onDarkGround
        }
        Rectangle {
            width: field.width
            height: 40
            radius: 8
            color: KitTheme.screenColors.darkCard
            border.width: 2
            border.color: field.selected ? KitTheme.screenColors.onDarkGround : "transparent"
            Text {
                anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideLeft
                textFormat: Text.PlainText
                text: field.value
                font.pixelSize: 18
                color: KitTheme.screenColors.onDarkGround
            }
            TapHandler { onTapped: field.tapped() }
        }
    }

    Column {
        id: body
        anchors { fill: parent; margins: 10 }
        spacing: 10

        Text {
            objectName: "vantorPadBalanceTitle"
            visible: !pad.mobile
            width: body.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: L10n.tr.format("vantorCheckoutBalanceDueTitle", {amount: pad.controller.balanceDue})
            font.pixelSize: 28
            font.bold: true
            color: KitTheme.screenColors.onDarkGround
        }

        Row {
            id: fields
            width: body.width
            spacing: 8
            readonly property int count: (pad.controller.fullyPaid ? 0 : 1) + 1
                                         + (!pad.mobile && pad.controller.tipShown ? 1 : 0)
                                         + (!pad.mobile && pad.controller.fullyPaid ? 1 : 0)
            readonly property real unit: (fields.width - fields.spacing * (fields.count - 1))
                                         / (pad.mobile ? fields.count + 1 : fields.count)
            Field {
                objectName: "vantorPadBalanceField"
                visible: !pad.controller.fullyPaid
                width: fields.unit
                caption: pad.mobile ? L10n.tr.format("vantorCheckoutBalance") : L10n.tr.format("vantorCheckoutBalanceDue")
                value: pad.controller.balanceDue
            }
            Field {
                objectName: "vantorPadTenderedField"
                width: pad.mobile ? fields.unit * 2 : fields.unit
                caption: pad.mobile ? L10n.tr.format("vantorCheckoutAmountTendered") : L10n.tr.format("vantorCheckoutTendered")
                value: pad.controller.tendered
                selected: pad.controller.activeField === 1
                onTapped: pad.controller.tapTendered()
            }
            Field {
                objectName: "vantorPadTipField"
                visible: !pad.mobile && pad.controller.tipShown
                width: fields.unit
                caption: L10n.tr.format("vantorCheckoutTip")
                value: pad.controller.tip
                selected: pad.controller.activeField === 2
                onTapped: pad.controller.tapTip()
            }
            Field {
                objectName: "vantorPadTotalField"
                visible: !pad.mobile && pad.controller.fullyPaid
                width: fields.unit
                caption: L10n.tr.format("vantorCheckoutTotal")
                value: pad.controller.total
            }
        }

        Item {
            id: keyArea
            width: body.width
            height: body.height - y - (pad.mobile ? 0 : 60)

            Grid {
                id: keyGrid
                objectName: "vantorPadKeys"
                visible: !pad.controller.splitShown
                anchors.fill: parent
                columns: pad.columns
                spacing: 6
                readonly property real cellWidth: (keyGrid.width - keyGrid.spacing * (pad.columns - 1)) / pad.columns
                readonly property real cellHeight: (keyGrid.height - keyGrid.spacing * 3) / 4
                Repeater {
                    model: pad.controller.keys
                    delegate: Rectangle {
                        id: keyTile
                        required property int index
                        required property string label
                        required property bool light
                        required property bool grey
                        required property bool blank
                        objectName: "vantorKey_" + keyTile.label
                        width: keyGrid.cellWidth
                        height: keyGrid.cellHeight
                        radius: 8
                        opacity: keyTile.blank ? 0 : 1
                        color: keyTile.light ? KitTheme.screenColors.panelButton
                               : keyTile.grey ? KitTheme.screenColors.darkKey : KitTheme.screenColors.darkMenu
                        Text {
                            anchors { fill: parent; margins: 4 }
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.Fit
                            minimumPixelSize: 10
                            textFormat: Text.PlainText
                            text: keyTile.label
                            font.pixelSize: !pad.mobile || keyTile.label.length < 6 ? 24 : 14
                            font.bold: true
                            color: KitTheme.screenColors.onDarkGround
                        }
                        TapHandler {
                            enabled: !keyTile.blank
                            onTapped: pad.controller.key(keyTile.index)
                        }
                    }
                }
            }

            Grid {
                id: splitGrid
                objectName: "vantorPadSplits"
                visible: pad.controller.splitShown
                anchors.fill: parent
                columns: 2
                spacing: 6
                Repeater {
                    model: pad.controller.splits
                    delegate: Rectangle {
                        id: splitTile
                        required property int index
                        required property int parts
                        required property string amount
                        objectName: "vantorSplit_" + splitTile.parts
                        width: (splitGrid.width - splitGrid.spacing) / 2
                        height: (splitGrid.height - splitGrid.spacing * 3) / 4
                        radius: 8
                        color: KitTheme.screenColors.darkKey
                        Text {
                            anchors { right: parent.right; top: parent.top; margins: 6 }
                            textFormat: Text.PlainText
                            text: splitTile.amount
                            font.pixelSize: 14
                            color: KitTheme.screenColors.onDarkGround
                        }
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: L10n.tr.format("vantorCheckoutSplitBy", {parts: splitTile.parts})
                            font.pixelSize: 20
                            font.bold: true
                            color: KitTheme.screenColors.onDarkGround
                        }
                        TapHandler { onTapped: pad.controller.splitTile(splitTile.index) }
                    }
                }
            }
        }

        Row {
            visible: !pad.mobile
            width: body.width
            spacing: 8
            Repeater {
                model: [
                    { key: "vantorCheckoutSplitEvenly", icon: "apps", name: "vantorSplitEvenly" },
                    { key: "vantorCheckoutServiceCharge", icon: "info", name: "vantorServiceCharge" }
                ]
                delegate: Rectangle {
                    id: bottomButton
                    required property var modelData
                    required property int index
                    objectName: bottomButton.modelData.name
                    width: (body.width - 8) / 2
                    height: 50
                    radius: 8
                    color: KitTheme.screenColors.darkCard
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        KitIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            size: 20
                            name: bottomButton.modelData.icon
                            color: KitTheme.screenColors.panelButton
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: L10n.tr.format(bottomButton.modelData.key)
                            font.pixelSize: 16
                            color: KitTheme.screenColors.onDarkGround
                        }
                    }
                    // "Service Charge" has no action here.
                    TapHandler { onTapped: if (bottomButton.index === 0) pad.controller.toggleSplit() }
                }
            }
        }
    }

    Rectangle {
        objectName: "vantorPadVeil"
        anchors.fill: parent
        visible: pad.controller.veiled
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent }
    }
    // The keys' tap handlers would still hear a press the veil took.
    KitTapCover {
        target: body
        holding: pad.controller.veiled
    }
}
