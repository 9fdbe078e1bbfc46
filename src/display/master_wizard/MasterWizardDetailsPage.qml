import QtQuick
import Velmar.UiKit
import Velmar.Display.MasterWizard

// The wizard's business details step: each part stands under its switch
// and shows only while the switch is on.
Item {
    id: page

    // None while the step is not in the wizard's stack.
    property MasterWizardDetailsStep step: null
    property bool compact: false

    component PercentField: MasterWizardField {
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        suffixIcon: Component {
            VelmarSuffixPrefixIcon { codePoint: 0xE90C }
        }
    }

    Flickable {
        id: scroll
        anchors { fill: parent; bottomMargin: bar.height }
        contentHeight: column.height + 32
        clip: true
        NumberAnimation { id: scrollAnimation; target: scroll; property: "contentY"; duration: 500 }
        Connections {
            target: page.step
            function onScrollTo(input, milliseconds) {
                const fixed = [taxField, increaseField, discountField, tipOne, tipTwo, tipThree];
                let item = fixed[input];
                if (!item) {
                    const row = roomList.itemAt(Math.floor((input - fixed.length) / 2));
                    item = row ? row : roomList;
                }
                scrollAnimation.duration = milliseconds;
                scrollAnimation.to = Math.max(0, Math.min(item.mapToItem(column, 0, 0).y,
                                                          scroll.contentHeight - scroll.height));
                scrollAnimation.restart();
            }
        }
        Column {
            id: column
            x: 16; y: 16
            width: scroll.width - 32
            spacing: 16

            VelmarSwitch {
                objectName: "masterWizardTaxSwitch"
                width: column.width
                label: L10n.tr.format("masterWizardCreateBusinessDetailsTax")
                value: page.step ? page.step.tax : false
                changeAction: on => { if (page.step) page.step.tax = on }
            }
            PercentField {
                id: taxField
                objectName: "masterWizardTax"
                visible: page.step ? page.step.tax : false
                width: column.width
                source: page.step ? page.step.taxPercent : null
                labelKey: ""
            }
            VelmarSwitch {
                objectName: "masterWizardCashDiscountSwitch"
                width: column.width
                label: L10n.tr.format("masterWizardCreateBusinessDetailsUseCashDiscount")
                value: page.step ? page.step.cashDiscount : false
                changeAction: on => { if (page.step) page.step.cashDiscount = on }
            }
            MasterWizardFieldPair {
                id: discountPair
                compact: page.compact
                visible: page.step ? page.step.cashDiscount : false
                PercentField {
                    id: increaseField
                    objectName: "masterWizardIncreasePrice"
                    width: discountPair.cell
                    source: page.step ? page.step.increasePercent : null
                    labelKey: "masterWizardCreateBusinessDetailsIncreasePricePercent"
                    onHasFocusChanged: {
                        if (!hasFocus && page.step)
                            page.step.leaveIncrease();
                    }
                }
                PercentField {
                    id: discountField
                    objectName: "masterWizardCashDiscount"
                    width: discountPair.cell
                    source: page.step ? page.step.discountPercent : null
                    labelKey: "masterWizardCreateBusinnesDetailsCashDiscountPercent"
                }
            }
            VelmarSwitch {
                objectName: "masterWizardTipsSwitch"
                width: column.width
                label: L10n.tr.format("masterWizardCreateBusinessDetailsTipHints")
                value: page.step ? page.step.tips : false
                changeAction: on => { if (page.step) page.step.tips = on }
            }
            Column {
                width: column.width
                spacing: 8
                visible: page.step ? page.step.tips : false
                Row {
                    id: tipRow
                    spacing: 16
                    readonly property real cell: (column.width - 32) / 3
                    PercentField { id: tipOne; objectName: "masterWizardFirstTip"; width: tipRow.cell; labelKey: ""
                        inputMethodHints: Qt.ImhDigitsOnly; source: page.step ? page.step.firstTip : null }
                    PercentField { id: tipTwo; objectName: "masterWizardSecondTip"; width: tipRow.cell; labelKey: ""
                        inputMethodHints: Qt.ImhDigitsOnly; source: page.step ? page.step.secondTip : null }
                    PercentField { id: tipThree; objectName: "masterWizardThirdTip"; width: tipRow.cell; labelKey: ""
                        inputMethodHints: Qt.ImhDigitsOnly; source: page.step ? page.step.thirdTip : null }
                }
                VelmarCheckboxListTile {
                    objectName: "masterWizardAskTips"
                    width: column.width
                    label: L10n.tr.format("masterWizardCreateBusinessDetailsAskTips")
                    value: page.step && page.step.askTips ? 1 : 0
                    changeAction: v => { if (page.step) page.step.askTips = v === 1 || v === true }
                }
                VelmarCheckboxListTile {
                    objectName: "masterWizardAskSignature"
                    width: column.width
                    label: L10n.tr.format("masterWizardCreateBusinessDetailsAskSignature")
                    value: page.step && page.step.askSignature ? 1 : 0
                    changeAction: v => { if (page.step) page.step.askSignature = v === 1 || v === true }
                }
            }
            VelmarSwitch {
                objectName: "masterWizardRoomsSwitch"
                width: column.width
                label: L10n.tr.format("masterWizardCreateBusinessDetailsHaveTables")
                value: page.step ? page.step.rooms : false
                changeAction: on => { if (page.step) page.step.rooms = on }
            }
            Row {
                objectName: "masterWizardRoomCounter"
                visible: page.step ? page.step.rooms : false
                spacing: 16
                VelmarSquareButton {
                    objectName: "masterWizardRemoveRoom"
                    side: 48; type: 1; iconCodePoint: 0xE90E
                    tapAction: () => page.step?.removeRoom()
                }
                VelmarText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.step ? String(page.step.roomCount) : "0"
                    textStyle: KitTheme.text.titleMedium
                }
                VelmarSquareButton {
                    objectName: "masterWizardAddRoom"
                    side: 48; type: 1; iconCodePoint: 0xE90D
                    tapAction: () => page.step?.addRoom()
                }
            }
            Column {
                width: column.width
                spacing: 16
                visible: page.step ? page.step.rooms : false
                Repeater {
                    id: roomList
                    model: page.step ? page.step.roomRows : null
                    delegate: Row {
                        id: roomRow
                        required property int index
                        required property string label
                        required property string name
                        required property string tables
                        required property string nameError
                        required property string tablesError
                        objectName: "masterWizardRoomRow"
                        width: parent ? parent.width : 0
                        spacing: 16
                        // The row keeps what the step kept of the typed text.
                        onNameChanged: {
                            if (nameField.effectiveController.text !== roomRow.name)
                                nameField.effectiveController.text = roomRow.name;
                        }
                        onTablesChanged: {
                            if (tablesField.effectiveController.text !== roomRow.tables)
                                tablesField.effectiveController.text = roomRow.tables;
                        }
                        VelmarTextFormField {
                            id: nameField
                            objectName: "masterWizardRoomName"
                            width: (roomRow.width - 16) * 3 / 4
                            decoration: ({labelText: roomRow.label, helperText: " "})
                            initialValue: roomRow.name
                            errorText: roomRow.nameError
                            changeAction: text => page.step?.editRoomName(roomRow.index, text)
                        }
                        VelmarTextFormField {
                            id: tablesField
                            objectName: "masterWizardRoomTables"
                            width: (roomRow.width - 16) / 4
                            decoration: ({labelText: L10n.tr.format("masterWizardCreateBusinessDetailsTables"),
                                          helperText: " "})
                            inputMethodHints: Qt.ImhDigitsOnly
                            formatter: (before, start, end, typed) => page.step ? page.step.tablesText(typed) : typed
                            initialValue: roomRow.tables
                            errorText: roomRow.tablesError
                            changeAction: text => page.step?.editRoomTables(roomRow.index, text)
                        }
                    }
                }
            }
        }
    }
    VelmarBottomBar {
        id: bar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        VelmarOutlinedButton {
            objectName: "masterWizardDetailsBack"
            text: L10n.tr.format("masterWizardCredentialsBack")
            iconCodePoint: 0xE901
            tapAction: () => page.step?.back()
        }
        main: VelmarFilledButton {
            objectName: "masterWizardDetailsNext"
            text: L10n.tr.format("masterWizardNext")
            iconCodePoint: 0xE910
            iconAtEnd: true
            tapAction: () => page.step?.next()
        }
    }
}
