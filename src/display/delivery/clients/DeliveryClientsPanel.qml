pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Delivery

// The delivery client editor at the foot of the window: the header with its
// two buttons, the kind toggle, and the list, client or new-client view.
Rectangle {
    id: frame

    required property DeliveryClientsSheet dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    // Drawn dark where the board is (Quenda): the theme is held while the
    // editor is open, so the client and address dialogs over it match.
    property bool holdsDark: false
    readonly property bool wantsDark: frame.dialog.dark && frame.dialog.open
    function followDark() {
        if (frame.wantsDark === frame.holdsDark)
            return;
        if (frame.wantsDark)
            KitTheme.holdDark();
        else
            KitTheme.releaseDark();
        frame.holdsDark = frame.wantsDark;
    }
    onWantsDarkChanged: frame.followDark()
    Component.onCompleted: frame.followDark()
    Component.onDestruction: {
        if (frame.holdsDark)
            KitTheme.releaseDark();
    }

    MouseArea { anchors.fill: parent }

    Rectangle {
        id: sheet
        objectName: "deliveryClientsSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: parent.height * 0.88
        radius: 10
        color: frame.dialog.dark ? KitTheme.screenColors.darkFrame : KitTheme.colors.surface

        // Only the top corners are round.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: sheet.radius
            color: sheet.color
        }

        Item {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            height: 48
            VelmarTextButton {
                objectName: "deliveryClientsLeft"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                buttonHeight: 44
                text: frame.dialog.view === DeliveryClientsSheet.Client ? L10n.tr.format("deliveryClientsBack")
                                                                        : L10n.tr.format("deliveryBoardCancel")
                tapAction: () => frame.dialog.view === DeliveryClientsSheet.Client ? frame.dialog.back() : frame.dialog.close()
            }
            Text {
                objectName: "deliveryClientsTitle"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: frame.dialog.title
                font.pixelSize: 20
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            VelmarTextButton {
                objectName: "deliveryClientsRight"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                buttonHeight: 44
                text: frame.dialog.view === DeliveryClientsSheet.Client ? L10n.tr.format("deliveryClientChooseEditClient")
                    : frame.dialog.view === DeliveryClientsSheet.Add ? L10n.tr.format("deliveryClientsBack")
                    : L10n.tr.format("deliveryClientChooseAddClient")
                tapAction: () => frame.dialog.view === DeliveryClientsSheet.Client ? frame.dialog.editClient(-1)
                                                                                  : frame.dialog.toggleAdding()
            }
        }

        Row {
            id: kinds
            objectName: "deliveryClientsKinds"
            anchors { horizontalCenter: parent.horizontalCenter; top: header.bottom; topMargin: 8 }
            visible: frame.dialog.view !== DeliveryClientsSheet.Client
            height: visible ? 44 : 0
            Repeater {
                model: [false, true]
                delegate: Rectangle {
                    id: kind
                    required property bool modelData
                    readonly property bool chosen: frame.dialog.pickup === kind.modelData
                    objectName: kind.modelData ? "deliveryClientsPickup" : "deliveryClientsDelivery"
                    width: 160
                    height: 44
                    radius: 8
                    color: kind.chosen ? KitTheme.screenColors.primary : KitTheme.colors.surfaceContainerHigh
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: L10n.tr.format(kind.modelData ? "deliveryLabelsPickup" : "deliveryBoardDelivery")
                        font.pixelSize: 16
                        color: kind.chosen ? KitTheme.screenColors.onAction : KitTheme.screenColors.primary
                    }
                    TapHandler { onTapped: frame.dialog.setPickup(kind.modelData) }
                }
            }
        }

        Item {
            id: body
            anchors { left: parent.left; right: parent.right; top: kinds.bottom; bottom: parent.bottom; margins: 16 }

            // The list of clients.
            Item {
                anchors.fill: parent
                visible: frame.dialog.view === DeliveryClientsSheet.List
                VelmarSearchField {
                    id: searchField
                    objectName: "deliveryClientsSearch"
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    field.label: L10n.tr.format("deliveryClientsSearch")
                    changeAction: (text) => frame.dialog.search(text)
                    closeAction: () => frame.dialog.search("")
                    Component.onCompleted: searchField.controller.text = frame.dialog.searchText
                }
                Text {
                    id: customers
                    anchors { left: parent.left; top: searchField.bottom; topMargin: 8 }
                    textFormat: Text.PlainText
                    text: L10n.tr.format("deliveryClientChooseCustomersTitle")
                    font.pixelSize: 14
                    font.bold: true
                    color: KitTheme.colors.outline
                }
                ListView {
                    id: clientList
                    objectName: "deliveryClientsRows"
                    anchors { left: parent.left; right: parent.right; top: customers.bottom; bottom: parent.bottom; topMargin: 8 }
                    clip: true
                    spacing: 6
                    model: frame.dialog.rows
                    delegate: Rectangle {
                        id: clientRow
                        required property int index
                        required property string name
                        required property string phone
                        required property bool selected
                        objectName: "deliveryClientRow" + clientRow.index
                        width: clientList.width
                        height: 52
                        radius: 8
                        color: KitTheme.colors.surfaceContainerLow
                        border.color: KitTheme.screenColors.hairline
                        Text {
                            id: mark
                            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                            width: 24
                            textFormat: Text.PlainText
                            text: clientRow.selected ? "\u2713" : ""
                            font.pixelSize: 18
                            color: KitTheme.screenColors.positive
                        }
                        Text {
                            anchors { left: mark.right; right: rowPhone.left; verticalCenter: parent.verticalCenter; rightMargin: 8 }
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            text: clientRow.name
                            font.pixelSize: 16
                            color: KitTheme.colors.onSurface
                        }
                        Text {
                            id: rowPhone
                            anchors { right: rowMenu.left; verticalCenter: parent.verticalCenter; rightMargin: 8 }
                            textFormat: Text.PlainText
                            text: clientRow.phone
                            font.pixelSize: 16
                            color: KitTheme.screenColors.primary
                        }
                        TapHandler { onTapped: frame.dialog.pickClient(clientRow.index) }
                        VelmarIconButton {
                            id: rowMenu
                            objectName: "deliveryClientRowEdit"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 4 }
                            label: VelmarText {
                                text: "\u22EE"
                                color: KitTheme.colors.onSurface
                                textStyle: KitTheme.text.titleLarge
                            }
                            tapAction: () => frame.dialog.editClient(clientRow.index)
                        }
                    }
                }
            }

            // The chosen client with the addresses of a delivery.
            Item {
                anchors.fill: parent
                visible: frame.dialog.view === DeliveryClientsSheet.Client
                Column {
                    id: info
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    spacing: 8
                    Text {
                        textFormat: Text.PlainText
                        text: L10n.tr.format("deliveryClientsCustomerInfo")
                        font.pixelSize: 14
                        font.bold: true
                        color: KitTheme.colors.outline
                    }
                    Repeater {
                        model: [
                            { key: "deliveryClientsName", value: frame.dialog.clientName },
                            { key: "deliveryClientsPhone", value: frame.dialog.clientPhone },
                            { key: "deliveryClientsEmail", value: frame.dialog.clientEmail }
                        ]
                        delegate: Rectangle {
                            id: infoRow
                            required property var modelData
                            width: info.width
                            height: 44
                            radius: 8
                            color: KitTheme.colors.surfaceContainerLow
                            Text {
                                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                                textFormat: Text.PlainText
                                text: L10n.tr.format(infoRow.modelData.key)
                                font.pixelSize: 16
                                color: KitTheme.colors.outline
                            }
                            Text {
                                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                                width: parent.width * 0.6
                                horizontalAlignment: Text.AlignRight
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: infoRow.modelData.value
                                font.pixelSize: 16
                                color: KitTheme.colors.onSurface
                            }
                        }
                    }
                    Text {
                        visible: !frame.dialog.pickup
                        textFormat: Text.PlainText
                        text: L10n.tr.format("deliveryClientsAddresses")
                        font.pixelSize: 14
                        font.bold: true
                        color: KitTheme.colors.outline
                    }
                }
                ListView {
                    id: addressList
                    objectName: "deliveryClientAddresses"
                    anchors { left: parent.left; right: parent.right; top: info.bottom; bottom: addAddress.top; topMargin: 8; bottomMargin: 8 }
                    visible: !frame.dialog.pickup
                    clip: true
                    model: frame.dialog.addresses
                    delegate: Rectangle {
                        id: addressRow
                        required property int index
                        required property string label
                        required property string street
                        required property string details
                        required property bool selected
                        readonly property color tint: addressRow.selected ? KitTheme.screenColors.positive : KitTheme.colors.onSurface
                        objectName: "deliveryAddressRow" + addressRow.index
                        width: addressList.width
                        height: 64
                        color: KitTheme.colors.surfaceContainerLow
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                            height: 1
                            visible: addressRow.index < addressList.count - 1
                            color: KitTheme.screenColors.divider
                        }
                        Text {
                            id: addressMark
                            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                            width: 24
                            textFormat: Text.PlainText
                            text: addressRow.selected ? "\u2713" : ""
                            font.pixelSize: 18
                            color: KitTheme.screenColors.positive
                        }
                        Text {
                            anchors { left: addressMark.right; verticalCenter: parent.verticalCenter }
                            width: parent.width * 0.3
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            textFormat: Text.PlainText
                            text: addressRow.label
                            font.pixelSize: 16
                            color: addressRow.tint
                        }
                        Text {
                            anchors { right: addressMenu.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            width: parent.width * 0.5
                            horizontalAlignment: Text.AlignRight
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: addressRow.street + "\n" + addressRow.details
                            font.pixelSize: 14
                            color: addressRow.tint
                        }
                        TapHandler { onTapped: frame.dialog.pickAddress(addressRow.index) }
                        VelmarIconButton {
                            id: addressMenu
                            objectName: "deliveryAddressRowEdit"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 4 }
                            label: VelmarText {
                                text: "\u22EE"
                                color: KitTheme.colors.onSurface
                                textStyle: KitTheme.text.titleLarge
                            }
                            tapAction: () => frame.dialog.editAddress(addressRow.index)
                        }
                    }
                }
                VelmarOutlinedButton {
                    id: addAddress
                    objectName: "deliveryClientsAddAddress"
                    anchors { left: parent.left; right: parent.right; bottom: createOrder.top; bottomMargin: 12 }
                    visible: !frame.dialog.pickup
                    buttonHeight: 48
                    text: "+  " + L10n.tr.format("deliveryClientsAddAddress")
                    tapAction: () => frame.dialog.addAddress()
                }
                DeliveryClientsOrderButton {
                    id: createOrder
                    objectName: "deliveryClientsCreateOrder"
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    ready: frame.dialog.orderReady
                    text: L10n.tr.format("deliveryClientsCreateOrder")
                    tapAction: () => frame.dialog.createOrder()
                }
            }

            // The new-client form.
            Item {
                anchors.fill: parent
                visible: frame.dialog.view === DeliveryClientsSheet.Add
                Flickable {
                    anchors { left: parent.left; right: parent.right; top: parent.top; bottom: createClient.top; bottomMargin: 12 }
                    contentHeight: form.implicitHeight
                    clip: true
                    Column {
                        id: form
                        width: parent.width
                        spacing: 12
                        KitFormField {
                            objectName: "deliveryClientsFormName"
                            width: form.width
                            field: frame.dialog.clientForm.field("name")
                        }
                        Row {
                            width: form.width
                            spacing: 12
                            KitFormField {
                                objectName: "deliveryClientsFormPhone"
                                width: (form.width - 12) / 2
                                field: frame.dialog.clientForm.field("phone")
                            }
                            KitFormField {
                                objectName: "deliveryClientsFormEmail"
                                width: (form.width - 12) / 2
                                field: frame.dialog.clientForm.field("email")
                            }
                        }
                        // A refusal of the new client that names none of its fields.
                        Text {
                            objectName: "deliveryClientsFormError"
                            width: form.width
                            visible: text !== ""
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: frame.dialog.clientForm.error
                            font.pixelSize: 14
                            color: KitTheme.colors.error
                        }
                        KitFormField {
                            objectName: "deliveryClientsFormStreet"
                            width: form.width
                            field: frame.dialog.addressForm.field("full_address")
                        }
                        KitFormField {
                            objectName: "deliveryClientsFormUnit"
                            width: form.width
                            field: frame.dialog.addressForm.field("unit")
                        }
                        KitFormField {
                            objectName: "deliveryClientsFormCity"
                            width: form.width
                            field: frame.dialog.addressForm.field("city")
                        }
                        Row {
                            width: form.width
                            spacing: 12
                            KitFormField {
                                objectName: "deliveryClientsFormState"
                                width: (form.width - 12) / 2
                                field: frame.dialog.addressForm.field("state")
                            }
                            KitFormField {
                                objectName: "deliveryClientsFormZip"
                                width: (form.width - 12) / 2
                                field: frame.dialog.addressForm.field("postal_zip_code")
                            }
                        }
                        KitFormField {
                            objectName: "deliveryClientsFormLabel"
                            width: form.width
                            field: frame.dialog.addressForm.field("name")
                        }
                    }
                }
                DeliveryClientsOrderButton {
                    id: createClient
                    objectName: "deliveryClientsCreateClient"
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    ready: frame.dialog.formComplete
                    busy: frame.dialog.busy
                    text: L10n.tr.format("deliveryClientChooseCreateOrder")
                    tapAction: () => frame.dialog.createClient()
                }
            }
        }
    }
}
