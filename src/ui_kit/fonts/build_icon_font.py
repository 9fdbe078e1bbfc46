#!/usr/bin/python3
"""Builds VelmarPOSicon.ttf, the terminal's icon font, from Debian's Material
Icons font (package fonts-material-design-icons-iconfont, Apache 2.0): the
icons the terminal uses, moved to the private-use code points its screens
address. Needs python3-fonttools. Run once; the result is committed.

    /usr/bin/python3 build_icon_font.py
"""
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
NAMES = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"
FAMILY = "VelmarPOSicon"

# code point -> Material icon name
ICONS = {
    0xE800: "network_ping", 0xE801: "cable", 0xE802: "restart_alt", 0xE803: "system_update",
    0xE900: "menu", 0xE901: "arrow_back", 0xE902: "delete", 0xE903: "cancel",
    0xE904: "settings", 0xE905: "visibility_off", 0xE906: "visibility", 0xE907: "edit",
    0xE908: "arrow_right", 0xE909: "arrow_left", 0xE90A: "arrow_drop_up", 0xE90B: "arrow_drop_down",
    0xE90C: "percent", 0xE90D: "add", 0xE90E: "remove", 0xE90F: "backspace",
    0xE910: "arrow_forward", 0xE911: "check", 0xE912: "close", 0xE913: "sms",
    0xE914: "print", 0xE915: "help_outline", 0xE916: "email", 0xE917: "mail_outline",
    0xE918: "chat_bubble", 0xE919: "chat_bubble_outline", 0xE91A: "more_horiz", 0xE91B: "language",
    0xE91C: "phone", 0xE91D: "more_vert", 0xE91E: "search", 0xE91F: "arrow_downward",
    0xE920: "send", 0xE921: "chat", 0xE922: "filter_list", 0xE923: "swap_vert",
    0xE924: "star_border", 0xE925: "star_half", 0xE926: "report_problem", 0xE927: "new_releases",
    0xE928: "keyboard_arrow_up", 0xE929: "keyboard_arrow_right", 0xE92A: "keyboard_arrow_left",
    0xE92B: "keyboard_arrow_down", 0xE92C: "check_circle", 0xE92D: "south", 0xE92E: "qr_code_scanner",
    0xE92F: "north", 0xE930: "arrow_upward", 0xE931: "more_horiz", 0xE932: "star_outline",
    0xE933: "storefront", 0xE934: "apps",
}


def main(out):
    names = dict(re.findall(r'"([a-z0-9_]+)": ([0-9a-f]+),', open(NAMES).read()))
    font = TTFont(SOURCE)
    cmap = font.getBestCmap()
    glyph_of = {}
    for point, name in ICONS.items():
        glyph = cmap.get(int(names[name], 16))
        if glyph is None:
            sys.exit(f"no glyph for {name}")
        glyph_of[point] = glyph

    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(glyphs=sorted(set(glyph_of.values())))
    subsetter.subset(font)

    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap = dict(glyph_of)
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = FAMILY
        elif record.nameID == 6:
            record.string = FAMILY + "-Regular"
        elif record.nameID == 3:
            record.string = FAMILY + ":Regular"
    font.save(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "VelmarPOSicon.ttf")
