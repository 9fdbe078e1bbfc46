pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The taxes and fees on the kit's master-detail page: the kinds as its
// list, the rows of one kind as its rows pane and the editor of one
// (TaxesAndFeesEditor.qml). On a wide window the kinds stay in a 360-wide
// panel beside the rest; on a narrow one each page covers the one before.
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

    KitMasterDetailPage {
        anchors.fill: parent
        detail: screen.controller.detail
        editorSource: Qt.resolvedUrl("TaxesAndFeesEditor.qml")
        editorProperties: ({controller: screen.controller})

        KindList {
            objectName: "taxesAndFeesKindsPane"
            anchors.fill: parent
        }
        rows: RecordRows {
            objectName: "taxesAndFeesRowsPane"
            anchors.fill: parent
        }
    }
}
