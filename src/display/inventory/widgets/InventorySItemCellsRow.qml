pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// One row of the catalogue's item lists, or its title row: the cells the
// controller built, left to right. The strip, the picture and the handle
// keep their widths; the name takes two shares of the rest, every other
// cell one, so that titles stand over their cells.
Item {
    id: cellsRow

    // The cells' column keys and texts side by side; a title row's sort icons beside them.
    property var fields: []
    property var texts: []
    property var icons: []
    property string ownColour
    property bool isTitle: false
    property bool waiting: false
    // Set while the list keeps the row out of sight for reuse.
    property bool pooled: false
    // Called with a sortable title's column key.
    property var sortAction: null
    // Called with the box's next value.
    property var inMenuAction: null

    readonly property int gap: 8
    readonly property real shareWidth: {
        let fixed = 0;
        let shares = 0;
        for (const field of fields) {
            if (field === "strip") fixed += 10;
            else if (field === "image") fixed += 40;
            else if (field === "handle") fixed += 20;
            else shares += field === "name" ? 2 : 1;
        }
        const free = width - fixed - gap * Math.max(0, fields.length - 1);
        return shares > 0 ? Math.max(0, free / shares) : 0;
    }

    // The columns whose texts are grey.
    function muted(field) {
        switch (field) {
        case "itemType": case "receiptPrice": case "weightItem": case "description": case "services":
        case "externalId": case "printersSection":
            return true;
        default:
            return false;
        }
    }

    implicitHeight: isTitle ? 36 : 52

    Row {
        anchors.fill: parent
        spacing: cellsRow.gap
        // Counted, not the list itself: a row handed another item's list
        // of the same columns keeps its cells and only their bindings change.
        Repeater {
            model: cellsRow.fields.length
            delegate: Item {
                id: cell
                required property int index
                readonly property string field: index < cellsRow.fields.length ? cellsRow.fields[index] : ""
                readonly property string text: index < cellsRow.texts.length ? cellsRow.texts[index] : ""
                readonly property string icon: index < cellsRow.icons.length ? cellsRow.icons[index] : ""
                readonly property bool textual: field !== "strip" && field !== "image" && field !== "handle"
                                                && (field !== "useInMenu" || cellsRow.isTitle)
                width: field === "strip" ? 10 : field === "image" ? 40 : field === "handle" ? 20
                     : cellsRow.shareWidth * (field === "name" ? 2 : 1)
                height: cellsRow.height

                Rectangle {
                    visible: cell.field === "strip"
                    width: 5
                    height: parent.height - 8
                    anchors.verticalCenter: parent.verticalCenter
                    color: cellsRow.ownColour !== "" ? cellsRow.ownColour : KitTheme.screenColors.catalogueStrip
                }
                // The picture, the box and the spinner are made only in the
                // cells that show them.
                Repeater {
                    model: cell.field === "image" && !cellsRow.isTitle ? 1 : 0
                    delegate: Rectangle {
                        // A made delegate has no parent yet.
                        y: (cell.height - height) / 2
                        width: 40
                        height: 40
                        radius: 10
                        color: KitTheme.screenColors.fieldFill
                        clip: true
                        Image {
                            anchors.fill: parent
                            visible: status === Image.Ready
                            source: cell.text
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            cache: true
                        }
                    }
                }
                VelmarText {
                    visible: cell.field === "handle" && !cellsRow.isTitle
                    anchors.centerIn: parent
                    text: "≡"
                    textStyle: KitTheme.text.titleLarge
                    color: KitTheme.screenColors.muted
                }
                Item {
                    objectName: "itemCellInMenu"
                    visible: cell.field === "useInMenu" && !cellsRow.isTitle
                    anchors.fill: parent
                    // Made afresh when a kept row is shown again: a box handed
                    // another item's value would draw the change as a tap.
                    Repeater {
                        model: cell.field === "useInMenu" && !cellsRow.isTitle && !cellsRow.waiting && !cellsRow.pooled ? 1 : 0
                        delegate: VelmarCheckbox {
                            objectName: "itemCellInMenuBox"
                            y: (cell.height - height) / 2
                            shrinkWrap: true
                            value: cell.text === "1" ? 1 : 0
                            changeAction: typeof cellsRow.inMenuAction === "function"
                                          ? (next) => KitFields.call(cellsRow.inMenuAction, next === 1) : null
                        }
                    }
                    Repeater {
                        model: cell.field === "useInMenu" && !cellsRow.isTitle && cellsRow.waiting ? 1 : 0
                        delegate: CustomLoadingIndicator {
                            y: (cell.height - height) / 2
                            width: 24
                            height: 24
                            color: KitTheme.colors.primary
                        }
                    }
                }
                Row {
                    visible: cell.textual
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Text {
                        width: Math.min(implicitWidth, parent.width - (sortIcon.visible ? sortIcon.width + 2 : 0))
                        textFormat: Text.PlainText
                        text: cell.text
                        elide: Text.ElideRight
                        wrapMode: cell.field === "name" && !cellsRow.isTitle ? Text.Wrap : Text.NoWrap
                        maximumLineCount: cell.field === "name" && !cellsRow.isTitle ? 2 : 1
                        font.pixelSize: cellsRow.isTitle ? 14 : 16
                        color: cellsRow.isTitle || cellsRow.muted(cell.field) ? KitTheme.screenColors.muted
                                                                        : KitTheme.colors.onSurface
                    }
                    Text {
                        id: sortIcon
                        objectName: "itemTitleSort_" + cell.field
                        visible: cellsRow.isTitle && cell.icon !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        // "A to Z" while this title's order ascends, "Z to A" otherwise.
                        text: cell.icon === "sortaz" ? "▲" : "▼"
                        font.pixelSize: 10
                        color: KitTheme.screenColors.muted
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: cellsRow.isTitle && cell.icon !== "" && typeof cellsRow.sortAction === "function"
                    onClicked: KitFields.call(cellsRow.sortAction, cell.field)
                }
            }
        }
    }
}
