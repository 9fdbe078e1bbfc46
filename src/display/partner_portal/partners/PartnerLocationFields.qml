pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The list fields of a portal form's address: "country", "region", "city"
// or "timezone" over the form's lists. Picking an entry stores it at once.
Item {
    id: place

    required property PortalAddressFields form
    required property string kind
    readonly property FormField field: place.kind === "country" ? place.form.country
                                     : place.kind === "region" ? place.form.region
                                     : place.kind === "city" ? place.form.city : place.form.timezone
    property string labelKey: place.kind === "country" ? "partnerPortalFormLabelCountry"
                            : place.kind === "region" ? "partnerPortalFormLabelState"
                            : place.kind === "city" ? "partnerPortalFormLabelCity"
                            : "partnerPortalFormLabelTimezone"
    // Whether the label takes its "*" (a label that has it in its text does not).
    property bool mandatory: true
    property bool readOnly: false

    implicitHeight: place.kind === "timezone" ? zone.height : list.height
    height: implicitHeight

    VelmarNameListField {
        id: list
        // Each place names only the input it shows.
        objectName: place.kind === "timezone" ? "" : "partnerField_" + place.kind
        visible: place.kind !== "timezone"
        width: place.width
        enabled: !place.readOnly && (place.kind === "region" ? place.form.regionEnabled
                                     : place.kind === "city" ? place.form.cityEnabled : true)
        labelText: L10n.tr.format(place.labelKey) + (place.mandatory ? "*" : "")
        names: place.kind === "country" ? place.form.countryNames
             : place.kind === "region" ? place.form.regionNames : place.form.cityNames
        selectedName: place.field.text
        errorMessage: place.field.error
        optionsBuilder: text => place.kind === "country" ? place.form.countryOptions(text)
                              : place.kind === "region" ? place.form.regionOptions(text) : place.form.cityOptions(text)
        editAction: text => {
            if (place.field.text !== text)
                place.field.setText(text);
        }
        pickAction: name => {
            if (place.kind === "country")
                place.form.pickCountry(name);
            else if (place.kind === "region")
                place.form.pickRegion(name);
            else
                place.form.pickCity(name);
        }
    }
    // The time zone: a read-only input that opens the country's zones.
    Item {
        id: zone
        visible: place.kind === "timezone"
        width: place.width
        height: zoneField.height
        PartnerFormText {
            id: zoneField
            objectName: place.kind === "timezone" ? "partnerField_timezone" : ""
            width: zone.width
            field: place.form.timezone
            labelKey: place.labelKey
            mandatory: place.mandatory
            enabled: true
            readOnly: true
            tapAction: () => zoneMenu.open()
            Component.onCompleted: input.autoScroll = false
        }
        VelmarPopupMenu {
            id: zoneMenu
            objectName: "partnerTimezoneMenu"
            anchors.fill: zoneField
            anchor: null
            maxHeight: 300
            enforceLeaderWidth: true
            entries: Array.from(place.form.timezoneLabels).map((label, i) => ({
                text: label,
                selected: i === place.form.timezoneIndex,
                tapAction: () => place.form.pickTimezone(i)
            }))
        }
    }
}
