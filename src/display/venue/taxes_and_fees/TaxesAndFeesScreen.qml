pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The taxes and fees: the kinds, the rows of one kind and the editor of
// one. On a wide window the kinds stay in a 360-wide panel beside the rest;
// on a narrow one each page covers the one before.
Rectangle {
    id: screen

    required property TaxesAndFeesController controller

    color: KitTheme.colors.surface

    Component.onCompleted: screen.controller.start()
    // A closing page loses its controller before its last resize.
    onWidthChanged: if (screen.controller) screen.controller.updateLayout()

    component Divider: Rectangle {
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    component KindRow: Rectangle {
        id: kindRow
        required property int kind
        required property string caption
        readonly property bool selected: screen.controller.wide && screen.controller.kind === kindRow.kind
        height: 56
        color: kindRow.selected ? KitTheme.colors.surfaceContainerHighest : "transparent"
        VelmarText {
            anchors { left: parent.left; leftMargin: 16; right: parent.right; verticalCenter: parent.verticalCenter }
            text: kindRow.caption
            textStyle: KitTheme.text.bodyLarge
            color: KitTheme.colors.onSurface
        }
        Divider {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        }
        MouseArea {
            anchors.fill: parent
            enabled: !screen.controller.busy
            onClicked: screen.controller.selectKind(kindRow.kind)
        }
    }

    component KindList: Item {
        VelmarAppBar {
            id: kindsBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: L10n.tr.format("taxesAndFees")
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "taxesAndFeesDrawer"
                iconCodePoint: 0xE900
                tapAction: () => screen.controller.openDrawer()
            }
        }
        Divider {
            id: kindsLine
            anchors { left: parent.left; right: parent.right; top: kindsBar.bottom }
        }
        Column {
            anchors { left: parent.left; right: parent.right; top: kindsLine.bottom }
            KindRow {
                objectName: "taxesAndFeesKindTaxes"
                width: parent.width
                kind: TaxesAndFeesController.Taxes
                caption: L10n.tr.format("taxesAndFeesTaxes")
            }
            KindRow {
                objectName: "taxesAndFeesKindFees"
                width: parent.width
                kind: TaxesAndFeesController.Fees
                caption: L10n.tr.format("taxesAndFeesFees")
            }
        }
    }

    component RecordRows: KitListPage {
        controller: screen.controller.list
        titleKey: screen.controller.wide ? ""
                  : screen.controller.kind === TaxesAndFeesController.Fees ? "taxesAndFeesFees" : "taxesAndFeesTaxes"
        searchable: false
        leading: [
            VelmarIconButton {
                objectName: "taxesAndFeesBack"
                visible: !screen.controller.wide
                iconCodePoint: 0xE901
                tapAction: () => screen.controller.back()
            }
        ]
        delegate: Item {
            id: row
            required property int index
            required property string name
            required property string detail
            objectName: "taxesAndFeesRow" + row.index
            width: ListView.view ? ListView.view.width : 0
            height: row.detail === "" ? 56 : 72
            Column {
                anchors { left: parent.left; leftMargin: 16; right: chevron.left; verticalCenter: parent.verticalCenter }
                spacing: 2
                VelmarText {
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.name
                    textStyle: KitTheme.text.bodyLarge
                    color: KitTheme.colors.onSurface
                }
                VelmarText {
                    objectName: "taxesAndFeesRowDetail" + row.index
                    visible: row.detail !== ""
                    textFormat: Text.PlainText
                    text: row.detail
                    textStyle: KitTheme.text.bodySmall
                    color: KitTheme.colors.onSurfaceVariant
                }
            }
            VelmarText {
                id: chevron
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                text: "›"
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.colors.onSurfaceVariant
            }
            Divider {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            }
        }
    }

    component RecordEditor: Item {
        VelmarAppBar {
            id: editorBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: ""
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "taxesAndFeesClose"
                iconCodePoint: 0xE912
                tapAction: () => screen.controller.close()
            }
            actions: [
                VelmarFilledButton {
                    objectName: "taxesAndFeesSave"
                    visible: screen.controller.hasRecord && !screen.controller.busy
                    buttonHeight: 40
                    text: L10n.tr.format("saveLabel")
                    tapAction: () => screen.controller.save()
                },
                // A stored record's own actions; a new one has none.
                VelmarPopupMenu {
                    objectName: "taxesAndFeesMenu"
                    followerAnchor: 1
                    visible: screen.controller.hasRecord && !screen.controller.isNew && !screen.controller.busy
                    entries: [
                        { text: L10n.tr.format("taxesAndFeesClone"), tapAction: () => screen.controller.clone() },
                        { text: L10n.tr.format("accessTypesDelete"), textColor: KitTheme.colors.error,
                          tapAction: () => screen.controller.remove() }
                    ]
                }
            ]
        }
        Divider {
            id: editorLine
            anchors { left: parent.left; right: parent.right; top: editorBar.bottom }
        }
        // While a write waits for the back office the pane says so.
        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 480)
            visible: screen.controller.busy
            spacing: 16
            CustomLoadingIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                color: KitTheme.colors.primary
            }
            VelmarText {
                objectName: "taxesAndFeesWaiting"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.tr.format("formsWaiting")
                textStyle: KitTheme.text.bodyMedium
                color: KitTheme.colors.onSurface
            }
        }
        // A refused or unanswered write is told over the foot of the fields,
        // which keep their places under the finger when it comes and goes;
        // the room it took under the fields stays so they scroll clear of it.
        Rectangle {
            id: banner
            objectName: "taxesAndFeesFailure"
            z: 1
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            visible: screen.controller.hasRecord && !screen.controller.busy && screen.controller.failure !== ""
            height: visible ? bannerText.implicitHeight + 24 : 0
            property real room: 0
            onHeightChanged: if (height > room) room = height
            color: KitTheme.colors.errorContainer
            VelmarText {
                id: bannerText
                anchors { left: parent.left; right: parent.right; margins: 12; verticalCenter: parent.verticalCenter }
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: screen.controller.failure
                textStyle: KitTheme.text.bodyMedium
                color: KitTheme.colors.onErrorContainer
            }
        }
        Flickable {
            anchors { left: parent.left; right: parent.right; top: editorLine.bottom; bottom: parent.bottom }
            visible: screen.controller.hasRecord && !screen.controller.busy
            clip: true
            contentHeight: form.height
            bottomMargin: banner.room
            Column {
                id: form
                width: Math.min(parent.width, 720)
                padding: 16
                spacing: 12
                CustomTextField {
                    objectName: "taxesAndFeesName"
                    width: form.width - 32
                    label: L10n.tr.format("taxesAndFeesTitle")
                    // The edition's own label ink may be meant for a dark page.
                    labelColor: KitTheme.colors.onSurface
                    text: screen.controller.name
                    errorText: screen.controller.nameError
                    changeAction: text => screen.controller.setName(text)
                }
                CustomTextField {
                    objectName: "taxesAndFeesPercent"
                    width: form.width - 32
                    label: L10n.tr.format("taxesAndFeesPercent")
                    labelColor: KitTheme.colors.onSurface
                    text: screen.controller.percent
                    errorText: screen.controller.percentError
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    changeAction: text => screen.controller.setPercent(text)
                }
                VelmarSwitch {
                    objectName: "taxesAndFeesDefault"
                    width: form.width - 32
                    label: L10n.tr.format("taxesAndFeesSetDefault")
                    value: screen.controller.isDefault
                    changeAction: on => screen.controller.setDefault(on)
                }
                VelmarSwitch {
                    objectName: "taxesAndFeesIncreasePrice"
                    width: form.width - 32
                    label: L10n.tr.format("taxesAndFeesIncreasePrice")
                    value: screen.controller.increasePrice
                    changeAction: on => screen.controller.setIncreasePrice(on)
                }
                Repeater {
                    model: screen.controller.taxes
                    delegate: Item {
                        id: tick
                        required property int index
                        required property string name
                        required property bool checked
                        objectName: "taxesAndFeesTax" + tick.index
                        width: form.width - 32
                        height: 48
                        VelmarCheckbox {
                            id: box
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            value: tick.checked ? 1 : 0
                            changeAction: () => screen.controller.toggleTax(tick.index)
                        }
                        VelmarText {
                            anchors { left: box.right; leftMargin: 12; right: parent.right; verticalCenter: parent.verticalCenter }
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: tick.name
                            textStyle: KitTheme.text.bodyLarge
                            color: KitTheme.colors.onSurface
                        }
                    }
                }
            }
        }
    }

    Item {
        anchors.fill: parent

        KindList {
            objectName: "taxesAndFeesKindsPane"
            x: 0
            width: screen.controller.wide ? 360 : parent.width
            height: parent.height
            visible: screen.controller.wide || screen.controller.pane === TaxesAndFeesController.KindsPane
        }
        Rectangle {
            visible: screen.controller.wide
            x: 360
            width: 1
            height: parent.height
            color: KitTheme.colors.outlineVariant
        }
        RecordRows {
            objectName: "taxesAndFeesRowsPane"
            x: screen.controller.wide ? 361 : 0
            width: screen.controller.wide ? parent.width - 361 : parent.width
            height: parent.height
            visible: screen.controller.pane === TaxesAndFeesController.RowsPane
        }
        RecordEditor {
            objectName: "taxesAndFeesEditorPane"
            x: screen.controller.wide ? 361 : 0
            width: screen.controller.wide ? parent.width - 361 : parent.width
            height: parent.height
            visible: screen.controller.pane === TaxesAndFeesController.EditorPane
        }
    }
}
