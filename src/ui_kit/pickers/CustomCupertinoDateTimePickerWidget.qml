import QtQuick
import Velmar.UiKit

// The report screens' range field: shows the owner's range (today 00:00 to
// 23:59:59 when it gives none) and opens the range dialog on a tap; the
// owner gets the applied range as (fromDate, toDate) and rebuilds the field.
Rectangle {
    id: field

    property var from
    property var to
    property int mode: 2
    property string timeFormat
    property string dateFormat
    // function(fromDate, toDate)
    property var changeAction: null
    readonly property alias range: range
    property Item dialog: null

    function open() {
        const component = Qt.createComponent("CustomCupertinoDateTimePicker.qml");
        dialog = component.createObject(CoreBase.layerHost(field), {
            destroyOnClose: true,
            latest: range.latest,
            from: range.from,
            to: range.to,
            mode: mode,
            timeFormat: timeFormat,
            dateFormat: dateFormat,
            portrait: CoreBase.isPortrait(field),
            applyAction: (fromDate, toDate) => {
                if (typeof field.changeAction === "function")
                    field.changeAction(fromDate, toDate);
            }
        });
    }
    function _reset() {
        range.latest = new Date(NaN);
        range.from = field.from === undefined || field.from === null ? new Date(NaN) : field.from;
        range.to = field.to === undefined || field.to === null ? new Date(NaN) : field.to;
        range.defaultToToday();
    }

    implicitWidth: face.implicitWidth + 8
    implicitHeight: face.implicitHeight + 8
    radius: 8
    border.width: 1
    border.color: KitTheme.screenColors.fieldFrame
    color: "transparent"
    onFromChanged: _reset()
    onToChanged: _reset()
    Component.onCompleted: _reset()

    DateTimeRangePicker {
        id: range
        timeFormat: field.timeFormat
        dateFormat: field.dateFormat
    }
    DateTimePickerDisplayWidget {
        id: face
        x: 4
        y: 4
        dateLine: range.dateLine
        timeLine: range.timeLine
    }
    MouseArea {
        anchors.fill: parent
        onClicked: field.open()
    }
}
