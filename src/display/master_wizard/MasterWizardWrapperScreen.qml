pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.MasterWizard

// The business setup wizard: the step on top of the wizard's own stack.
RefreshPopPrevention {
    id: screen

    required property MasterWizardWrapperController controller
    readonly property bool compact: width < 600

    // A text input of a step over its input; the input keeps the text.
    component WizardField: VelmarTextFormField {
        id: field
        // None while its step is not in the wizard's stack.
        property MasterWizardInput source: null
        required property string labelKey
        decoration: ({labelText: L10n.tr.format(field.labelKey), helperText: " "})
        initialValue: field.source ? field.source.text : ""
        errorText: field.source ? field.source.error : ""
        changeAction: text => field.source?.edit(text)
        onSourceChanged: {
            if (field.source && field.effectiveController.text !== field.source.text)
                field.effectiveController.text = field.source.text
        }
        Connections {
            target: field.source
            function onChanged() {
                if (field.source && field.effectiveController.text !== field.source.text)
                    field.effectiveController.text = field.source.text
            }
        }
    }

    // Two inputs side by side, one above the other when compact.
    component FieldPair: Grid {
        columns: screen.compact ? 1 : 2
        columnSpacing: 16
        rowSpacing: 16
        width: parent ? parent.width : 0
        readonly property real cell: screen.compact ? width : (width - 16) / 2
    }

    Rectangle {
        anchors.fill: parent
        color: KitTheme.colors.surface

        VelmarAppBar {
            id: bar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: L10n.tr.format(screen.controller.step === "create-buisness" ? "masterWizardCreateBusiness"
                                                                              : "masterWizardRegistration")
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "masterWizardClose"
                visible: screen.controller.step === "preregistration"
                iconCodePoint: 0xE901
                tapAction: () => screen.controller.close()
            }
        }

        // The owner step, the bottom of the stack, alive as long as the wizard.
        Item {
            id: ownerPage
            anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
            visible: screen.controller.step === "preregistration"
            readonly property MasterWizardOwnerStep step: screen.controller.owner

            VelmarCircularLoadingIndicator {
                anchors.centerIn: parent
                visible: ownerPage.step.loading
                caption: ownerPage.step.loadingLog
            }
            Flickable {
                id: ownerScroll
                anchors { fill: parent; bottomMargin: ownerBar.height }
                visible: !ownerPage.step.loading
                contentHeight: ownerColumn.height + 32
                clip: true
                NumberAnimation { id: ownerScrollAnimation; target: ownerScroll; property: "contentY"; duration: 500 }
                Connections {
                    target: ownerPage.step
                    function onScrollTo(input, milliseconds) {
                        const fields = [ownerFirst, ownerLast, ownerCountry, ownerPhone, ownerEmail]
                        const item = fields[input]
                        ownerScrollAnimation.duration = milliseconds
                        ownerScrollAnimation.to = Math.max(0, Math.min(item.mapToItem(ownerColumn, 0, 0).y,
                                                                       ownerScroll.contentHeight - ownerScroll.height))
                        ownerScrollAnimation.restart()
                    }
                }
                Column {
                    id: ownerColumn
                    x: 16; y: 16
                    width: ownerScroll.width - 32
                    spacing: 16
                    FieldPair {
                        id: namePair
                        WizardField { id: ownerFirst; objectName: "masterWizardFirstName"; width: namePair.cell
                            source: ownerPage.step.firstName; labelKey: "masterWizardFirstName" }
                        WizardField { id: ownerLast; objectName: "masterWizardLastName"; width: namePair.cell
                            source: ownerPage.step.lastName; labelKey: "masterWizardLastName" }
                    }
                    VelmarAutoCompleteTextField {
                        id: ownerCountry
                        objectName: "masterWizardCountry"
                        width: ownerColumn.width
                        decoration: ({labelText: L10n.tr.format("masterWizardCountry"), helperText: " "})
                        initialValue: ownerPage.step.countryName
                        optionsBuilder: text => ownerPage.step.countryOptions(text)
                        // The field shows the selected country again whenever another is selected.
                        Connections {
                            target: ownerPage.step
                            function onCountryChanged() {
                                if (ownerCountry.effectiveController.text !== ownerPage.step.countryName)
                                    ownerCountry.effectiveController.text = ownerPage.step.countryName
                            }
                        }
                        selectAction: option => ownerPage.step.pickCountry(option)
                        validator: value => {
                            ownerPage.step.country.edit(value ?? "")
                            return ownerPage.step.country.error === "" ? null : ownerPage.step.country.error
                        }
                    }
                    FieldPair {
                        id: contactPair
                        WizardField { id: ownerPhone; objectName: "masterWizardPhone"; width: contactPair.cell
                            source: ownerPage.step.phone; labelKey: "masterWizardPhone"
                            inputMethodHints: Qt.ImhDialableCharactersOnly }
                        WizardField { id: ownerEmail; objectName: "masterWizardEmail"; width: contactPair.cell
                            source: ownerPage.step.email; labelKey: "masterWizardEmail"
                            inputMethodHints: Qt.ImhEmailCharactersOnly
                            submitAction: () => ownerPage.step.next() }
                    }
                }
            }
            VelmarBottomBar {
                id: ownerBar
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                visible: !ownerPage.step.loading
                main: VelmarFilledButton {
                    objectName: "masterWizardOwnerNext"
                    text: L10n.tr.format("masterWizardNext")
                    iconCodePoint: 0xE910
                    iconAtEnd: true
                    tapAction: () => ownerPage.step.next()
                }
            }
        }

        // The credentials step while it is in the stack.
        Item {
            id: credentialsPage
            anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
            readonly property MasterWizardCredentialsStep step: screen.controller.credentials
            visible: screen.controller.step === "credentials" && step !== null

            Column {
                x: 16; y: 16
                width: credentialsPage.width - 32
                spacing: 16
                WizardField { objectName: "masterWizardLogin"; width: parent.width
                    source: credentialsPage.step ? credentialsPage.step.login : null
                    labelKey: "masterWizardCredentialsLogin"
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText }
                VelmarPasswordFormField {
                    id: passwordField
                    objectName: "masterWizardPassword"
                    width: parent.width
                    decoration: ({labelText: L10n.tr.format("masterWizardCredentialsPassword"), helperText: " "})
                    errorText: credentialsPage.step ? credentialsPage.step.password.error : ""
                    changeAction: text => credentialsPage.step?.password.edit(text)
                    submitAction: () => credentialsPage.step?.next()
                    Connections {
                        target: credentialsPage
                        // A step opened anew starts from what the wizard holds.
                        function onStepChanged() {
                            if (credentialsPage.step)
                                passwordField.effectiveController.text = credentialsPage.step.password.text
                        }
                    }
                }
            }
            VelmarBottomBar {
                id: credentialsBar
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                VelmarOutlinedButton {
                    objectName: "masterWizardCredentialsBack"
                    text: L10n.tr.format("masterWizardCredentialsBack")
                    iconCodePoint: 0xE901
                    tapAction: () => credentialsPage.step?.back()
                }
                main: VelmarFilledButton {
                    objectName: "masterWizardCredentialsNext"
                    text: L10n.tr.format("masterWizardNext")
                    iconCodePoint: 0xE910
                    iconAtEnd: true
                    tapAction: () => credentialsPage.step?.next()
                }
            }
        }
    }
}
