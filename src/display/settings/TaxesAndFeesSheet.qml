pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// The checkout taxes-and-fees sheet from the bottom: Save, the payment type
// and tax drop-downs, delete and add or update, and the entries by id.
Rectangle {
    id: frame

    required property TaxesAndFeesDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    TapHandler {
        onTapped: frame.dialog.close()
    }

    Rectangle {
        objectName: "taxesAndFeesSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(parent.height * 0.8, body.implicitHeight + 32)
        radius: 12
        color: KitTheme.colors.surface

        TapHandler {}

        Column {
            id: body
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Button {
                objectName: "taxesSave"
                width: parent.width
                text: L10n.tr.format("settingsGeneralSettingsSave")
                onClicked: frame.dialog.save()
            }
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("settingsGeneralSettingsTaxAndFeesPaymentMethod")
                color: KitTheme.colors.onSurfaceVariant
            }
            ComboBox {
                objectName: "taxesPayment"
                width: parent.width
                model: frame.dialog.paymentNames
                currentIndex: frame.dialog.chosenPayment
                displayText: currentIndex < 0 ? L10n.tr.format("settingsGeneralSettingsTaxAndFeesPaymentMethod")
                                              : currentText
                onActivated: (index) => frame.dialog.choosePayment(index)
            }
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("settingsGeneralSettingsTaxAndFeesTaxAndFeeId")
                color: KitTheme.colors.onSurfaceVariant
            }
            ComboBox {
                id: taxes
                objectName: "taxesTax"
                width: parent.width
                model: frame.dialog.taxNames
                currentIndex: frame.dialog.chosenTax
                displayText: currentIndex < 0 ? L10n.tr.format("settingsGeneralSettingsTaxAndFeesTaxAndFeeId")
                                              : currentText
                onActivated: (index) => frame.dialog.chooseTax(index)
                delegate: ItemDelegate {
                    id: tax
                    required property int index
                    required property string modelData
                    width: taxes.width
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: tax.modelData
                        color: KitTheme.colors.onSurface
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 8
                Rectangle {
                    objectName: "taxesDelete"
                    width: (parent.width - 8) / 2
                    height: 44
                    radius: 8
                    color: KitTheme.colors.error
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: L10n.tr.format("settingsGeneralSettingsTaxAndFeesDelete").toUpperCase()
                        font.bold: true
                        color: KitTheme.colors.onError
                    }
                    TapHandler {
                        onTapped: frame.dialog.remove()
                    }
                }
                Rectangle {
                    objectName: "taxesAddOrUpdate"
                    width: (parent.width - 8) / 2
                    height: 44
                    radius: 8
                    color: KitTheme.colors.primary
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: (frame.dialog.updating ? L10n.tr.format("settingsGeneralSettingsTaxAndFeesUpdate")
                                                     : L10n.tr.format("settingsGeneralSettingsTaxAndFeesAdd")).toUpperCase()
                        font.bold: true
                        color: KitTheme.colors.onPrimary
                    }
                    TapHandler {
                        onTapped: frame.dialog.addOrUpdate()
                    }
                }
            }
            Row {
                width: parent.width
                Text {
                    width: parent.width / 2
                    textFormat: Text.PlainText
                    text: L10n.tr.format("settingsGeneralSettingsTaxAndFeesPaymentId")
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
                Text {
                    width: parent.width / 2
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: L10n.tr.format("settingsGeneralSettingsTaxAndFeesTaxAndFeeId")
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
            }
            Repeater {
                model: frame.dialog.entries
                delegate: Rectangle {
                    id: entry
                    required property int index
                    required property string paymentId
                    required property string taxId
                    required property bool selected
                    objectName: "taxesEntry" + entry.index
                    width: body.width
                    height: 40
                    color: entry.selected ? KitTheme.colors.primaryContainer : "transparent"
                    Text {
                        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: entry.paymentId
                        color: KitTheme.colors.onSurface
                    }
                    Text {
                        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: entry.taxId
                        color: KitTheme.colors.onSurface
                    }
                    TapHandler {
                        onTapped: frame.dialog.select(entry.index)
                    }
                }
            }
        }
    }
}
