pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The sales point's address, part by part: the country (shown only), the
// zip code (looked up when it is left), the state and the city (offered
// from the look-up), the unit, street, floor, building and entry code. The
// done button checks the rows and hands them back; a tap beside the card
// dismisses it and hands back nothing.
Rectangle {
    id: frame

    required property SalesPointAddressDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    // A typed row of the form, bound to its part and its message.
    component PartField: VelmarTextField {
        id: part
        required property string partKey
        property SalesPointAddressDialog owner: null
        width: parent ? parent.width : 0
        text: part.owner ? part.owner.parts[part.partKey] : ""
        errorText: part.owner && part.owner.errors[part.partKey] !== undefined ? part.owner.errors[part.partKey] : ""
        changeAction: value => part.owner?.edit(part.partKey, value)
    }
    // A row offered from the look-up; only a choice from its list picks.
    component NameField: VelmarAutoCompleteTextField {
        id: named
        required property string partKey
        property string labelText
        property SalesPointAddressDialog owner: null
        property var pickAction: null
        width: parent ? parent.width : 0
        decoration: ({labelText: named.labelText, helperText: " "})
        initialValue: named.owner ? named.owner.parts[named.partKey] : ""
        selectAction: option => KitFields.call(named.pickAction, option)
        readonly property string held: named.owner ? named.owner.parts[named.partKey] : ""
        onHeldChanged: {
            if (named.effectiveController.text !== named.held)
                named.effectiveController.text = named.held;
        }
        Connections {
            target: named.effectiveController
            function onTextChanged() {
                named.owner?.edit(named.partKey, named.effectiveController.text);
            }
        }
        Binding {
            target: named.field
            property: "errorText"
            value: named.owner && named.owner.errors[named.partKey] !== undefined ? named.owner.errors[named.partKey] : ""
        }
    }

    Rectangle {
        objectName: "salesPointAddressPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 560)
        height: Math.min(parent.height - 32, 500)
        radius: 12
        color: KitTheme.colors.surface
        clip: true

        // Taps on the panel stay on it.
        MouseArea { anchors.fill: parent }

        Rectangle {
            id: bar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56
            radius: 12
            color: KitTheme.colors.surfaceContainer
            VelmarText {
                anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
                text: L10n.tr.format("venueAddress")
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.colors.onSurface
            }
            VelmarIconButton {
                objectName: "salesPointAddressDone"
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                width: 48
                height: 48
                type: 1
                iconCodePoint: 0xE911
                tapAction: () => frame.dialog.done()
            }
        }

        Flickable {
            anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
            contentHeight: rows.implicitHeight + 30
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows
                x: 20
                y: 15
                width: parent.width - 40
                spacing: 15

                // The lists could not be read: why, and a way to read them again.
                Row {
                    objectName: "salesPointAddressListsFailure"
                    visible: frame.dialog.listsFailure !== ""
                    width: parent.width
                    spacing: 12
                    VelmarText {
                        width: parent.width - reloadLists.width - parent.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: frame.dialog.listsFailure
                        textStyle: KitTheme.text.bodyMedium
                        color: KitTheme.colors.error
                    }
                    VelmarOutlinedButton {
                        id: reloadLists
                        objectName: "salesPointAddressReloadLists"
                        text: L10n.tr.format("reloadButton")
                        tapAction: () => frame.dialog.reloadLists()
                    }
                }
                Column {
                    width: parent.width
                    spacing: 6
                    VelmarText {
                        text: L10n.tr.format("partnerPortalFormLabelCountry")
                        textStyle: KitTheme.text.labelXSmallSemiBold
                        color: KitTheme.colors.onSurface
                    }
                    Rectangle {
                        width: parent.width
                        height: 56
                        radius: 8
                        color: "transparent"
                        border.color: KitTheme.colors.outline
                        VelmarText {
                            objectName: "salesPointAddressCountry"
                            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: frame.dialog.countryName
                            textStyle: KitTheme.text.bodyLarge
                            color: KitTheme.colors.onSurface
                        }
                    }
                }
                PartField {
                    id: zipField
                    objectName: "salesPointAddressZip"
                    owner: frame.dialog
                    partKey: "zipCode"
                    title: L10n.tr.format("masterWizardCreateBusinessZipCode")
                    onActiveFocusChanged: {
                        if (!zipField.activeFocus)
                            frame.dialog.leaveZipCode();
                    }
                }
                NameField {
                    objectName: "salesPointAddressState"
                    owner: frame.dialog
                    partKey: "state"
                    labelText: L10n.tr.format("masterWizardCreateBusinessState")
                    optionsBuilder: text => frame.dialog.regionOptions(text)
                    pickAction: name => frame.dialog.pickRegion(name)
                }
                NameField {
                    objectName: "salesPointAddressCity"
                    owner: frame.dialog
                    partKey: "city"
                    labelText: L10n.tr.format("masterWizardCreateBusinessCity")
                    optionsBuilder: text => frame.dialog.cityOptions(text)
                    pickAction: name => frame.dialog.pickCity(name)
                }
                PartField {
                    objectName: "salesPointAddressUnit"
                    owner: frame.dialog
                    partKey: "unit"
                    title: L10n.tr.format("masterWizardCreateBusinessAddressUnit")
                }
                PartField {
                    objectName: "salesPointAddressStreet"
                    owner: frame.dialog
                    partKey: "street"
                    title: L10n.tr.format("venueStreet")
                }
                PartField {
                    objectName: "salesPointAddressFloor"
                    owner: frame.dialog
                    partKey: "floor"
                    title: L10n.tr.format("venueFloor")
                }
                PartField {
                    objectName: "salesPointAddressBuilding"
                    owner: frame.dialog
                    partKey: "building"
                    title: L10n.tr.format("venueBuilding")
                }
                PartField {
                    objectName: "salesPointAddressEntryCode"
                    owner: frame.dialog
                    partKey: "entryCode"
                    title: L10n.tr.format("venueEntryCode")
                }
            }
        }
    }
}
